// Paths, jumps, shakes and punches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TweenFixture.h"

namespace {

using rh::Ease;
using rh::Tweens;
using rh::Vec3;

class TweenShapes : public TweenFixture {
 protected:
  Vec3 p{0, 0, 0};
  std::function<Vec3()> Get() { return [this] { return p; }; }
  std::function<void(Vec3)> Set() { return [this](Vec3 v) { p = v; }; }

  // Positions after each of `frames` updates.
  std::vector<Vec3> Trace(int frames, float step) {
    std::vector<Vec3> out;
    for (int i = 0; i < frames; ++i) {
      Tweens::Update(step);
      out.push_back(p);
    }
    return out;
  }
};

void ExpectVec3Near(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweenShapes, LinearPathMovesAtConstantSpeedFromTheCurrentPosition) {
  // Legs of length 1 and 3: half the time is half of the 4 units, one unit up the long leg.
  p = {0, 0, 0};
  Tweens::Path(Get(), Set(), {{1, 0, 0}, {1, 3, 0}}, 2).SetEase(Ease::Linear);
  Run(0.5f);
  ExpectVec3Near(p, {1, 0, 0}, 1e-5f);
  Run(0.5f);
  ExpectVec3Near(p, {1, 1, 0}, 1e-5f);
  Run(1);
  ExpectVec3Near(p, {1, 3, 0}, 1e-6f);

  // Relative waypoints are offsets from the start.
  p = {5, 5, 0};
  Tweens::Path(Get(), Set(), {{2, 0, 0}}, 1).SetEase(Ease::Linear).SetRelative();
  Run(0.5f);
  ExpectVec3Near(p, {6, 5, 0}, 1e-5f);
}

TEST_F(TweenShapes, CurvedPathPassesItsWaypointsAtConstantSpeed) {
  p = {0, 0, 0};
  const std::vector<Vec3> waypoints = {{2, 3, 0}, {5, 0, 0}, {6, 4, 0}};
  Tweens::Path(Get(), Set(), waypoints, 2, rh::PathType::CatmullRom, 10).SetEase(Ease::Linear);
  const std::vector<Vec3> trace = Trace(64, 2.0f / 64);
  ExpectVec3Near(trace.back(), {6, 4, 0}, 1e-5f);
  // Equal times cover equal lengths of the curve (to within the chord error of sampling).
  float lo = 1e9f, hi = 0;
  Vec3 prev{0, 0, 0};
  for (const Vec3& q : trace) {
    const float d = Vec3::Distance(prev, q);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    prev = q;
  }
  EXPECT_GT(lo, 0.9f * hi);
  // The curve goes through the inner waypoints, not just near them.
  for (const Vec3& w : waypoints) {
    float best = 1e9f;
    for (const Vec3& q : trace) best = std::min(best, Vec3::Distance(q, w));
    EXPECT_LT(best, hi);
  }
}

TEST_F(TweenShapes, JumpPeaksAtMidTimeAndLandsOnTheEnd) {
  p = {0, 1, 0};
  Tweens::Jump(Get(), Set(), {4, 1, 0}, 5, 1, 1).SetEase(Ease::Linear);
  Run(0.25f);
  ExpectVec3Near(p, {1, 1 + 5 * 0.75f, 0}, 1e-5f);
  Run(0.25f);
  ExpectVec3Near(p, {2, 6, 0}, 1e-5f);
  Run(0.5f);
  ExpectVec3Near(p, {4, 1, 0}, 1e-6f);

  // Two hops: down at mid-time, up at each quarter.
  p = {0, 0, 0};
  Tweens::Jump(Get(), Set(), {8, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
  Run(0.25f);
  ExpectVec3Near(p, {2, 2, 0}, 1e-5f);
  Run(0.25f);
  ExpectVec3Near(p, {4, 0, 0}, 1e-5f);
  Run(0.25f);
  ExpectVec3Near(p, {6, 2, 0}, 1e-5f);
}

TEST_F(TweenShapes, ShakesStayWithinStrengthAndEndOnTheStartValue) {
  p = {1, 2, 3};
  Tweens::Shake(Get(), Set(), 1, Vec3{0.5f, 0.5f, 0}, 20, 90, true);
  const std::vector<Vec3> trace = Trace(40, 1.0f / 40);
  float farthest = 0;
  for (size_t i = 0; i + 1 < trace.size(); ++i) {
    farthest = std::max(farthest, Vec3::Distance(trace[i], {1, 2, 3}));
    EXPECT_LE(Vec3::Distance(trace[i], {1, 2, 3}), 0.5f + 1e-5f);
    EXPECT_FLOAT_EQ(trace[i].z, 3);  // no strength on z
  }
  EXPECT_GT(farthest, 0.2f);
  EXPECT_EQ(trace.back(), Vec3(1, 2, 3));

  float f = 7;
  Tweens::Shake([&] { return f; }, [&](float v) { f = v; }, 0.5f, 2.0f, 30, 10, false);
  float farF = 0;
  for (int i = 0; i < 3; ++i) {
    Tweens::Update(0.125f);
    farF = std::max(farF, std::abs(f - 7));
  }
  EXPECT_GT(farF, 0.5f);
  EXPECT_LE(farF, 2.0f + 1e-5f);
  Run(0.5f);
  EXPECT_EQ(f, 7);
}

TEST_F(TweenShapes, ShakesRepeatExactlyForTheSameSeed) {
  auto shakeTrace = [&](uint64_t seed) {
    Tweens::KillAll();
    Tweens::Seed(seed);
    p = {0, 0, 0};
    Tweens::Shake(Get(), Set(), 0.5f, Vec3{1, 1, 1}, 10, 90, true);
    return Trace(10, 0.05f);
  };
  const std::vector<Vec3> first = shakeTrace(42);
  EXPECT_EQ(shakeTrace(42), first);
  EXPECT_NE(shakeTrace(43), first);
}

TEST_F(TweenShapes, PunchKicksOutSpringsBackAndSettles) {
  p = {0, 0, 0};
  Tweens::Punch(Get(), Set(), {0, 1, 0}, 1, 4, 0.5f).SetEase(Ease::Linear);
  // Offsets 0, 1, -0.375, 0.5, -0.125, 0 at each fifth of the time.
  Run(0.2f, 0.05f);
  EXPECT_NEAR(p.y, 1, 1e-5f);
  Run(0.2f, 0.05f);
  EXPECT_NEAR(p.y, -0.375f, 1e-5f);
  Run(0.6f, 0.05f);
  EXPECT_EQ(p, Vec3(0, 0, 0));
}

}  // namespace
