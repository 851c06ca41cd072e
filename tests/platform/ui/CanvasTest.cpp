/*
 * Checks how a canvas is scaled and placed, and how its elements map to screen pixels. Apart from
 * the scaling test, which calls UpdatePlacement directly, changes to the screen or camera come
 * before UpdateCanvases, which brings the canvas in line with them. Points are then compared
 * through ScreenPointOf or the camera's own projection. Canvas y points up and screen y down, so
 * expected values change the sign of y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixtures.h"
#include "platform/ui/Clickable.h"

using namespace rh;

namespace {

class CanvasTest : public uitest::UiTest {};

TEST_F(CanvasTest, ReferenceResolutionScalesToTheScreenMatchingWidthAndHeightAlike) {
  struct Case {
    int w, h;
    float match;
    float scale;  // output pixels per canvas unit
  };
  // The expected scale is (w / 1920)^(1 - match) × (h / 1080)^match. For 2400 × 1080 the ratios
  // are 1.25 and 1, so a match of 0.5 gives √1.25 ≈ 1.118 and a canvas of about 2147 × 966 units.
  const Case cases[] = {
      {1920, 1080, 0.5f, 1.0f},
      {3840, 2160, 0.5f, 2.0f},
      {1280, 720, 0.5f, 2.0f / 3.0f},
      {2400, 1080, 0.5f, std::sqrt(1.25f)},      // wider phone: between the two ratios
      {1024, 768, 0.5f, std::sqrt((1024.0f / 1920) * (768.0f / 1080))},
      {2400, 1080, 0.0f, 1.25f},                 // matching width only
      {2400, 1080, 1.0f, 1.0f},                  // matching height only
  };
  Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    canvas->UpdatePlacement(c.w, c.h);
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << at;
    EXPECT_NEAR(canvas->rectTransform()->size().x, c.w / c.scale, 1e-2f) << at;
    EXPECT_NEAR(canvas->rectTransform()->size().y, c.h / c.scale, 1e-2f) << at;
  }
}

TEST_F(CanvasTest, CameraCanvasElementsSitAtTheWorldPointsTheyCover) {
  SetScreen(1280, 720);
  Camera* cam = MakeCamera({3, -2});
  Canvas* canvas = MakeCanvas("HUD");
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  RectTransform* icon = MakeRect("icon", canvas->gameObject(), {400, -200}, {50, 50});
  const float s = 1280.0f / 1920.0f;

  // Still, moved and rotated (a shake): the icon stays put on screen and its world position
  // is always the world point under it.
  for (auto [at, turn] : {std::pair{Vec2{3, -2}, 0.0f}, std::pair{Vec2{-7.5f, 4}, 0.0f}, std::pair{Vec2{1, 1}, 30.0f}}) {
    cam->transform()->SetPosition({at.x, at.y, -10});
    cam->transform()->SetRotation(turn);
    UpdateCanvases();
    // s is 2/3, so (400, -200) lands 266.7 right of and 133.3 below the centre, at (906.7, 493.3).
    // The camera's position and angle do not enter into it.
    const Vec2 expected{640 + 400 * s, 360 + 200 * s};
    const Vec2 viaCamera = cam->WorldToScreenPoint(icon->transform()->position()).xy();
    EXPECT_NEAR(viaCamera.x, expected.x, 1e-2f) << turn;
    EXPECT_NEAR(viaCamera.y, expected.y, 1e-2f) << turn;
    const std::optional<Vec2> p = ScreenPointOf(icon->gameObject());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, expected.x, 1e-2f);
    EXPECT_NEAR(p->y, expected.y, 1e-2f);
  }
  // At the reference size a canvas unit is one pixel of art: 1/128 world unit.
  SetScreen(1920, 1080);
  cam->transform()->SetRotation(0);
  UpdateCanvases();
  // The camera shows 8.4375 world units in height, and 8.4375 / 1080 = 1 / 128.
  EXPECT_NEAR(canvas->transform()->lossyScale().x, 1.0f / 128, 1e-6f);
}

TEST_F(CanvasTest, IconPlacedAtAWorldItemCoversItOnScreen) {
  Camera* cam = MakeCamera({10, 0});
  GameObject* coin = GameObject::Create("coin");
  coin->transform()->SetPosition({12.5f, 1.25f, 0});
  Canvas* canvas = MakeCanvas("HUD");
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  // The canvas has to be in place before a child is given a world position, because that position
  // becomes an anchored one relative to the canvas.
  UpdateCanvases();
  RectTransform* copy = MakeRect("flying", canvas->gameObject(), {0, 0}, {40, 40});
  copy->transform()->SetPosition(coin->transform()->position());
  UpdateCanvases();
  const Vec2 coinOnScreen = cam->WorldToScreenPoint(coin->transform()->position()).xy();
  const Vec2 iconOnScreen = *ScreenPointOf(copy->gameObject());
  EXPECT_NEAR(iconOnScreen.x, coinOnScreen.x, 1e-2f);
  EXPECT_NEAR(iconOnScreen.y, coinOnScreen.y, 1e-2f);
  // 2.5 world units right of the camera at 128 canvas units per world unit.
  EXPECT_NEAR(copy->anchoredPosition().x, 2.5f * 128, 1e-2f);
}

TEST_F(CanvasTest, OverlayCanvasAndWorldObjectsGiveScreenPoints) {
  SetScreen(1280, 720);
  Canvas* canvas = MakeCanvas();
  RectTransform* corner = MakeRect("corner", canvas->gameObject(), {0, 0}, {100, 100});
  corner->SetAnchors({0, 1}, {0, 1});
  corner->SetPivot({0, 1});
  const std::optional<Vec2> p = ScreenPointOf(corner->gameObject());
  ASSERT_TRUE(p);
  const float s = 1280.0f / 1920.0f;
  // The pivot is at the screen corner, yet the expected point is 50 units in from it:
  // ScreenPointOf gives the middle of the rectangle, here 33.3 pixels each way.
  EXPECT_NEAR(p->x, 50 * s, 1e-3f);
  EXPECT_NEAR(p->y, 50 * s, 1e-3f);

  GameObject* loose = GameObject::Create("loose");
  EXPECT_FALSE(ScreenPointOf(loose)) << "no canvas, no camera";
  MakeCamera({0, 0});
  loose->transform()->SetPosition({1, 1, 0});
  const std::optional<Vec2> w = ScreenPointOf(loose);
  ASSERT_TRUE(w);
  // Pixels per world unit: 720 / 8.4375 ≈ 85.3, so (1, 1) is expected at about (725.3, 274.7).
  const float k = 720 / (2 * 4.21875f);
  EXPECT_NEAR(w->x, 640 + k, 1e-2f);
  EXPECT_NEAR(w->y, 360 - k, 1e-2f);
}

TEST_F(CanvasTest, CameraModeWithoutACameraFallsBackToOverlay) {
  Canvas* canvas = MakeCanvas();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  UpdateCanvases();
  EXPECT_EQ(canvas->renderCamera(), nullptr);
  // As an overlay the canvas is placed in screen pixels, its centre at half of 1920 × 1080; with a
  // camera it sits at the camera's x and y in the world.
  EXPECT_EQ(canvas->transform()->position().xy(), (Vec2{960, 540}));
  Camera* cam = MakeCamera({5, 5});
  canvas->worldCamera = cam;
  cam->SetEnabled(false);
  UpdateCanvases();
  EXPECT_EQ(canvas->renderCamera(), nullptr) << "a disabled camera is not used";
  cam->SetEnabled(true);
  UpdateCanvases();
  EXPECT_EQ(canvas->renderCamera(), cam);
  EXPECT_EQ(canvas->transform()->position().xy(), (Vec2{5, 5}));
}

}  // namespace
