#pragma once
// Wall clocks of the device (UTC and local), injectable so that tests and the headless
// driver can move time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rh {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
  int dayOfYear = 1;                    // 1..366
};

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Seconds since 1970-01-01 00:00 UTC, with fractions.
  virtual double NowUtcSeconds() const = 0;
  // Offset of local time from UTC at the given instant, in seconds.
  virtual int UtcOffsetSeconds(double utcSeconds) const = 0;
};

// The operating system's clock and time zone.
class SystemClock : public ClockSource {
 public:
  double NowUtcSeconds() const override;
  int UtcOffsetSeconds(double utcSeconds) const override;
};

// A clock that only moves when told to (headless runs, tests). Local time is UTC plus a
// fixed offset.
class VirtualClock : public ClockSource {
 public:
  VirtualClock(double startUtcSeconds, int utcOffsetSeconds = 0)
      : now_(startUtcSeconds), offset_(utcOffsetSeconds) {}
  double NowUtcSeconds() const override { return now_; }
  int UtcOffsetSeconds(double) const override { return offset_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double utcSeconds) { now_ = utcSeconds; }

 private:
  double now_;
  int offset_;
};

class Clock {
 public:
  static double NowUtc();
  static LocalDateTime ToLocal(double utcSeconds);
  static LocalDateTime NowLocal() { return ToLocal(NowUtc()); }
  // The UTC instant of a local date and time (uses the offset at that moment).
  static double LocalToUtc(const LocalDateTime& local);
  static void Install(std::shared_ptr<ClockSource> source);
  static ClockSource& Source();
};

// Parses "2026-12-23T18:30:00", with optional fractions and "Z" or "+hh:mm" offset.
// A time without an offset is read as UTC. Returns UTC seconds and the offset found.
struct ParsedTime {
  double utcSeconds = 0;
  int offsetSeconds = 0;
};
std::optional<ParsedTime> ParseIso8601(const std::string& text);

// Civil date helpers (proleptic Gregorian calendar). Dates run from 0001-01-01 to
// 9999-12-31: CivilFromSeconds and the clock's conversions clamp every instant into that span
// (a stored time of 1e308 or of the lowest 64-bit integer reads as the span's end, NaN as
// 1970), so they are defined for every value.
constexpr int64_t kMinCivilSeconds = -62135596800;  // 0001-01-01T00:00:00
constexpr int64_t kMaxCivilSeconds = 253402300799;  // 9999-12-31T23:59:59
double ClampTime(double seconds);
int64_t DaysFromCivil(int year, int month, int day);
LocalDateTime CivilFromSeconds(int64_t secondsSinceEpoch);

}  // namespace rh
