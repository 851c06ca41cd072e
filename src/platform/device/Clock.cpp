/*
 * Answers clock queries through one process-wide time source and converts between epoch seconds
 * and calendar fields by integer arithmetic. The current time and the zone offset come from the
 * installed source, so replacing it changes later conversions too. Going to local time adds the
 * offset and then splits the sum into fields; going back must first estimate the instant in order
 * to look up its offset. The ISO 8601 parser shares the day arithmetic but never consults the
 * source, so its result does not depend on the device's zone.
 */
#include "platform/device/Clock.h"

#include <algorithm>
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
  // Clamping comes before the cast because converting NaN or an out-of-range double to an integer
  // is undefined. Floor keeps instants before 1970 in their own second: -0.5 becomes -1, not 0.
  std::time_t t = static_cast<std::time_t>(std::floor(ClampTime(utcSeconds)));
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

namespace {
std::shared_ptr<ClockSource>& Active() {
  // Built on first use, so a call made during another file's static initialisation still finds a
  // source.
  static std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
  return source;
}
}  // namespace

void Clock::Install(std::shared_ptr<ClockSource> source) {
  // A null source is ignored, which keeps Active() dereferenceable without checks.
  if (source) Active() = std::move(source);
}
// The reference does not own the source: it stays valid only while that source is installed or
// held elsewhere.
ClockSource& Clock::Source() { return *Active(); }
double Clock::NowUtc() { return Active()->NowUtcSeconds(); }

int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so the leap day falls at the year's end and January and February
  // belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * mp + 2) / 5 gives the days before month mp counted from March: 0, 31, 61 and so on.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalDateTime CivilFromSeconds(int64_t secs) {
  secs = std::clamp<int64_t>(secs, kMinCivilSeconds, kMaxCivilSeconds);
  // Rounds down for negative values too, so rem stays within 0..86399: -1 gives day -1 and rem
  // 86399, which is 23:59:59 on 1969-12-31.
  int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  int64_t rem = secs - days * 86400;
  LocalDateTime r;
  r.hour = static_cast<int>(rem / 3600);
  r.minute = static_cast<int>(rem % 3600 / 60);
  r.second = static_cast<int>(rem % 60);
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1 =
  // 145999 gives year 399, where plain division would give 400.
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

double ClampTime(double seconds) {
  // std::clamp would pass NaN through, since its comparisons are all false.
  if (std::isnan(seconds)) return 0;
  return std::clamp(seconds, static_cast<double>(kMinCivilSeconds), static_cast<double>(kMaxCivilSeconds));
}

LocalDateTime Clock::ToLocal(double utcSeconds) {
  utcSeconds = ClampTime(utcSeconds);
  const int offset = Active()->UtcOffsetSeconds(utcSeconds);
  return CivilFromSeconds(static_cast<int64_t>(std::floor(utcSeconds)) + offset);
}

double Clock::LocalToUtc(const LocalDateTime& l) {
  const double asUtc = static_cast<double>(DaysFromCivil(l.year, l.month, l.day)) * 86400.0 +
                       l.hour * 3600.0 + l.minute * 60.0 + l.second;
  // The offset depends on the instant; one correction step is exact outside DST gaps.
  const int guess = Active()->UtcOffsetSeconds(asUtc);
  // With +1 h changing to +2 h at 01:00 UTC, local 01:30 that day first guesses +2 h; looking
  // again at 23:30 UTC finds +1 h, giving 00:30 UTC.
  const int offset = Active()->UtcOffsetSeconds(asUtc - guess);
  return asUtc - offset;
}

namespace {
// Exactly `count` digits at `pos`, as a number.
bool Digits(const std::string& s, size_t& pos, size_t count, int& out) {
  // On failure pos stays put, though out may already hold a partial number.
  if (pos + count > s.size()) return false;
  out = 0;
  for (size_t i = 0; i < count; ++i) {
    const char ch = s[pos + i];
    if (ch < '0' || ch > '9') return false;
    out = out * 10 + (ch - '0');
  }
  pos += count;
  return true;
}

bool Expect(const std::string& s, size_t& pos, char ch) {
  if (pos >= s.size() || s[pos] != ch) return false;
  ++pos;
  return true;
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

// YYYY-MM-DD[(T| )hh:mm[:ss[.fraction]]][Z|(+|-)hh:mm], every field its exact digits, each in
// its calendar range: nothing else passes (no blanks, no signs inside, no "nan").
std::optional<ParsedTime> ParseIso8601(const std::string& s) {
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  double fraction = 0;
  if (!Digits(s, pos, 4, y) || !Expect(s, pos, '-') || !Digits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
      !Digits(s, pos, 2, d))
    return std::nullopt;
  if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
    ++pos;
    if (!Digits(s, pos, 2, h) || !Expect(s, pos, ':') || !Digits(s, pos, 2, mi)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!Digits(s, pos, 2, sec)) return std::nullopt;
      if (pos < s.size() && s[pos] == '.') {
        ++pos;
        double scale = 0.1;
        size_t digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
          if (digits < 9) fraction += (s[pos] - '0') * scale;
          scale /= 10;
          ++digits;
          ++pos;
        }
        // At least one and at most nine fraction digits are accepted; a longer fraction is
        // rejected, not rounded.
        if (digits == 0 || digits > 9) return std::nullopt;
      }
    }
  }
  int offset = 0;
  if (pos < s.size()) {
    if (s[pos] == 'Z') {
      ++pos;
    } else if (s[pos] == '+' || s[pos] == '-') {
      const int sign = s[pos] == '-' ? -1 : 1;
      ++pos;
      int oh = 0, om = 0;
      if (!Digits(s, pos, 2, oh) || !Expect(s, pos, ':') || !Digits(s, pos, 2, om) || oh > 14 || om > 59)
        return std::nullopt;
      offset = sign * (oh * 3600 + om * 60);
    } else {
      return std::nullopt;
    }
  }
  if (pos != s.size()) return std::nullopt;
  // The month test must precede DaysInMonth, which indexes its table with month - 1 unchecked.
  // Second 60 is refused, so leap seconds do not parse.
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  double local = static_cast<double>(DaysFromCivil(y, mo, d)) * 86400.0 + h * 3600.0 + mi * 60.0 + sec + fraction;
  // Local time is ahead of UTC for a positive offset, hence the subtraction: 18:30+07:00 yields
  // 11:30 UTC and an offset of 25200.
  return ParsedTime{local - offset, offset};
}

}  // namespace rh
