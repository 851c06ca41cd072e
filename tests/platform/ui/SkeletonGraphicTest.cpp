/*
 * Checks that a skeleton rig placed in the UI is drawn at the right place and size, with the
 * chosen skin, and that its animation plays and completes. SetUp registers sprites and a rig; the
 * main test renders into a recording backend, advances frames and renders again, reading positions
 * from the recorded vertices.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixtures.h"
#include "platform/render/Rigs.h"
#include "platform/scene/Template.h"
#include "platform/ui/SkeletonGraphic.h"

using namespace rh;

namespace {

// A ball one unit across whose body is swapped by its skins; "laugh" lasts half a second.
const char* kRig = R"({
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root"} ],
  "slots": [ {"name": "body", "bone": "body", "attachment": "body"} ],
  "skins": {
    "default": { "body": { "body": { "sprite": "ball/1", "width": 1, "height": 1 } } },
    "2": { "body": { "body": { "sprite": "ball/2", "width": 1, "height": 1 } } }
  },
  "animations": {
    "idle": { "duration": 1 },
    "laugh": { "bones": { "body": { "translate": [ {"time": 0, "y": 0}, {"time": 0.5, "y": 0.5} ] } } }
  }
})";

class SkeletonGraphicTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    // Has to come first: it clears the sprites, and would wipe the two registered next.
    UiTest::SetUp();
    uitest::SolidSprite("ball/1", 8, 8, {1, 0, 0, 1});
    uitest::SolidSprite("ball/2", 8, 8, {0, 0, 1, 1});
    // Load returns its error text, so an empty string means success.
    ASSERT_EQ(Rigs::Load("ball", kRig), "");
    canvas = MakeCanvas();
  }
  void TearDown() override {
    // The base TearDown does not clear rigs, so without this the rig would stay loaded for later
    // tests.
    Rigs::Clear();
    UiTest::TearDown();
  }
  Canvas* canvas = nullptr;
};

TEST_F(SkeletonGraphicTest, DrawsTheRigAtThePivotInCanvasUnitsAndPlays) {
  const Json tree = Json::parse(R"({"name": "ball", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [100, 0]},
      {"type": "SkeletonGraphic", "rig": "ball", "initialSkinName": "2", "animationName": "laugh", "loop": false}]})");
  GameObject* g = Instantiate(tree, canvas->transform());
  ASSERT_NE(g, nullptr);
  auto* ball = g->GetComponent<SkeletonGraphic>();
  ASSERT_TRUE(ball->valid());
  int completions = 0;
  // Counts completions from before the first frame, so none is missed.
  ball->animationState()->AddListener({.complete = [&](TrackEntry&) { ++completions; }});

  uitest::RecordingBackend backend;
  Renderer::RenderFrame(scene(), nullptr, backend);
  ASSERT_EQ(backend.batches.size(), 1u);
  EXPECT_EQ(backend.batches[0].texture->key(), "ball/2") << "the initial skin";
  // Starting from the infinities lets the first vertex set both bounds.
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  for (const Vertex& v : backend.batches[0].vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  // One rig unit is 128 canvas units; the pivot is at (100, 0) from the centre.
  EXPECT_NEAR(lo.x, 960 + 100 - 64, 1e-2f);
  EXPECT_NEAR(hi.x, 960 + 100 + 64, 1e-2f);
  EXPECT_NEAR(hi.y - lo.y, 128, 1e-2f);

  // 40/60 s is past the half-second animation, which does not loop, so it completes once and holds
  // its last pose.
  for (int i = 0; i < 40; ++i) Frame();  // two thirds of a second
  EXPECT_EQ(completions, 1);
  backend.batches.clear();
  Renderer::RenderFrame(scene(), nullptr, backend);
  float top = kInfinity;
  for (const Vertex& v : backend.batches[0].vertices) top = std::min(top, v.y);
  // Screen y runs down: from the pivot at 540, 64 for the ball's upper half and 0.5 × 128 = 64 for
  // the raise give 412.
  EXPECT_NEAR(top, 540 - 64 - 64, 1e-2f) << "raised half a unit by the end of the animation";
}

TEST_F(SkeletonGraphicTest, UnknownRigInContentIsAnError) {
  BuildResult r = BuildTree(Json::parse(R"({"name": "x", "components": [{"type": "SkeletonGraphic", "rig": "nope"}]})"),
                            "home");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("unknown rig 'nope'"), std::string::npos) << r.errors[0];
}

}  // namespace
