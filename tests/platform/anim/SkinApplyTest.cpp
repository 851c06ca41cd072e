#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimFixtures.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonDraw.h"
#include "platform/anim/SkinApply.h"

namespace {

// A ball whose skins share the shadow; skin 1 wears a hat, skin 3 does not. "blink" shuts
// the eyes half way through.
const char* kBall = R"({
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root"} ],
  "slots": [ {"name": "shadow", "bone": "root", "attachment": "shadow"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "eyes", "bone": "body", "attachment": "eyes"},
             {"name": "hat", "bone": "body", "attachment": "hat"} ],
  "skins": {
    "default": { "shadow": { "shadow": { "width": 1, "height": 0.2 } } },
    "1": { "body": { "body": { "sprite": "1-body", "width": 1, "height": 1 } },
           "eyes": { "eyes": { "sprite": "1-eyes", "width": 1, "height": 1 },
                     "eyes-shut": { "sprite": "1-eyes-shut", "width": 1, "height": 1 } },
           "hat": { "hat": { "sprite": "1-hat", "width": 1, "height": 1 } } },
    "3": { "body": { "body": { "sprite": "3-body", "width": 1, "height": 1 } },
           "eyes": { "eyes": { "sprite": "3-eyes", "width": 1, "height": 1 },
                     "eyes-shut": { "sprite": "3-eyes-shut", "width": 1, "height": 1 } } } },
  "animations": {
    "blink": { "duration": 1,
               "slots": { "eyes": { "attachment": [ {"time": 0, "name": "eyes"}, {"time": 0.5, "name": "eyes-shut"} ] } },
               "bones": { "body": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90} ] } } }
  }
})";

std::vector<std::string> Sprites(const rh::Skeleton& s) {
  std::vector<rh::SkeletonDrawItem> items;
  rh::CollectDraws(s, items);
  std::vector<std::string> out;
  for (const auto& i : items) out.emplace_back(i.sprite);
  return out;
}

using Sprites_ = std::vector<std::string>;

TEST(ApplySkinByName, SwitchingOneToThreeShowsOnlySkinThreeInTheRunningPose) {
  auto data = LoadTestRig(kBall);
  rh::Skeleton ball(data);
  rh::AnimationState state(data);
  ASSERT_TRUE(rh::ApplySkinByName(ball, &state, "1"));
  state.SetAnimation(0, "blink", true);
  state.Update(0.6f);
  state.Apply(ball);
  EXPECT_EQ(Sprites(ball), (Sprites_{"shadow", "1-body", "1-eyes-shut", "1-hat"}));

  ASSERT_TRUE(rh::ApplySkinByName(ball, &state, "3"));
  // No hat left over from skin 1, and the eyes stay shut as the animation has them now.
  EXPECT_EQ(Sprites(ball), (Sprites_{"shadow", "3-body", "3-eyes-shut"}));
  EXPECT_EQ(ball.skin()->name(), "new-skin");
  EXPECT_NEAR(ball.FindBone("body")->rotation, 54, 1e-3);  // the pose is kept

  // The copied skin keeps working as the animation goes on.
  state.Update(0.5f);
  state.Apply(ball);
  EXPECT_EQ(Sprites(ball), (Sprites_{"shadow", "3-body", "3-eyes"}));
}

TEST(ApplySkinByName, UnknownSkinLeavesTheSkeletonAsItWas) {
  auto data = LoadTestRig(kBall);
  rh::Skeleton ball(data);
  rh::AnimationState state(data);
  ASSERT_TRUE(rh::ApplySkinByName(ball, &state, "1"));
  const rh::Skin* before = ball.skin();
  EXPECT_FALSE(rh::ApplySkinByName(ball, &state, "29"));
  EXPECT_EQ(ball.skin(), before);
  EXPECT_EQ(Sprites(ball), (Sprites_{"shadow", "1-body", "1-eyes", "1-hat"}));

  // Without an animation state the skin still applies, in the setup pose.
  ASSERT_TRUE(rh::ApplySkinByName(ball, nullptr, "3"));
  EXPECT_EQ(Sprites(ball), (Sprites_{"shadow", "3-body", "3-eyes"}));
}

}  // namespace
