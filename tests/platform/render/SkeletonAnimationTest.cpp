/*
 * Checks how a SkeletonAnimation turns a small JSON rig into drawn sprites and bounds. The fixture
 * registers two sprites and then the rig, and Make builds an object that plays its clip once with
 * a chosen skin. The tests either render a whole frame into a RecordingBackend or move the clip by
 * hand, calling Advance and then PrepareFrame before they read the bounds. Rigs that are misspelt
 * or have no bones must end in an error text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixtures.h"
#include "platform/render/Rigs.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Template.h"

using namespace rh;

namespace {

// One 2 × 2 picture on a bone that slides 2 units right in a second.
const char* kRig = R"({"bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"sprite": "t/red", "width": 2, "height": 2}}},
            "blue": {"body": {"body": {"sprite": "t/blue", "width": 1, "height": 1}}}},
  "animations": {"slide": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 0}]}}}}})";

class SkeletonAnimationTest : public rhtest::SceneTest {
 protected:
  void SetUp() override {
    // The base SetUp empties the sprite registry, so the sprites have to be added after it.
    SceneTest::SetUp();
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    rhtest::SolidSprite("t/red", 4, 4, red);
    rhtest::SolidSprite("t/blue", 4, 4, blue);
    // Load returns its error as text; an empty string means the rig was taken.
    ASSERT_EQ(Rigs::Load("slider", kRig), "");
  }
  void TearDown() override {
    Rigs::Clear();
    SceneTest::TearDown();
  }
  SkeletonAnimation* Make(const std::string& skin) {
    GameObject* g = GameObject::Create("slider");
    g->SetActive(false);  // fields first, then Awake sets the rig up
    auto* a = g->AddComponent<SkeletonAnimation>();
    a->rig = "slider";
    a->animationName = "slide";
    a->loop = false;
    a->initialSkinName = skin;
    g->SetActive(true);
    return a;
  }
};

TEST_F(SkeletonAnimationTest, DrawsItsSlotsThroughTheSpriteRegistryAndAdvances) {
  MakeCamera();
  SkeletonAnimation* a = Make("");
  ASSERT_TRUE(a->valid());
  rhtest::RecordingBackend backend;
  Renderer::RenderFrame(scene(), nullptr, backend);
  EXPECT_EQ(backend.TextureOrder(), (std::vector<std::string>{"t/red"}));
  // The attachment is 2 units wide, so the half width is 1.
  EXPECT_NEAR(a->bounds().extents.x, 1, 1e-4);
  EXPECT_NEAR(a->bounds().center.x, 0, 1e-4);

  a->timeScale = 2;
  a->Advance(0.25f);  // half way at double speed
  a->PrepareFrame();
  // 0.25 s at double speed is 0.5 s of the clip, half of the slide from 0 to 2.
  EXPECT_NEAR(a->bounds().center.x, 1, 1e-4);
  a->transform()->SetPosition({-3, 0, 0});  // drawn where its object is
  a->PrepareFrame();
  // Object position and bone offset add up: -3 + 1 = -2.
  EXPECT_NEAR(a->bounds().center.x, -2, 1e-4);
}

TEST_F(SkeletonAnimationTest, InitialSkinAndUnknownRigs) {
  SkeletonAnimation* a = Make("blue");
  rhtest::RecordingBackend backend;
  MakeCamera();
  Renderer::RenderFrame(scene(), nullptr, backend);
  EXPECT_EQ(backend.TextureOrder(), (std::vector<std::string>{"t/blue"}));
  // The size comes from the blue attachment's width of 1, not from the sprite, whose 4 pixels at
  // 128 per unit would be far smaller.
  EXPECT_NEAR(a->bounds().extents.x, 0.5f, 1e-4);

  BuildResult r = BuildTree(Json::parse(R"({"name": "fx", "components": [{"type": "SkeletonAnimation", "rig": "slidr"}]})"),
                            "template 'fx'");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("unknown rig 'slidr'"), std::string::npos) << r.errors[0];
  // A refused rig must leave nothing behind under its name.
  EXPECT_NE(Rigs::Load("broken", R"({"bones": []})"), "");
  EXPECT_EQ(Rigs::Find("broken"), nullptr);
}

}  // namespace
