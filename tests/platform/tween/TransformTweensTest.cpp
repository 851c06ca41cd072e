/*
 * Checks that tweens started on a Transform are advanced by the engine's own ticks, die with their
 * object and turn rotations the expected way. The fixture resets the engine, installs the tween
 * system and loads a scene before each test, and the tests then move time only through Seconds, in
 * ticks of 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/tween/TransformTweens.h"

using namespace rh;

namespace {

class TransformTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    InstallTweenSystem();
    SceneManager::RegisterScene("T", [](Scene&) {});
    SceneManager::LoadScene("T");
    Engine::Get().Tick(0);
  }
  void TearDown() override { Engine::Get().Reset(); }
  static void Seconds(float s) {
    // Adding 0.5 rounds to the nearest tick, so 0.6 s gives 36 ticks even if the float product
    // falls just short of 36.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Engine::Get().Tick(1.0f / 60);
  }
};

TEST_F(TransformTweensTest, MovesRunInTheFrameLoopAndDieWithTheirObject) {
  GameObject* g = GameObject::Create("g");
  bool done = false;
  DOMove(g->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Seconds(0.5f);
  EXPECT_NEAR(g->transform()->position().x, 5, 0.2);
  Seconds(0.6f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(g->transform()->position().x, 10);

  GameObject* h = GameObject::Create("h");
  bool called = false;
  DOLocalMoveY(h->transform(), 5, 1.0f).OnComplete([&] { called = true; });
  Seconds(0.2f);
  Destroy(h);
  Seconds(1.0f);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWayBeyond360DoesNot) {
  GameObject* g = GameObject::Create("g");
  g->transform()->SetRotation(350);
  DORotate(g->transform(), 10, 0.5f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(g->transform()->rotation(), 370);  // 20 degrees forward, not 340 back
  GameObject* w = GameObject::Create("wheel");
  // -36 * 65 is -2340 degrees, six and a half turns back, and FastBeyond360 must keep them all.
  DOLocalRotate(w->transform(), -36 * 65, 1.0f, RotateMode::FastBeyond360);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(w->transform()->localRotation(), -2340);
}

}  // namespace
