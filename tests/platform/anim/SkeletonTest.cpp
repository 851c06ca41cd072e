/*
 * Checks how a skeleton turns its local pose into world transforms, draw items and attachments
 * chosen by skin. The arm rig is a chain of three bones whose positions can be worked out by hand,
 * and it serves the transform and drawing tests. The skin rig has one bone and three slots, so
 * that just the choice of attachment matters. Pose, flip and root changes show in the world
 * positions after UpdateWorldTransform, so the tests call it before they read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimFixtures.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonDraw.h"

namespace {

// upper (rotated 90°) → fore (rotated back by 90°, half length in x) → hand, with a picture
// on the hand.
const char* kArm = R"({
  "bones": [ {"name": "upper", "x": 1, "rotation": 90},
             {"name": "fore", "parent": "upper", "x": 2, "rotation": -90, "scaleX": 0.5},
             {"name": "hand", "parent": "fore", "x": 1} ],
  "slots": [ {"name": "back", "bone": "upper", "attachment": "back"},
             {"name": "hand", "bone": "hand", "attachment": "hand", "color": "ff808080"} ],
  "skins": { "default": {
    "back": { "back": { "width": 1, "height": 1 } },
    "hand": { "hand": { "sprite": "arm/hand", "x": 1, "width": 4, "height": 2, "color": "ffffff80" } } } }
})";

// The tolerance is needed because the sine and cosine of 90 degrees do not come out exactly in
// floating point.
void ExpectNear(rh::Vec2 actual, rh::Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
}

struct ChainCase {
  const char* what;
  rh::Mat2D root;
  bool flipX;
  rh::Vec2 upper, fore, hand;
  // In degrees, from 0 up to 360; the x axis of "fore" points right at 0 and left at 180.
  float foreRotation;
};

// With no root transform, "upper" sits at (1, 0) turned by 90, so "fore", 2 along its x axis,
// lands at (1, 2). Its -90 cancels the turn and its x scale halves the last step, which puts
// "hand" at (1.5, 2).
TEST(Skeleton, WorldTransformsOfAChainUnderRootTransformAndFlip) {
  auto data = LoadTestRig(kArm);
  ASSERT_TRUE(data);
  const rh::Mat2D mirrored{-1, 0, 0, 1, 10, 0};  // x mirrored, moved by 10
  // The flip acts before the root transform: under the mirrored root, hand x goes from 1.5 to -1.5
  // and then to 10 + 1.5 = 11.5. In the last case (1.5, 2) is scaled to (3, 4), turned to (-4, 3)
  // and moved up to (-4, 4).
  const ChainCase cases[] = {
      {"identity", {}, false, {1, 0}, {1, 2}, {1.5f, 2}, 0},
      {"mirrored root", mirrored, false, {9, 0}, {9, 2}, {8.5f, 2}, 180},
      {"flipX", {}, true, {-1, 0}, {-1, 2}, {-1.5f, 2}, 180},
      {"flipX under mirrored root cancels", mirrored, true, {11, 0}, {11, 2}, {11.5f, 2}, 0},
      {"rotated and scaled root", rh::Mat2D::TRS({0, 1}, 90, {2, 2}), false, {0, 3}, {-4, 3}, {-4, 4}, 90},
  };
  for (const ChainCase& c : cases) {
    // A new skeleton for each case keeps the flip of one from leaking into the next.
    rh::Skeleton s(data);
    s.SetFlip(c.flipX, false);
    s.UpdateWorldTransform(c.root);
    ExpectNear(s.FindBone("upper")->WorldPosition(), c.upper, c.what);
    ExpectNear(s.FindBone("fore")->WorldPosition(), c.fore, c.what);
    ExpectNear(s.FindBone("hand")->WorldPosition(), c.hand, c.what);
    // The small offset goes on before normalising, because an angle of a hair below 0 would
    // otherwise wrap to almost 360 and miss the expected 0.
    EXPECT_NEAR(rh::NormalizeAngle360(s.FindBone("fore")->WorldRotation() + 0.001f), c.foreRotation + 0.001f, 1e-3)
        << c.what;
  }
}

TEST(Skeleton, LocalPoseChangesReachChildrenOnUpdate) {
  rh::Skeleton s(LoadTestRig(kArm));
  s.FindBone("upper")->rotation = 0;  // arm now straight along x
  s.UpdateWorldTransform();
  // fore at (3, 0) rotated -90 with x scaled by half: hand 0.5 below it.
  ExpectNear(s.FindBone("hand")->WorldPosition(), {3, -0.5f}, "after pose change");
  // Restores the local rotation of 90; the world positions follow with the update on the next
  // line.
  s.SetBonesToSetupPose();
  s.UpdateWorldTransform();
  ExpectNear(s.FindBone("hand")->WorldPosition(), {1.5f, 2}, "back at setup");
}

TEST(Skeleton, CollectDrawsMapsTheUnitQuadInDrawOrderWithCombinedColour) {
  rh::Skeleton s(LoadTestRig(kArm));
  s.color = {1, 1, 1, 0.5f};
  s.UpdateWorldTransform(rh::Mat2D{-1, 0, 0, 1, 10, 0});
  // Starts with a leftover item to show that CollectDraws replaces the contents of the list
  // instead of appending to it.
  std::vector<rh::SkeletonDrawItem> items{{"stale", {}, {}, 7}};
  rh::CollectDraws(s, items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].sprite, "back");
  EXPECT_EQ(items[1].sprite, "arm/hand");
  EXPECT_EQ(items[1].slot, 1);

  // The hand bone sits at (8.5, 2) mirrored with its x axis (-0.5, 0): the picture's centre
  // is 1 along it, and it is 4 × 0.5 = 2 wide and 2 high in the world.
  const rh::Mat2D& m = items[1].world;
  ExpectNear(m.Apply({0, 0}), {8, 2}, "centre");
  // The unit quad runs from -0.5 to 0.5, so this corner is half the width and half the height from
  // the centre: x is 8 - 1 = 7 because of the mirroring, and y is 2 + 1 = 3.
  ExpectNear(m.Apply({0.5f, 0.5f}), {7, 3}, "corner");
  ExpectNear(m.Apply({-0.5f, -0.5f}), {9, 1}, "opposite corner");

  const rh::Color c = items[1].color;  // skeleton × slot × attachment
  EXPECT_NEAR(c.r, 1, 1e-6);
  EXPECT_NEAR(c.g, 128.0f / 255, 1e-6);
  // Skeleton alpha 0.5 times slot alpha 80 hex times attachment alpha 80 hex, about 0.126.
  EXPECT_NEAR(c.a, 0.5f * (128.0f / 255) * (128.0f / 255), 1e-6);

  s.slots()[0].color.a = 0;  // invisible slots are not drawn
  s.FindSlot("hand")->attachment = nullptr;
  rh::CollectDraws(s, items);
  EXPECT_TRUE(items.empty());
}

// "shadow" exists only in the default skin, "body" in default and 1, and "hat" in 1 and 2. The hat
// slot names no setup attachment, so it stays empty until a test sets one.
const char* kSkins = R"({
  "bones": [ {"name": "root"} ],
  "slots": [ {"name": "shadow", "bone": "root", "attachment": "shadow"},
             {"name": "body", "bone": "root", "attachment": "body"},
             {"name": "hat", "bone": "root"} ],
  "skins": {
    "default": { "shadow": { "shadow": { "width": 1, "height": 1 } },
                 "body": { "body": { "sprite": "plain-body", "width": 1, "height": 1 } } },
    "1": { "body": { "body": { "sprite": "1-body", "width": 1, "height": 1 } },
           "hat": { "hat": { "sprite": "1-hat", "width": 1, "height": 1 } } },
    "2": { "hat": { "hat": { "sprite": "2-hat", "width": 1, "height": 1 } } } }
})";

// Lists the sprite names in draw order; no world update is needed, as positions are not compared.
std::vector<std::string> Sprites(const rh::Skeleton& s) {
  std::vector<rh::SkeletonDrawItem> items;
  rh::CollectDraws(s, items);
  std::vector<std::string> out;
  for (const auto& i : items) out.emplace_back(i.sprite);
  return out;
}

TEST(Skeleton, AttachmentsComeFromTheCurrentSkinThenTheDefaultSkin) {
  rh::Skeleton s(LoadTestRig(kSkins));
  EXPECT_EQ(Sprites(s), (std::vector<std::string>{"shadow", "plain-body"}));

  ASSERT_TRUE(s.SetSkin("1"));
  EXPECT_EQ(Sprites(s), (std::vector<std::string>{"shadow", "1-body"}));
  ASSERT_TRUE(s.SetAttachment("hat", "hat"));
  EXPECT_EQ(Sprites(s), (std::vector<std::string>{"shadow", "1-body", "1-hat"}));

  // Switching swaps what came from the old skin by name; skin 2 has no body of its own, so
  // the old one stays until the slots are reset.
  ASSERT_TRUE(s.SetSkin("2"));
  EXPECT_EQ(Sprites(s), (std::vector<std::string>{"shadow", "1-body", "2-hat"}));
  // The reset looks the setup names up again: skin 2 has no body, so the default one returns, and
  // the hat slot goes back to empty.
  s.SetSlotsToSetupPose();
  EXPECT_EQ(Sprites(s), (std::vector<std::string>{"shadow", "plain-body"}));

  // A failed call returns false and leaves the current skin in place. The last two lines cover an
  // attachment name that no skin has and a slot that does not exist.
  EXPECT_FALSE(s.SetSkin("9"));
  EXPECT_EQ(s.skin()->name(), "2");
  EXPECT_FALSE(s.SetAttachment("hat", "crown"));
  EXPECT_FALSE(s.SetAttachment("cape", "hat"));
}

}  // namespace
