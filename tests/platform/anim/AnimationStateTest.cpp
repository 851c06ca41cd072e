/*
 * Plays animations of a small inline rig and compares the notifications and bone values with
 * worked-out results. SetAnimation puts an entry on track 0, Update advances its time and sends
 * event, complete and end notifications, and Apply then writes the pose to the skeleton. A
 * Recorder turns notifications into lines of text, so a comparison checks their order as well as
 * their content. The last test bypasses the state and samples an animation directly, to check the
 * curves alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimFixtures.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"

namespace {

// "walk" loops for 1 s with a footstep at its start and a landing near its end; "jump" is a
// 0.5 s one-shot; "pose" has no keys at all.
const char* kRig = R"({
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "rotation": 10, "scaleX": 2},
             {"name": "head", "parent": "body", "y": 1} ],
  "events": ["step", "land"],
  "animations": {
    "walk": { "duration": 1,
              "bones": { "head": { "translate": [ {"time": 0, "x": 0}, {"time": 1, "x": 1} ] } },
              "events": [ {"time": 0, "name": "step"}, {"time": 0.9, "name": "land"} ] },
    "jump": { "bones": { "body": { "rotate": [ {"time": 0, "angle": 0}, {"time": 0.5, "angle": 20} ] } } },
    "pose": {},
    "curves": { "bones": { "body": {
        "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "stepped"},
                    {"time": 2, "angle": 180, "curve": [0.42, 0, 1, 1]}, {"time": 3, "angle": 280},
                    {"time": 4, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 5, "angle": 100} ],
        "translate": [ {"time": 1, "x": 2, "y": 4} ],
        "scale": [ {"time": 0, "x": 1.5, "y": 0.5} ] } } }
  }
})";

// Records every notification, per entry and per state, as text.
struct Recorder {
  std::vector<std::string> log;
  // The handlers keep this recorder's address, so it has to outlive their use; the label is copied
  // into each of them.
  rh::AnimationListener Listener(const std::string& who) {
    return {
        .complete = [this, who](rh::TrackEntry& e) { log.push_back(who + " complete " + e.animationName()); },
        .event = [this, who](rh::TrackEntry&, const rh::AnimationEvent& ev) {
          log.push_back(who + " event " + std::string(ev.name) + "@" + std::string(ev.animation));
        },
        .end = [this, who](rh::TrackEntry& e) { log.push_back(who + " end " + e.animationName()); },
    };
  }
  // Hands over the log and leaves it empty, so each check sees only what arrived since the one
  // before.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

class AnimationStateTest : public ::testing::Test {
 protected:
  // Declared first because the skeleton and the state are both initialised from it. They have to
  // share this one object: Apply refuses a skeleton made from another load.
  std::shared_ptr<const rh::SkeletonData> data = LoadTestRig(kRig);
  rh::Skeleton skeleton{data};
  rh::AnimationState state{data};
  Recorder rec;
  void SetUp() override { state.AddListener(rec.Listener("state")); }
};

TEST_F(AnimationStateTest, LoopCompletesAtEveryLoopEndAndEventsFollowAcrossTheWrap) {
  auto walk = state.SetAnimation(0, "walk", true);
  ASSERT_TRUE(walk);
  state.Update(0.5f);
  EXPECT_EQ(rec.Take(), (Log{"state event step@walk"}));  // a key at 0 fires on the first update
  state.Update(0.4f);                                       // reaches 0.9 exactly
  EXPECT_EQ(rec.Take(), (Log{"state event land@walk"}));
  state.Update(0.25f);  // wraps: rest of loop 1, its end, then the start of loop 2
  EXPECT_EQ(rec.Take(), (Log{"state complete walk", "state event step@walk"}));
  // From 1.15 to 1.95, passing the landing of the second loop at 1.9.
  state.Update(0.8f);
  EXPECT_EQ(rec.Take(), (Log{"state event land@walk"}));
  state.Update(2.1f);  // 1.95 → 4.05: three loop ends in one update
  EXPECT_EQ(rec.Take(), (Log{"state complete walk", "state event step@walk", "state event land@walk",
                             "state complete walk", "state event step@walk", "state event land@walk",
                             "state complete walk", "state event step@walk"}));
  // The track time adds up all updates, 0.5 + 0.4 + 0.25 + 0.8 + 2.1, while the animation time is
  // what remains after four whole loops.
  EXPECT_NEAR(walk->trackTime(), 4.05f, 1e-5);
  EXPECT_NEAR(walk->animationTime(), 0.05f, 1e-5);

  state.Apply(skeleton);  // the pose follows the wrapped time
  EXPECT_NEAR(skeleton.FindBone("head")->x, 0.05f, 1e-5);
}

TEST_F(AnimationStateTest, OneShotCompletesOnceAndHoldsItsLastPose) {
  auto jump = state.SetAnimation(0, "jump", false);
  jump->AddListener(rec.Listener("entry"));
  // One second in all, twice the length of the jump. The end is passed in the third update, and
  // the last two must report nothing more.
  for (int i = 0; i < 5; ++i) state.Update(0.2f);
  // The entry's own listener is told before the state's, although the state's was added first.
  EXPECT_EQ(rec.Take(), (Log{"entry complete jump", "state complete jump"}));
  EXPECT_TRUE(jump->complete());
  // Held at the last key; the rig gives this animation no duration of its own.
  EXPECT_FLOAT_EQ(jump->animationTime(), 0.5f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 30);  // setup 10 + last key 20
  EXPECT_EQ(state.GetCurrent(0), jump);                     // still the current entry
}

TEST_F(AnimationStateTest, ReplacingEarlyEndsWithoutCompleting) {
  auto jump = state.SetAnimation(0, "jump", false);
  jump->AddListener(rec.Listener("entry"));
  // Stops at 0.3 of 0.5 s, so the replacement has to report an end and no completion.
  state.Update(0.3f);
  auto walk = state.SetAnimation(0, "walk", false);
  EXPECT_EQ(rec.Take(), (Log{"entry end jump", "state end jump"}));
  EXPECT_TRUE(jump->ended());
  state.Update(0.5f);
  state.Update(0.5f);
  // The landing at 0.9 and the end at 1 fall in the same update and are reported in order of time.
  EXPECT_EQ(rec.Take(), (Log{"state event step@walk", "state event land@walk", "state complete walk"}));

  auto current = state.GetCurrent(0);
  ASSERT_EQ(current, walk);
  EXPECT_EQ(current->animationName(), "walk");
  EXPECT_FALSE(current->loop());
  EXPECT_FLOAT_EQ(current->trackTime(), 1.0f);
}

TEST_F(AnimationStateTest, CompletionHandlerMayStartTheNextAnimation) {
  auto jump = state.SetAnimation(0, "jump", false);
  // The entry is replaced while its completion is still being passed round, and the state's
  // listener must still hear of it.
  jump->AddListener({.complete = [this](rh::TrackEntry&) { state.SetAnimation(0, "walk", true); }});
  state.Update(0.6f);
  // The completion reaches every subscriber before the replaced entry's end.
  EXPECT_EQ(rec.Take(), (Log{"state complete jump", "state end jump"}));
  ASSERT_TRUE(state.GetCurrent(0));
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
  // The 0.1 s by which the update overran the jump is not passed on: the walk starts at 0, and its
  // first footstep waits for the next update.
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime(), 0);
  state.Update(0.1f);
  EXPECT_EQ(rec.Take(), (Log{"state event step@walk"}));

  // A loop replaced from its first completion reports nothing more of the long update.
  auto walk = state.GetCurrent(0);
  walk->AddListener({.complete = [this](rh::TrackEntry&) { state.SetAnimation(0, "pose", false); }});
  // From 0.1 to 2.6 the walk would pass two loop ends. The handler replaces it at the first, so
  // the footstep at the start of the second loop is never reported.
  state.Update(2.5f);
  EXPECT_EQ(rec.Take(), (Log{"state event land@walk", "state complete walk", "state end walk"}));
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "pose");
}

TEST_F(AnimationStateTest, ZeroLengthAnimationCompletesOnItsFirstUpdate) {
  state.SetAnimation(0, "pose", false);
  state.Update(0.016f);
  state.Update(0.016f);
  EXPECT_EQ(rec.Take(), (Log{"state complete pose"}));
  state.SetAnimation(0, "pose", true);
  // Throws away whatever replacing the first entry reported, so the next check covers the looping
  // one alone.
  rec.Take();
  state.Update(0.016f);
  state.Update(0.016f);
  // A loop of no length completes once per update; counting the loops that fit into the elapsed
  // time would have no end.
  EXPECT_EQ(rec.Take(), (Log{"state complete pose", "state complete pose"}));
}

TEST_F(AnimationStateTest, StateListenersAreRemovedByToken) {
  Recorder other;
  const rh::ListenerToken a = state.AddListener(other.Listener("a"));
  // Declared ahead of the call because the handler needs its own token, which exists only once
  // AddListener has returned. The handler therefore captures the variable by reference.
  rh::ListenerToken self = 0;
  self = state.AddListener({.complete = [&](rh::TrackEntry&) {
    other.log.push_back("self complete");
    state.RemoveListener(self);  // removing itself while notified
  }});
  state.SetAnimation(0, "pose", true);
  state.Update(0.1f);
  EXPECT_TRUE(state.RemoveListener(a));
  // A token works once; removing it again returns false and changes nothing.
  EXPECT_FALSE(state.RemoveListener(a));
  state.Update(0.1f);
  EXPECT_EQ(other.log, (Log{"a complete pose", "self complete"}));
  // The fixture's listener hears both updates, so the removals around it cost it nothing.
  EXPECT_EQ(rec.Take(), (Log{"state complete pose", "state complete pose"}));
}

TEST_F(AnimationStateTest, UnknownAnimationOrTrackChangesNothing) {
  auto walk = state.SetAnimation(0, "walk", true);
  // An unknown name and an unavailable track both give null, and the walk goes on without an end
  // being reported.
  EXPECT_EQ(state.SetAnimation(0, "run", true), nullptr);
  EXPECT_EQ(state.SetAnimation(1, "jump", true), nullptr);
  EXPECT_EQ(state.GetCurrent(0), walk);
  EXPECT_TRUE(rec.Take().empty());

  rh::Skeleton stranger(LoadTestRig(kRig));  // same text, another rig: bone indices may differ
  EXPECT_FALSE(state.Apply(stranger));
}

TEST_F(AnimationStateTest, ReplacedAnimationLeavesNoPoseBehind) {
  state.SetAnimation(0, "jump", false);
  state.Update(0.5f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 30);
  skeleton.FindBone("root")->x = 7;  // not keyed by either animation: left alone
  state.SetAnimation(0, "walk", true);
  // The walk moves only the head, so the body's return to 10 comes from undoing what the jump had
  // keyed. No Update is needed in between.
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 10);  // back to setup
  EXPECT_FLOAT_EQ(skeleton.FindBone("root")->x, 7);
}

TEST_F(AnimationStateTest, KeysInterpolateByTheirCurves) {
  const rh::Animation& a = *data->FindAnimation("curves");
  // Expected values are the setup rotation of 10 plus the key's angle. At 0.5 a straight line from
  // 0 to 90 gives 45, so 55. At 1.5 and 1.999 the stepped key holds 90, so 100, until the next key
  // takes over at 2. At 4.5 the symmetric curve is exactly half way from 0 to 100, so 60. After
  // the last key, at 7, its value is kept.
  struct Case {
    float time, rotation;
  };
  // Setup rotation is 10. ease-in (0.42, 0, 1, 1) at half way is 0.31536.
  const Case cases[] = {{0, 10},    {0.5f, 55}, {1.5f, 100},          {1.999f, 100},
                        {2, 190},   {2.5f, 190 + 100 * 0.315357f},    {3, 290},
                        {4.5f, 60}, {5, 110},   {7, 110}};
  for (const Case& c : cases) {
    a.Apply(skeleton, c.time);
    EXPECT_NEAR(skeleton.FindBone("body")->rotation, c.rotation, 1e-3) << "t=" << c.time;
  }
  rh::Bone& body = *skeleton.FindBone("body");
  a.Apply(skeleton, 0.5f);  // before the only translate key: setup position
  EXPECT_FLOAT_EQ(body.x, 0);
  // 2 from the setup times 1.5 from the key; the other axis has a setup scale of 1, which leaves
  // 0.5.
  EXPECT_FLOAT_EQ(body.scaleX, 3);  // scale keys multiply the setup scale
  EXPECT_FLOAT_EQ(body.scaleY, 0.5f);
  a.Apply(skeleton, 1.5f);
  // Past its only key, the translation holds that key's values, added to a setup position of 0.
  EXPECT_FLOAT_EQ(body.x, 2);
  EXPECT_FLOAT_EQ(body.y, 4);
}

}  // namespace
