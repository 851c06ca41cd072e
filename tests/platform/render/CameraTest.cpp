/*
 * Checks the camera's mapping between world and screen, its view bounds and the choice of the main
 * camera against numbers worked out by hand. The cameras live in the fixture's scene, while the
 * screen size is shared state in Device::Info(), which the table test sets before it builds the
 * camera of each case. Where a test destroys an object, it runs a tick before it looks again or
 * goes on to the next case.
 */
#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "platform/scene/GameObject.h"

using namespace rh;

namespace {

class CameraTest : public rhtest::SceneTest {};

struct ScreenCase {
  const char* what;
  int width, height;
  Vec2 cameraAt;
  float rotation;
  Vec2 world;
  Vec2 screen;
};

TEST_F(CameraTest, WorldToScreenFollowsPositionRotationAndAspect) {
  // size 4.21875 on 720 rows: 85.33 px per unit; the screen's centre is the camera's centre.
  const float k = 720.0f / (2 * 4.21875f);
  // At 1280 x 720 half the width is 4.21875 * 16 / 9 = 7.5 units, so x = 7.5 lands on column 1280.
  // In the last case the point lies (0, 1) from the camera; a camera turned by 90 degrees sees
  // that as one unit to its right, hence 640 + k.
  const ScreenCase cases[] = {
      {"centre", 1280, 720, {0, 0}, 0, {0, 0}, {640, 360}},
      {"up is toward the top row", 1280, 720, {0, 0}, 0, {0, 1}, {640, 360 - k}},
      {"right edge at 16:9 is 7.5 units", 1280, 720, {0, 0}, 0, {7.5f, 0}, {1280, 360}},
      {"camera moved", 1280, 720, {3, -2}, 0, {3, -2}, {640, 360}},
      {"4:3 keeps the height, narrows the width", 960, 720, {0, 0}, 0, {4.21875f * 4 / 3, 4.21875f}, {960, 0}},
      {"camera turned 90 degrees: world +x points down the screen", 1280, 720, {0, 0}, 90, {1, 0}, {640, 360 + k}},
      {"turned and moved", 1280, 720, {2, 1}, 90, {2, 2}, {640 + k, 360}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.what);
    Device::Info().screenWidth = c.width;
    Device::Info().screenHeight = c.height;
    Camera* cam = MakeCamera(c.cameraAt);
    cam->transform()->SetRotation(c.rotation);
    const Vec3 s = cam->WorldToScreenPoint({c.world.x, c.world.y, 0});
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-5);  // camera at z = -10
    const Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    EXPECT_NEAR(back.z, 0, 1e-5);
    // Without this, each case would leave its camera in the scene of the next one.
    Destroy(cam->gameObject());
    Engine::Get().Tick(0);
  }
}

TEST_F(CameraTest, ViewBoundsCoverTheRotatedView) {
  Camera* cam = MakeCamera({1, 1}, 2);
  Bounds b = cam->ViewBounds(400, 200);  // 2:1, 4 units high, 8 wide
  EXPECT_NEAR(b.center.x, 1, 1e-5);
  EXPECT_NEAR(b.extents.x, 4, 1e-4);
  EXPECT_NEAR(b.extents.y, 2, 1e-4);
  // A quarter turn swaps the half sizes: the view is 8 x 4 units before and 4 x 8 after.
  cam->transform()->SetRotation(90);
  b = cam->ViewBounds(400, 200);
  EXPECT_NEAR(b.extents.x, 2, 1e-4);
  EXPECT_NEAR(b.extents.y, 4, 1e-4);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
  // The untagged camera is created first, so a lookup that simply took the first one would fail.
  GameObject* other = GameObject::Create("other");
  Camera* plain = other->AddComponent<Camera>();
  Camera* tagged = MakeCamera();
  EXPECT_EQ(Camera::main(), tagged);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
  Destroy(other);
  Engine::Get().Tick(0);
  // The tagged camera still exists here but is inactive, so the answer is null and not that
  // camera.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
