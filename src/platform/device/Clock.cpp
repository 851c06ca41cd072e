/*
 * Reads time from one replaceable source and converts between UTC seconds, calendar dates and ISO
 * 8601 text. Clock's static methods go through the pointer held by Active, so Install switches
 * them all at once. DaysFromCivil is the base of the calendar work: CivilFromSeconds undoes it,
 * and LocalToUtc and ParseIso8601 use it to turn dates into seconds.
 */
#include "platform/device/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace rh {

double SystemClock::NowUtcSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSeconds(double utcSeconds) const {
  // Floor, since a plain cast rounds toward zero and would place -0.5 in second 0 instead of -1.
  std::time_t t = static_cast<std::time_t>(std::floor(utcSeconds));
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

namespace {
std::shared_ptr<ClockSource>& Active() {
  static std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
  return source;
}
}  // namespace

void Clock::Install(std::shared_ptr<ClockSource> source) {
  // A null source is ignored, so Active never holds null and its callers may dereference it.
  if (source) Active() = std::move(source);
}
ClockSource& Clock::Source() { return *Active(); }
double Clock::NowUtc() { return Active()->NowUtcSeconds(); }

int64_t DaysFromCivil(int y, int m, int d) {
  // Years start in March here, which puts the leap day last; 1970-01-01 gives y 1969, doy 306 and
  // doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalDateTime CivilFromSeconds(int64_t secs) {
  // Rounds down for negative seconds too: -1 gives day -1 and rem 86399, that is 23:59:59.
  int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  int64_t rem = secs - days * 86400;
  LocalDateTime r;
  r.hour = static_cast<int>(rem / 3600);
  r.minute = static_cast<int>(rem % 3600 / 60);
  r.second = static_cast<int>(rem % 60);
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out of doe before dividing, so the last day of an era, 146096, gives year
  // 399 and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
  r.year = static_cast<int>(y);
  r.month = static_cast<int>(m);
  r.day = static_cast<int>(d);
  r.dayOfYear = static_cast<int>(DaysFromCivil(r.year, r.month, r.day) - DaysFromCivil(r.year, 1, 1) + 1);
  return r;
}

LocalDateTime Clock::ToLocal(double utcSeconds) {
  const int offset = Active()->UtcOffsetSeconds(utcSeconds);
  return CivilFromSeconds(static_cast<int64_t>(std::floor(utcSeconds)) + offset);
}

double Clock::LocalToUtc(const LocalDateTime& l) {
  const double asUtc = static_cast<double>(DaysFromCivil(l.year, l.month, l.day)) * 86400.0 +
                       l.hour * 3600.0 + l.minute * 60.0 + l.second;
  // The offset depends on the instant; one correction step is exact outside DST gaps.
  const int guess = Active()->UtcOffsetSeconds(asUtc);
  // With +1 h changing to +2 h at 01:00 UTC, local 01:30 first guesses 7200; looking again at 5400
  // - 7200 = -1800 finds 3600, so the result is 1800.
  const int offset = Active()->UtcOffsetSeconds(asUtc - guess);
  return asUtc - offset;
}

std::optional<ParsedTime> ParseIso8601(const std::string& s) {
  int y, mo, d, h = 0, mi = 0;
  double sec = 0;
  int n = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3) return std::nullopt;
  size_t pos = static_cast<size_t>(n);
  if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
    int m2 = 0;
    if (std::sscanf(s.c_str() + pos + 1, "%2d:%2d%n", &h, &mi, &m2) != 2) return std::nullopt;
    pos += 1 + static_cast<size_t>(m2);
    if (pos < s.size() && s[pos] == ':') {
      int m3 = 0;
      if (std::sscanf(s.c_str() + pos + 1, "%lf%n", &sec, &m3) != 1) return std::nullopt;
      pos += 1 + static_cast<size_t>(m3);
    }
  }
  int offset = 0;
  if (pos < s.size()) {
    if (s[pos] == 'Z' && pos + 1 == s.size()) {
      pos++;
    } else if (s[pos] == '+' || s[pos] == '-') {
      int oh = 0, om = 0;
      // The colon is required: "+0700" is refused.
      if (std::sscanf(s.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
      offset = (oh * 3600 + om * 60) * (s[pos] == '-' ? -1 : 1);
      pos = s.size();
    } else {
      return std::nullopt;
    }
  }
  // Second 60 passes, as in a leap second, and runs into the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec >= 61)
    return std::nullopt;
  double local = static_cast<double>(DaysFromCivil(y, mo, d)) * 86400.0 + h * 3600.0 + mi * 60.0 + sec;
  // 18:30 at +07:00 gives 11:30 UTC and offset 25200.
  return ParsedTime{local - offset, offset};
}

}  // namespace rh
