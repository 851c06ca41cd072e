// The level's goal (the home and its approach area), the camera zoom zones and the level
// sign, from the shipped templates, met by the shipped ball.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/ObjectHome.h"
#include "play/CharacterController2D.h"
#include "play/LevelManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextMesh.h"
#include "play/PlayTest.h"
#include "play/Timeline.h"

namespace {

using Lines = std::vector<std::string>;

// Opens a level with the ball at x = 0 and the home at x = 20, moves the ball between places, and
// checks the home's own fields and the events it sends. MakeLevel can run again within a test for
// a fresh home; it replaces the ball and home pointers, so older copies must not be kept. The
// timeline is watched once in SetUp, before the first level opens, and keeps recording across
// levels. Targets are finished through GameController rather than by collecting anything.
class GoalTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    timeline.Watch(GameController::finishEvent);
    timeline.Watch(GameController::zoomCameraEvent);
    MakeLevel();
  }
  // A level with the ball at x = 0 and the home at x = 20, two targets to go.
  void MakeLevel() {
    OpenLevel([this](rh::Scene&) {
      Floor(0);
      ball = Place("player", {0, 0.5f});
      homeObject = Place("home", {20, 0});
    });
    home = homeObject->GetComponent<ObjectHome>();
    MainModel::remainPoint = 2;
    Seconds(0.3);
  }
  // Clearing the velocity keeps an earlier fall or roll from carrying the ball on, and the 0.1 s
  // lets zones notice it arriving or leaving.
  void BallTo(float x, float y = 0.5f) {
    ball->transform()->SetPosition({x, y, 0});
    ball->GetComponent<rh::Rigidbody2D>()->SetVelocity({0, 0});
    Seconds(0.1);
  }
  // Empty when nothing plays on track 0, which is what a home that has not opened is expected to
  // give.
  std::string Animation() const {
    auto entry = home->m_animation->animationState()->GetCurrent(0);
    return entry ? entry->animationName() : "";
  }
  // UpdatePoint subtracts its first argument from the count, so passing all that remains brings it
  // to 0, here 2 - 2.
  void Complete() { GameController::UpdatePoint(MainModel::remainPoint, std::nullopt, 0); }

  rh::GameObject* ball = nullptr;
  rh::GameObject* homeObject = nullptr;
  ObjectHome* home = nullptr;
  playtest::Timeline timeline;
};

TEST_F(GoalTest, TheHomeOpensOnlyWhenTheTargetsAreDoneAndTheBallIsNear) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;  // "near", "away", "done"
    bool opened;
  } cases[] = {
      {"done far away", {"done"}, false},
      {"done, then near", {"done", "near"}, true},
      {"near, then done", {"near", "done"}, true},
      {"near and gone before done", {"near", "away", "done"}, false},
      {"near, gone, done, back", {"near", "away", "done", "near"}, true},
      {"near but not done", {"near"}, false},
  };
  for (const Case& c : cases) {
    // Opening cannot be undone, so each sequence needs a new home. The steps then run in order,
    // with "near" 2.5 short of the home.
    MakeLevel();
    for (const std::string& s : c.steps) {
      if (s == "done") Complete();
      else BallTo(s == "near" ? 17.5f : 0);
    }
    EXPECT_EQ(home->m_opened, c.opened) << c.what;
    EXPECT_EQ(Animation(), c.opened ? "open" : "") << c.what;
  }
}

TEST_F(GoalTest, TheHomeOpensOnceAndLaterCountsOnlyChangeItsLabel) {
  BallTo(17.5f);
  Complete();
  ASSERT_EQ(Animation(), "open");
  Seconds(0.5);
  const float played = home->m_animation->animationState()->GetCurrent(0)->trackTime();
  // The count is already 0, so taking 3 more gives the -3 expected on the label.
  GameController::UpdatePoint(3, std::nullopt, 0);  // a boss taking more damage
  BallTo(0);
  BallTo(17.5f);
  EXPECT_EQ(home->m_textStar->text, "-3");
  // About 0.7 s should have played by now. A restart by the new count or by the ball's return
  // would have left the track time under the 0.5 s noted before.
  EXPECT_GT(home->m_animation->animationState()->GetCurrent(0)->trackTime(), played) << "not restarted";
  Seconds(0.6);
  EXPECT_EQ(Animation(), "open2") << "after the opening, the open loop";
  EXPECT_TRUE(home->m_animation->animationState()->GetCurrent(0)->loop());
}

TEST_F(GoalTest, TheHitBoxIsOnOneSecondAfterOpeningAndFinishesTheLevelOnce) {
  BallTo(20);  // waiting right in the doorway
  Complete();
  const double opened = rh::Time::time();
  ASSERT_TRUE(home->m_opened);
  // Just short of the one second delay: although the ball is already inside, nothing may be sent
  // until the hit box turns on.
  Seconds(0.95);
  EXPECT_FALSE(home->m_hitBox->enabled());
  EXPECT_TRUE(timeline.Lines().empty());
  Until([&] { return timeline.At("finishEvent([20,0.6])") >= 0; }, 1);
  EXPECT_TRUE(home->m_hitBox->enabled());
  EXPECT_NEAR(timeline.At("finishEvent([20,0.6])") - opened, 1.0, 0.05) << "sent to the finish point";
  EXPECT_TRUE(home->m_stop);

  ball->GetComponent<CharacterController2D>()->Resume();
  BallTo(0);
  // A second arrival, now with the hit box already on, must not send the finish event again.
  BallTo(20);
  EXPECT_EQ(timeline.Count("finishEvent([20,0.6])"), 1);
}

TEST_F(GoalTest, TheHomeShowsWhatTheLevelCounts) {
  GameController::UpdateTarget(TargetType::Ball);
  EXPECT_TRUE(home->m_ballIcon->activeSelf());
  EXPECT_FALSE(home->m_starIcon->activeSelf());
  GameController::UpdateTarget(TargetType::Star);
  EXPECT_FALSE(home->m_ballIcon->activeSelf());
  EXPECT_TRUE(home->m_starIcon->activeSelf());
  GameController::UpdatePoint(1, std::nullopt, 0);
  EXPECT_EQ(home->m_textStar->text, "1");
  // In a boss level neither icon nor the count is shown, even though an icon was chosen before.
  GameController::ActiveBoss(rh::Sprite(), false);
  EXPECT_FALSE(home->m_ballIcon->activeSelf());
  EXPECT_FALSE(home->m_starIcon->activeSelf());
  EXPECT_FALSE(home->m_textStar->gameObject()->activeSelf());
}

TEST_F(GoalTest, LeavingAnyZoomZoneZoomsBackToOne) {
  Place("zoom-zone", {40, 1});  // 8 wide: 36 to 44
  rh::Json tree = {{"template", "zoom-zone"}, {"fields", {{"ObjectZoomCamera", {{"m_ratio", 2}, {"m_time", 1}}}}}};
  rh::GameObject* wider = rh::Instantiate(tree);
  wider->transform()->SetPosition({44, 1, 0});  // 40 to 48
  // At 38 the ball is in the first zone only, and at 42 in both, so the second zone's zoom
  // follows. At 46 it leaves the first, which zooms back to 1 although the ball is still in the
  // second; at 60 it leaves the second. The time sent on leaving is that zone's own, 2 and then 1.
  for (float x : {38.0f, 42.0f, 46.0f, 60.0f}) BallTo(x);
  EXPECT_EQ(timeline.Lines(), (Lines{"zoomCameraEvent(1.5,2)", "zoomCameraEvent(2,1)", "zoomCameraEvent(1,2)",
                                     "zoomCameraEvent(1,1)"}));
}

TEST_F(GoalTest, TheLevelSignShowsTheMapLevelBeingPlayed) {
  const std::pair<int, const char*> cases[] = {{0, "LEVEL 0"}, {7, "LEVEL 7"}, {124, "LEVEL 124"}};
  for (auto [mapLevel, text] : cases) {
    // Set before the sign is placed, because the text is checked right afterwards.
    MainModel::mapLevel = mapLevel;
    rh::GameObject* sign = Place("level-sign", {5, 0});
    EXPECT_EQ(sign->transform()->Find("text")->gameObject()->GetComponent<rh::TextMesh>()->text, text);
    rh::Destroy(sign);
  }
  // A level tried out from its file shows its own name whatever the profile's map level.
  MainModel::mapLevel = 0;
  LevelManager::s_tryingName = "boss2";
  rh::GameObject* sign = Place("level-sign", {5, 0});
  // The name is static and would carry over into later tests. The sign must keep the text it took
  // when it was placed.
  LevelManager::s_tryingName.clear();
  EXPECT_EQ(sign->transform()->Find("text")->gameObject()->GetComponent<rh::TextMesh>()->text, "LEVEL boss2");
}

}  // namespace
