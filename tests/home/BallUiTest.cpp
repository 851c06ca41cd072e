// The home ball's moods and the store previews: idling, a gesture every five seconds played
// twice, and an animation imposed after a level.
#include <algorithm>
#include <map>

#include "home/BallStoreUi.h"
#include "home/BallUi.h"
#include "home/HomeTestSupport.h"
#include "platform/anim/AnimationState.h"

namespace hometest {
namespace {

class BallUiTest : public HomeTest {
 protected:
  // The object stays inactive while its components are added, so the rig and the start animation
  // are already set when the controller wakes. The view is kept in ball, which Playing reads.
  template <class Controller>
  Controller* MakeBall(const std::string& initialAnimation) {
    rh::GameObject* g = rh::GameObject::Create("ball");
    g->SetActive(false);
    auto* view = g->AddComponent<rh::SkeletonGraphic>();
    view->rig = "testball";
    view->animationName = initialAnimation;
    auto* controller = g->AddComponent<Controller>();
    g->SetActive(true);
    ball = view;
    return controller;
  }
  std::string Playing() const { return ball->animationState()->GetCurrent(0)->animationName(); }
  rh::SkeletonGraphic* ball = nullptr;
};

// The test rig's animations last one second, so the idle loops several times before 4.9 s. The
// gesture is seen at 5.1 s, is still there at 6.6 s and has gone by 7.2 s: two plays, from 5 to 7.
TEST_F(BallUiTest, TheHomeBallIdlesThenPlaysAGestureTwiceThenIdlesAgain) {
  MakeBall<BallUi>("3_laugh");
  Frames(1);
  EXPECT_EQ(Playing(), "1_idle_inhome");
  Seconds(4.9f);
  EXPECT_EQ(Playing(), "1_idle_inhome") << "idle loops do not count";
  Seconds(0.2f);
  const std::string gesture = Playing();
  EXPECT_NE(gesture, "1_idle_inhome");
  Seconds(1.5f);
  EXPECT_EQ(Playing(), gesture) << "each gesture plays twice (one second each here)";
  Seconds(0.6f);
  EXPECT_EQ(Playing(), "1_idle_inhome");
}

TEST_F(BallUiTest, GesturesComeFromTheHomeListWithTheLaughTwiceAsLikely) {
  BallUi* controller = MakeBall<BallUi>("");
  std::map<std::string, int> seen;
  std::string last = "1_idle_inhome";
  int gestures = 0;
  // Counts changes of name, not frames, so a gesture played twice in a row adds one.
  while (gestures < 140) {
    Frames(1);
    const std::string now = Playing();
    if (now != last && now != "1_idle_inhome") {
      ++seen[now];
      ++gestures;
    }
    last = now;
  }
  const std::vector<std::string> home = controller->m_animsHome;
  for (auto& [name, count] : seen) EXPECT_NE(std::find(home.begin(), home.end(), name), home.end()) << name;
  EXPECT_EQ(seen.size(), 6u) << "every gesture shows up";
  // Six names with one counted twice make seven shares: of 140 gestures about 40 would be laughs
  // and 20 likes, a gap wide enough for chance.
  EXPECT_GT(seen["3_laugh"], seen["9_like"]);
}

TEST_F(BallUiTest, AnImposedAnimationLoopsForGood) {
  BallUi* controller = MakeBall<BallUi>("");
  Frames(1);
  controller->SetAnimation("4_sad");
  // Long enough for several five-second gesture times to pass, so a ball still on its idle cycle
  // would show it.
  Seconds(20);
  EXPECT_EQ(Playing(), "4_sad");
}

TEST_F(BallUiTest, AnAnimationImposedBeforeTheBallStartsIsKept) {
  rh::GameObject* g = rh::GameObject::Create("ball");
  g->SetActive(false);
  auto* view = g->AddComponent<rh::SkeletonGraphic>();
  view->rig = "testball";
  auto* controller = g->AddComponent<BallUi>();
  g->SetActive(true);
  ball = view;
  // No frame has run since the ball was activated, so its own start comes after this call and must
  // not put the idle back.
  controller->SetAnimation("3_laugh");  // the home screen does this while it starts
  Seconds(12);
  EXPECT_EQ(Playing(), "3_laugh");
}

TEST_F(BallUiTest, TheStorePreviewStartsWithItsOwnAnimationInsteadOfIdling) {
  MakeBall<BallStoreUi>("9_like");
  // Looks inside the second play (1.5 s), just after it (2.2 s) and at 7.1 s, five seconds after
  // the idle began at 2.0 s.
  Seconds(1.5f);
  EXPECT_EQ(Playing(), "9_like");
  Seconds(0.7f);
  EXPECT_EQ(Playing(), "1_idle_inhome") << "after two plays, like a gesture";
  Seconds(4.9f);
  const std::string gesture = Playing();
  EXPECT_TRUE(gesture == "3_laugh" || gesture == "9_like") << gesture;
}

}  // namespace
}  // namespace hometest
