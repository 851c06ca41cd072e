/*
 * Checks the easing curves against a table of known values, the lookup of a curve by name, and the
 * ease a tween gets when it names none. The table has one row per curve, and the shared end points
 * are checked in the loop. Only the default-ease test needs the tween fixture, because it plays a
 * real tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TweenFixture.h"
#include "platform/tween/Ease.h"

namespace {

using rh::Ease;

// The InOut curves all pass through 0.5 at half time, so only the quarter point tells them apart.
// For example, OutQuad at 0.25 is 1 - 0.75² = 0.4375, and InOutQuad there is 2 × 0.25² = 0.125.
struct EaseCase {
  Ease ease;
  float at025, at05;  // the curve at 0.25 and 0.5; every curve is 0 at 0 and 1 at 1
};

// Values worked out by hand from the closed forms of each curve.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.0761205f, 0.2928932f},      {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},              {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},          {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},       {Ease::OutQuart, 0.68359375f, 0.9375f},
    {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InExpo, 0.0055243f, 0.03125f},        {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.0317542f, 0.1339746f},      {Ease::OutCirc, 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, 0.0669873f, 0.5f},
    {Ease::InBack, -0.0641366f, -0.0876975f},    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, -0.0996818f, 0.5f},
    {Ease::InElastic, -0.0055243f, -0.015625f},  {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InOutElastic, 0.0119694f, 0.5f},
    {Ease::InBounce, 0.0273438f, 0.234375f},     {Ease::OutBounce, 0.4726562f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
};

TEST(Ease, EveryCurveMatchesItsKnownValues) {
  // Fails when a curve is added to the enum without a row in the table. It compares counts only,
  // so a duplicated row in place of a missing one would go unnoticed.
  ASSERT_EQ(std::size(kCases), static_cast<size_t>(rh::kEaseCount));
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(rh::EaseName(c.ease)));
    EXPECT_NEAR(rh::EaseValue(c.ease, 0), 0, 1e-6f);
    EXPECT_NEAR(rh::EaseValue(c.ease, 0.25f), c.at025, 2e-6f);
    EXPECT_NEAR(rh::EaseValue(c.ease, 0.5f), c.at05, 2e-6f);
    EXPECT_NEAR(rh::EaseValue(c.ease, 1), 1, 1e-6f);
  }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
  // The Back curves leave the 0 to 1 range, which makes a missing clamp obvious: InBack worked out
  // at 3 would be about 57.6, not 1.
  EXPECT_FLOAT_EQ(rh::EaseValue(Ease::OutBack, -2), 0);
  EXPECT_FLOAT_EQ(rh::EaseValue(Ease::InBack, 3), 1);
}

TEST(Ease, NamesAreFoundWhateverTheirCaseOrSeparators) {
  const struct {
    const char* name;
    Ease ease;
  } found[] = {
      {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},   {"outback", Ease::OutBack},
      {"INOUTQUINT", Ease::InOutQuint}, {"out-quart", Ease::OutQuart}, {"in_out_sine", Ease::InOutSine},
      {"Out Bounce", Ease::OutBounce},
  };
  for (const auto& f : found) {
    SCOPED_TRACE(f.name);
    // An ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(rh::EaseFromName(f.name).has_value());
    EXPECT_EQ(*rh::EaseFromName(f.name), f.ease);
  }
  // Near misses must not match: one letter too many, a curve without its direction, a name longer
  // than any real one, and a word that is no curve.
  for (const char* bad : {"", "OutQuadd", "Quad", "InOutQuadInOutQuadInOutQuadInOutQuad", "Default"})
    EXPECT_FALSE(rh::EaseFromName(bad).has_value()) << bad;
  // The round trip relies on the enum values running from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < rh::kEaseCount; ++i) {
    const auto e = static_cast<Ease>(i);
    EXPECT_EQ(rh::EaseFromName(rh::EaseName(e)), e);
  }
}

class DefaultEase : public TweenFixture {};

TEST_F(DefaultEase, IsOutQuadAndUsedByTweensThatNameNone) {
  static_assert(rh::kDefaultEase == Ease::OutQuad);
  rh::Tweens::To([this] { return x; }, [this](float v) { x = v; }, 8.0f, 1.0f);
  // Half way through, out-quad gives 1 - 0.5² = 0.75. A linear tween would stand at 4 here.
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 6.0f);  // 8 × out-quad(0.5)
}

}  // namespace
