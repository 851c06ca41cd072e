#pragma once
// Shared set-up of the tween tests: an empty manager with a known seed, and frame stepping.
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Tweens::KillAll();
    rh::Tweens::Seed(1);
  }
  void TearDown() override { rh::Tweens::KillAll(); }

  // Steps of 1/8 s keep every playhead exact in binary floating point.
  static constexpr float kStep = 0.125f;
  static void Run(float seconds, float step = kStep) {
    for (float t = 0; t < seconds - 1e-6f; t += step) rh::Tweens::Update(step);
  }

  // A float tween of `x` from its current value to `end`, linear unless told otherwise.
  rh::TweenHandle TweenX(float end, float duration, rh::Ease ease = rh::Ease::Linear) {
    return rh::Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(ease);
  }

  float x = 0;
};
