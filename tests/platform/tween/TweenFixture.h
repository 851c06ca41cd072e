#pragma once
// Shared set-up of the tween tests: an empty manager with a known seed, and frame stepping.
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/tween/TransformTweens.h"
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

// Tweens of objects in the engine's frame loop: a fresh engine with an empty scene, and
// seconds played as frames of 1/60 s.
class FrameLoopTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Engine::Get().Reset();
    rh::InstallTweenSystem();
    rh::SceneManager::RegisterScene("T", [](rh::Scene&) {});
    rh::SceneManager::LoadScene("T");
    rh::Engine::Get().Tick(0);
  }
  void TearDown() override { rh::Engine::Get().Reset(); }
  static void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) rh::Engine::Get().Tick(1.0f / 60);
  }
};
