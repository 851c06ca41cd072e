// The level camera: steady height, border locks, zoom, the goal hold, and the background
// layers' parallax and repeat. The camera is the base size on a 16:9 screen; the followed
// body is moved by hand and its standing heights are reported as the ball's controller does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "play/BackgroundParallax.h"
#include "play/CameraMovement.h"
#include "play/PlayTest.h"

namespace {

// The orthographic size is half the view's height, so the base view is 8.4375 units high and, at
// 16:9, 15 wide. The border test adds these halves to a border's edge or subtracts them from it.
constexpr float kBase = 4.21875f;
constexpr float kHalfWidth = kBase * 16 / 9;  // 7.5

class CameraMovementTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Background pictures 15 × 4.21875 and 15 × 2.109375 units (1920 × 540 and 1920 × 270).
    rh::Sprites::Add(rh::SpriteData{.name = "t/wide", .rect = {0, 0, 1920, 540}});
    rh::Sprites::Add(rh::SpriteData{.name = "t/low", .rect = {0, 0, 1920, 270}});
  }
  // The camera (with `layers` background layers under its background root) and the ball.
  void MakeWorld(const std::vector<std::pair<std::string, float>>& layers = {}) {
    // A test may build several worlds, and opening a level replaces the objects these pointers
    // refer to, so the list starts empty each time.
    parallaxes.clear();
    OpenLevel([this, layers](rh::Scene&) {
      cameraObject = rh::GameObject::Create("Main Camera");
      cameraObject->SetTag("MainCamera");
      cameraObject->SetActive(false);  // fields first, then it wakes
      cameraObject->transform()->SetPosition({0, 1, -10});
      camera = cameraObject->AddComponent<rh::Camera>();
      camera->orthographicSize = kBase;
      movement = cameraObject->AddComponent<CameraMovement>();
      movement->m_borderLayerMask = rh::Layers::Mask({"Border"});
      rh::GameObject* background = rh::GameObject::Create("Background", cameraObject->transform());
      movement->m_background = rh::Ref<rh::GameObject>(background);
      for (const auto& [sprite, effect] : layers) {
        rh::GameObject* layer = rh::GameObject::Create(sprite, background->transform());
        auto* picture = layer->AddComponent<rh::SpriteRenderer>();
        picture->sprite = rh::Sprites::Find(sprite);
        auto* parallax = layer->AddComponent<BackgroundParallax>();
        parallax->m_parallaxEffect = effect;
        parallax->m_camera = rh::Ref<rh::GameObject>(cameraObject);
        parallaxes.push_back(parallax);
      }
      cameraObject->SetActive(true);
      ball = rh::GameObject::Create("ball");
      ball->SetTag("Player");
      // Gravity and contacts do not move a kinematic body, so the ball stays where BallAt puts it
      // while time runs.
      ball->AddComponent<rh::Rigidbody2D>()->SetBodyType(rh::RigidbodyType2D::Kinematic);
    });
    // Reports a standing height of 0 once the level is open, which fits the camera's starting
    // height of 1.
    GameController::UpdateTargetYCamera(0);
  }
  void BallAt(float x, float y) { ball->transform()->SetPosition({x, y, 0}); }
  rh::Vec3 CameraAt() const { return cameraObject->transform()->position(); }
  // The collider is centred on its object, so the blocking edge lies half a size away: centre -3.5
  // with width 1 blocks from x = -3.
  static rh::GameObject* Border(rh::Vec2 centre, rh::Vec2 size) {
    rh::GameObject* g = rh::GameObject::Create("border");
    g->SetLayer(rh::Layers::NameToLayer("Border"));
    g->transform()->SetPosition({centre.x, centre.y, 0});
    g->AddComponent<rh::BoxCollider2D>()->SetSize(size);
    return g;
  }

  rh::GameObject* cameraObject = nullptr;
  rh::Camera* camera = nullptr;
  CameraMovement* movement = nullptr;
  rh::GameObject* ball = nullptr;
  std::vector<BackgroundParallax*> parallaxes;
};

// At rest the camera is 1 above the height it follows. The steps share one world, so their order
// matters: 8.9 is measured from the ledge at 5 and, being 3.9 up, changes nothing, while 9 is 4 up
// and takes the camera to 10. A drop of just 0.5 below the standing height is followed at once.
TEST_F(CameraMovementTest, TheHeightFollowsOnlyBigClimbsAndAnyDrop) {
  MakeWorld();
  struct Step {
    const char* what;
    float ballY;
    bool stands;  // the controller reports the height
    float cameraY;
  } steps[] = {
      {"standing at 0", 0, true, 1},
      {"a bump 3.9 up", 3.9f, false, 1},
      {"down below the last standing height", -0.5f, false, 0.5f},
      {"standing on a ledge 5 up", 5, true, 6},
      {"a jump 3.9 above it", 8.9f, false, 6},
      {"4 above it", 9, false, 10},
  };
  for (const Step& s : steps) {
    BallAt(3, s.ballY);
    if (s.stands) GameController::UpdateTargetYCamera(s.ballY);
    // Three seconds let the smoothed follow come to rest within the 1e-3 tolerance.
    Seconds(3);
    EXPECT_NEAR(CameraAt().y, s.cameraY, 1e-3) << s.what;
    EXPECT_NEAR(CameraAt().x, 3, 1e-3) << s.what;
    EXPECT_EQ(CameraAt().z, -10) << s.what;
  }
}

// Without the lock the view would cross the border in each bordered case. On the left its edge
// stops at -3, so the centre is -3 + 7.5 = 4.5 although the ball is at -20. Above, a camera at 1
// would show up to 5.21875; the edge at 3 lowers it to -1.21875.
TEST_F(CameraMovementTest, BordersStopTheViewAtTheirEdge) {
  struct Case {
    const char* what;
    rh::Vec2 centre, size;  // the border collider
    rh::Vec2 ball;
    rh::Vec2 camera;
  } cases[] = {
      {"none", {0, 0}, {0, 0}, {-50, 0}, {-50, 1}},
      {"3 to the left", {-3.5f, 0}, {1, 100}, {-20, 0}, {-3 + kHalfWidth, 1}},
      {"3 to the right", {3.5f, 0}, {1, 100}, {20, 0}, {3 - kHalfWidth, 1}},
      {"3 below", {0, -3.5f}, {100, 1}, {0, -10}, {0, -3 + kBase}},
      {"3 above", {0, 3.5f}, {100, 1}, {0, 0}, {0, 3 - kBase}},
  };
  for (const Case& c : cases) {
    MakeWorld();
    // A zero size marks the case without a border.
    if (c.size.x > 0) Border(c.centre, c.size);
    BallAt(c.ball.x, c.ball.y);
    GameController::UpdateTargetYCamera(c.ball.y);
    Seconds(4);
    EXPECT_NEAR(CameraAt().x, c.camera.x, 1e-3) << c.what;
    EXPECT_NEAR(CameraAt().y, c.camera.y, 1e-3) << c.what;
  }
}

TEST_F(CameraMovementTest, ZoomingOutDoublesTheSizeAndHalvesTheFollowSpeed) {
  MakeWorld({{"t/wide", 0.5f}, {"t/low", 0.3f}});
  Seconds(2);
  // How far one jump of the ball is followed in a given time.
  auto followed = [&](float jump, double seconds) {
    const float from = CameraAt().x;
    BallAt(ball->transform()->position().x + jump, 0);
    Seconds(seconds);
    const float part = (CameraAt().x - from) / jump;
    // Lets the camera catch up, so the next measurement starts from rest with no follow speed left
    // over.
    Seconds(5);
    return part;
  };
  const float atBase = followed(10, 0.3);

  GameController::ZoomCamera(2, 1);
  Seconds(0.5);
  EXPECT_GT(camera->orthographicSize, kBase);
  EXPECT_LT(camera->orthographicSize, 2 * kBase);
  // Together with the first 0.5 s this runs just past the one-second zoom, so the exact final size
  // can be expected.
  Seconds(0.55);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2 * kBase);
  // The nearest layer stretches with the view; the others are placed from half its height.
  rh::Transform* first = parallaxes[0]->transform();
  EXPECT_FLOAT_EQ(first->localScale().x, 2);
  EXPECT_FLOAT_EQ(first->localScale().y, 4);
  // Zoomed out, the offset is taken from half the first layer's height; at the base size it is
  // taken from the whole height.
  EXPECT_NEAR(parallaxes[1]->transform()->localPosition().y,
              (parallaxes[0]->GetSizeY() / 2 - parallaxes[1]->GetSizeY()) * -0.25f, 1e-4);

  // At half the follow speed, 0.6 s must cover what took 0.3 s at the base size, and 0.3 s must
  // fall short by more than a tenth of the jump.
  EXPECT_NEAR(followed(10, 0.6), atBase, 0.01) << "twice the time for the same part";
  EXPECT_LT(followed(10, 0.3), atBase - 0.1);

  GameController::ZoomCamera(1, 1);
  Seconds(1.05);
  EXPECT_FLOAT_EQ(camera->orthographicSize, kBase);
  EXPECT_NEAR(followed(10, 0.3), atBase, 1e-3);
}

// The ball moves to -5 after the finish to show that x is held at 20 and no longer follows it. The
// goal's height of 2 is less than the climb of 4 that would raise the camera, so y stays at 1.
TEST_F(CameraMovementTest, AtTheGoalTheCameraHoldsOnTheFinishPoint) {
  MakeWorld();
  Seconds(1);
  GameController::Finish({20, 2, 0});
  BallAt(-5, 0);
  Seconds(4);
  EXPECT_NEAR(CameraAt().x, 20, 1e-3);
  EXPECT_NEAR(CameraAt().y, 1, 1e-3) << "2 above the standing height is within the steady band";
}

TEST_F(CameraMovementTest, TheBackgroundIsScaledForTheBaseSizeAndLayersSitByTheirHeights) {
  MakeWorld({{"t/wide", 0.5f}, {"t/low", 0.3f}});
  Frames(1);
  EXPECT_FLOAT_EQ(movement->m_background->transform()->localScale().x, 2);
  EXPECT_FLOAT_EQ(movement->m_background->transform()->localScale().y, 2);
  EXPECT_FLOAT_EQ(parallaxes[0]->GetSizeY(), 2 * kBase);
  EXPECT_FLOAT_EQ(parallaxes[1]->GetSizeY(), kBase);
  EXPECT_EQ(parallaxes[0]->transform()->localPosition().y, 0) << "the first layer stays";
  EXPECT_FLOAT_EQ(parallaxes[1]->transform()->localPosition().y, (2 * kBase - kBase) * -0.25f);
  EXPECT_FLOAT_EQ(parallaxes[0]->m_length, 30);
  EXPECT_FLOAT_EQ(parallaxes[0]->m_width, kHalfWidth);
}

TEST_F(CameraMovementTest, ALayerFollowsItsShareOfTheCameraAndRepeatsPastHalfAScreen) {
  MakeWorld();
  // This layer stands outside the camera's background root, so it keeps its unscaled length of 15
  // and does not inherit the camera's movement. No frames run after this; Execute is called by
  // hand.
  rh::GameObject* layerObject = rh::GameObject::Create("layer");
  layerObject->AddComponent<rh::SpriteRenderer>()->sprite = rh::Sprites::Find("t/wide");  // 15 wide
  auto* layer = layerObject->AddComponent<BackgroundParallax>();
  layer->m_parallaxEffect = 0.5f;
  layer->m_camera = rh::Ref<rh::GameObject>(cameraObject);
  cameraObject->transform()->SetPosition({0, 0, -10});
  layer->Init(-1);
  ASSERT_FLOAT_EQ(layer->m_length, 15);
  ASSERT_FLOAT_EQ(layer->m_width, kHalfWidth);

  std::vector<float> jumpsAt;
  auto sweep = [&](float from, float to) {
    const float step = to > from ? 0.5f : -0.5f;
    for (float c = from; step > 0 ? c <= to : c >= to; c += step) {
      cameraObject->transform()->SetPosition({c, 0, -10});
      // Execute places the layer from the old start and may then shift the start by one length, so
      // the expected position needs the value from before the call.
      const float start = layer->m_startPosX;
      layer->Execute();
      EXPECT_FLOAT_EQ(layerObject->transform()->position().x, start + c * 0.5f) << c;
      if (layer->m_startPosX != start) {
        EXPECT_FLOAT_EQ(std::fabs(layer->m_startPosX - start), 15) << c;
        jumpsAt.push_back(c);
      }
    }
  };
  sweep(0, 100);
  // The layer trails the camera by c - (start + c / 2) and jumps once that exceeds 7.5. At c = 15
  // the gap is exactly 7.5 and nothing happens; at 15.5 it is 7.75 and the start becomes 15. The
  // next jump then needs 30 more units of camera travel.
  EXPECT_EQ(jumpsAt, (std::vector<float>{15.5f, 45.5f, 75.5f}));
  jumpsAt.clear();
  sweep(100, 0);
  // Going back, the start is 45 and the jump comes once the gap is below -7.5: at 74.5 it is 37.25
  // - 45 = -7.75. Each point lies one unit before its forward twin, so a camera resting at the
  // limit, such as c = 15, does not make the layer flip to and fro.
  EXPECT_EQ(jumpsAt, (std::vector<float>{74.5f, 44.5f, 14.5f}));
  EXPECT_EQ(layer->m_startPosX, 0);
}

}  // namespace
