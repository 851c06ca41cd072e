/*
 * Checks that ParseIso8601 accepts only complete, real calendar times and that converting seconds
 * to a date stays within years 1 to 9999 for extreme input. Refused text gives an empty optional.
 * The conversion test replaces the global clock and puts a system clock back at its end.
 */
#include "platform/device/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// An offset is subtracted to reach UTC: 19:30 at +01:30 is 18:00. Text without a zone yields the
// same seconds as text ending in Z.
TEST(Iso8601, OnlyExactCalendarTimesParse) {
  struct Case {
    const char* text;
    bool ok;
    double utc;
  } cases[] = {
      {"2026-12-23T18:00:00", true, 1798048800},
      {"2026-12-23 18:00", true, 1798048800},
      {"2026-12-23T18:00:00Z", true, 1798048800},
      {"2026-12-23T19:30:00+01:30", true, 1798048800},
      {"2026-12-23T18:00:00.5", true, 1798048800.5},
      {"2024-02-29", true, 1709164800},
      {"2026-02-29", false, 0},
      {"2026-12-23T10:00:nan", false, 0},
      {"2026-12-23T10:00:inf", false, 0},
      {"2026-12-23T10:00:1e1", false, 0},
      {"2026-12-23T24:00", false, 0},
      {"2026-13-01", false, 0},
      {" 2026-12-23", false, 0},
      {"2026-12-23T18:00:00 ", false, 0},
      {"2026-12-23T18:00:00+5", false, 0},
      {"2026-12-23T18:00:00+15:00", false, 0},
      {"2026-1-23", false, 0},
      {"+2026-12-23", false, 0},
  };
  for (const Case& c : cases) {
    auto t = rh::ParseIso8601(c.text);
    EXPECT_EQ(t.has_value(), c.ok) << c.text;
    if (t && c.ok) EXPECT_DOUBLE_EQ(t->utcSeconds, c.utc) << c.text;
  }
}

// A stored time of any value converts to a date without overflow.
TEST(ClockConversions, AreDefinedForEveryDouble) {
  rh::Clock::Install(std::make_shared<rh::VirtualClock>(0, 3600));
  // Converting a double outside the integer's range is undefined in C++, so such values must be
  // limited first. The literal 9223372036854775807.0 rounds up to 2^63, one past INT64_MAX.
  const double values[] = {1e308, -1e308, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::nan(""), -9223372036854775808.0, 9223372036854775807.0, 0, 1798048800};
  for (double v : values) {
    const rh::LocalDateTime d = rh::Clock::ToLocal(v);
    EXPECT_GE(d.year, 1) << v;
    EXPECT_LE(d.year, 9999) << v;
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
  }
  EXPECT_EQ(rh::Clock::ToLocal(1e308).year, 9999);
  EXPECT_EQ(rh::Clock::ToLocal(-1e308).year, 1);
  EXPECT_EQ(rh::Clock::ToLocal(std::nan("")).year, 1970);
  EXPECT_EQ(rh::CivilFromSeconds(INT64_MIN).year, 1);
  EXPECT_EQ(rh::CivilFromSeconds(INT64_MAX).year, 9999);
  rh::Clock::Install(std::make_shared<rh::SystemClock>());
}

}  // namespace
