// The critically damped smoothing that the ball and the camera follow with, against values
// worked out by hand from its formula: with w = 2 / smoothTime, x = w dt and
// k = 1 / (1 + x + 0.48 x² + 0.235 x³) (the usual approximation of e^-x), one step from
// `current` with running velocity v lands on
//   target + (c + (v + w c) dt) k,   c = current - target,
// and leaves the velocity (v - w (v + w c) dt) k.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"

namespace {

struct Step {
  const char* what;
  float current, target, velocity, smoothTime, dt;
  float out, velocityAfter;
};

// From rest toward 2 with the ball's 0.05 s: x = 2/3, k = 0.512921; 14.5 % of the way per frame.
constexpr Step kSteps[] = {
    {"from rest, one frame", 0, 2, 0, 0.05f, 1.0f / 60, 0.290274f, 27.35562f},
    {"the next frame, with the running velocity", 0.290274f, 2, 27.35562f, 0.05f, 1.0f / 60, 0.772271f, 28.06238f},
    {"from rest, one physics step", 0, 2, 0, 0.05f, 0.02f, 0.383853f, 28.73150f},
    {"downward, the camera's 0.3 s", 10, -5, 0, 0.3f, 1.0f / 60, 9.916120f, -9.944080f},
    {"a velocity that would carry it past stops on the target", 0, 1, 1000, 0.3f, 0.02f, 1, 0},
};

TEST(SmoothDamp, OneStepLandsWhereTheFormulaSays) {
  for (const Step& s : kSteps) {
    float velocity = s.velocity;
    EXPECT_NEAR(rh::SmoothDamp(s.current, s.target, velocity, s.smoothTime, s.dt), s.out, 1e-4f) << s.what;
    EXPECT_NEAR(velocity, s.velocityAfter, 1e-3f) << s.what;
  }
}

TEST(SmoothDamp, AVectorStepsEachAxisAlikeAndStopsOnlyWhenItWouldPassTheTarget) {
  for (const Step& s : kSteps) {
    // The same step on x, a still axis on y, the mirrored step on z.
    rh::Vec3 velocity{s.velocity, 0, -s.velocity};
    const rh::Vec3 out = rh::SmoothDamp(rh::Vec3{s.current, 3, -s.current}, rh::Vec3{s.target, 3, -s.target},
                                        velocity, s.smoothTime, s.dt);
    EXPECT_NEAR(out.x, s.out, 1e-4f) << s.what;
    EXPECT_NEAR(out.y, 3, 1e-6f) << s.what;
    EXPECT_NEAR(out.z, -s.out, 1e-4f) << s.what;
    EXPECT_NEAR(velocity.x, s.velocityAfter, 1e-3f) << s.what;
    EXPECT_NEAR(velocity.z, -s.velocityAfter, 1e-3f) << s.what;
  }
  // Past the target on x but not along the whole move: the vector keeps going.
  rh::Vec3 velocity{200, 0, 0};
  const rh::Vec3 out = rh::SmoothDamp(rh::Vec3{0, 0, 0}, rh::Vec3{1, 10, 0}, velocity, 0.3f, 0.02f);
  EXPECT_GT(out.x, 1);
  EXPECT_LT(out.y, 10);
}

TEST(SmoothDamp, ItFollowsTheCriticallyDampedCurve) {
  // x(t) = target + c (1 + w t) e^(-w t) from rest: within 0.02 of it at every frame.
  const float smoothTime = 0.3f, w = 2 / smoothTime, dt = 1.0f / 60;
  float x = 10, velocity = 0;
  for (int frame = 1; frame <= 120; ++frame) {
    x = rh::SmoothDamp(x, 0, velocity, smoothTime, dt);
    const float t = frame * dt;
    EXPECT_NEAR(x, 10 * (1 + w * t) * std::exp(-w * t), 0.02f) << "frame " << frame;
  }
}

}  // namespace
