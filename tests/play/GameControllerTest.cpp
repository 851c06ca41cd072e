/*
 * Runs the level's command hub through whole runs and checks the exact events it raises, together
 * with the model, saved preferences, analytics and scene that result. A test sets the star count
 * and the profile first, since entering the level reads them, then starts a run and issues
 * commands as the level objects would. The recorder collects events as text in the order raised,
 * and taking the log empties it, so each comparison covers only what happened since the previous
 * one. Scene changes show up only after frames have run, so tests step frames before looking at
 * the scene name or the build count.
 */
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "core/MainController.h"
#include "platform/scene/Registry.h"
#include "play/GameController.h"

namespace {

using Lines = std::vector<std::string>;

// Stands in for the level loader: places nothing, reports the level ready when asked to load.
class ReadyOnLoad : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ReadyOnLoad)
  void Awake() override { GameController::loadMapEvent.Attach(this, &ReadyOnLoad::OnLoad); }
  // The event is static and outlives the scene, so a component that stayed attached would be
  // called after its destruction once the level is rebuilt.
  void OnDestroy() override { GameController::loadMapEvent.Detach(this, &ReadyOnLoad::OnLoad); }
  // Answers from inside the load event, so the run's start completes within the Init call and no
  // test has to wait for a level to load.
  void OnLoad() { GameController::LevelReady(); }
};

class GameControllerTest : public test::GameTest {
 protected:
  // The base set-up comes first. The scene builder is only stored here and runs each time the
  // level is built, so it reads the star count of that moment.
  void SetUp() override {
    GameTest::SetUp();
    MainModel::LoadConfig("{}");
    CreateAssetManager();
    levelContent = [this](rh::Scene&) {
      rh::GameObject::Create("level-manager")->AddComponent<ReadyOnLoad>();
      for (int i = 0; i < stars; ++i) Tagged("star");
      Tagged("star", /*active=*/false);  // hidden: does not count
      Tagged("coin");
    };
  }
  // Enters the level scene at map level m and starts a run.
  void StartRun(int m) {
    // The preference holds one less than the level number the run reports: StartRun(4) stores 3,
    // and the analytics then say level 4.
    prefs->SetInt("map-level", m - 1);
    // Watching first, so the recorder hears an event before the level's own handlers act on it.
    hub.WatchGameController();
    hub.WatchMainController();
    Open("Level");
    GameController::Init();
  }

  // Visible stars in the level; set it before StartRun, as the scene is built there.
  int stars = 0;
};

// Thirteen objects carry the star tag here, but the hidden one is left out, so the run starts at
// 12.
TEST_F(GameControllerTest, ARunStartsWithFullHealthAndTheStarCount) {
  stars = 12;
  MainModel::totalHeart = 2;
  MainModel::keyQuantity = 1;
  StartRun(3);
  EXPECT_EQ(hub.Take(), (Lines{"updateHealthEvent(1)", "loadMapEvent()", "initUIEvent(12)",
                               "updatePointEvent(12,null,0)", "levelLoadedEvent()", "updateHeartEvent(2,null)",
                               "updateTreasureKeyEvent(1,null,0)"}));
  EXPECT_EQ(MainModel::remainPoint, 12);
  EXPECT_EQ(MainModel::health, 100);
}

TEST_F(GameControllerTest, ALevelWithoutStarsIsABossLevelCountingFrom100) {
  stars = 0;
  StartRun(0);
  const Lines log = hub.Take();
  // Entries 0 and 1 are the health and load events, which come before the level reports ready.
  EXPECT_EQ(log.at(2), "initUIEvent(100)");
  EXPECT_EQ(log.at(3), "updatePointEvent(100,null,0)");
  // Activating the boss repeats the current points, still 100; the hit of 15 then leaves 85 and
  // passes its position and direction on.
  GameController::ActiveBoss(rh::Sprite(std::make_shared<rh::SpriteData>(rh::SpriteData{"avatars/boss-1"})), true);
  GameController::UpdatePoint(15, rh::Vec3{2, 3, 0}, -1);
  EXPECT_EQ(hub.Take(), (Lines{R"(activeBossEvent("avatars/boss-1",true))", "updatePointEvent(100,null,0)",
                               "updatePointEvent(85,[2,3,0],-1)"}));
}

// Health never goes below zero: the HUD bar and anything reading the health see an empty bar,
// not a negative one.
TEST_F(GameControllerTest, ADeadBallTakesNoFurtherDamageAndHealthStopsAtZero) {
  StartRun(0);
  hub.Take();
  // 30 - 20 leaves 10, sent as the fraction 0.1. The next hit would give -10, is held at 0 and
  // reports death. The third hit and the healing of 50 raise nothing, so a dead ball cannot be
  // healed this way.
  MainModel::health = 30;
  GameController::UpdateHealth(-20);
  GameController::UpdateHealth(-20);
  GameController::UpdateHealth(-20);
  GameController::UpdateHealth(+50);
  EXPECT_EQ(hub.Take(),
            (Lines{"updateHealthEvent(0.1)", "ballHurtEvent(false)", "updateHealthEvent(0)", "ballHurtEvent(true)"}));
  EXPECT_EQ(MainModel::health, 0);
}

TEST_F(GameControllerTest, WinningCreditsCoinsFiveToOneAndTheTreasureKeys) {
  stars = 3;
  MainModel::totalCoin = 200;
  MainModel::keyQuantity = 1;
  StartRun(4);
  MainModel::levelResult->realMapLevel = 4;  // as the level loader places it
  for (int i = 0; i < 7; ++i) GameController::UpdateCoin(1);
  GameController::UpdateKeyTreasure(1, rh::Vec3{1, 1, 0}, 1);
  GameController::UpdateKeyTreasure(1, std::nullopt, 0);
  EXPECT_EQ(MainModel::totalCoin, 200);  // nothing paid during the run
  MainModel::SaveMapLevel(4);            // the level loader records the win at the goal
  const Lines run = hub.Take();
  // the HUD counts the run's keys on top of the one held
  EXPECT_EQ(Lines(run.end() - 2, run.end()),
            (Lines{"updateTreasureKeyEvent(2,[1,1,0],1)", "updateTreasureKeyEvent(3,null,0)"}));
  GameController::CompleteLevel();

  ASSERT_TRUE(MainModel::levelResult);
  EXPECT_EQ(*MainModel::levelResult, (LevelResult{true, 5, 4, 200, 7, 0}));
  // 200 + 7 * 5 = 235, and the key held plus the two found make 3. Both totals are also written to
  // the preferences.
  EXPECT_EQ(MainModel::totalCoin, 235);
  EXPECT_EQ(MainModel::keyQuantity, 3);
  EXPECT_EQ(prefs->GetInt("user-coin"), 235);
  EXPECT_EQ(prefs->GetInt("key-quantity"), 3);
  // The journal is shared by the services, so it also fixes the order of the calls between them.
  EXPECT_EQ(journal, (Lines{"analytics {\"event\":\"COMPLETE_LEVEL_4\"}", "social event COMPLETE_LEVEL_4",
                            "analytics {\"event\":\"COMPLETE_LEVEL\",\"params\":{\"level\":4}}"}));
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Level");
  Frames(2);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
}

// The 7 coins and 2 keys gathered in the run are dropped: they reach the profile only through a
// win.
TEST_F(GameControllerTest, LosingKeepsTheProfileAsItWas) {
  stars = 3;
  MainModel::totalCoin = 200;
  MainModel::keyQuantity = 1;
  StartRun(4);
  GameController::UpdateCoin(7);
  GameController::UpdateKeyTreasure(2, std::nullopt, 0);
  GameController::FailLevel();
  EXPECT_EQ(*MainModel::levelResult, (LevelResult{false, 4, 0, 200, 0, 0}));
  EXPECT_EQ(MainModel::totalCoin, 200);
  EXPECT_EQ(MainModel::keyQuantity, 1);
  EXPECT_EQ(analytics->lines, Lines{R"({"event":"FAIL_LEVEL","params":{"level":4}})"});
  Frames(2);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
}

TEST_F(GameControllerTest, QuittingGoesHomeWithoutAResult) {
  StartRun(2);
  GameController::QuitLevel();
  // Starting the run had set a result, so quitting has to clear it.
  EXPECT_FALSE(MainModel::levelResult);
  Frames(2);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
  EXPECT_TRUE(analytics->lines.empty());
}

TEST_F(GameControllerTest, DeathWithAHeartAndASavePointRevivesThere) {
  stars = 5;
  MainModel::totalHeart = 2;
  StartRun(6);
  GameController::UpdatePoint(2, std::nullopt, 0);
  GameController::UpdateCoin(4);
  GameController::PickupKey("red");
  GameController::SavePoint(rh::Vec2{12.5f, 3});
  GameController::UpdateHealth(-100);
  hub.Take();
  // An unchanged build count later shows that the ball was revived in the running scene, not in a
  // reloaded one.
  const int buildsBefore = builds["Level"];
  GameController::RestartLevel();
  // The ball is stopped first, and health is full again before the ball is sent to the save point.
  EXPECT_EQ(hub.Take(), (Lines{"stopPlayerEvent()", "updateHeartEvent(1,null)", "updateHealthEvent(1)",
                               "loadSavePointEvent([12.5,3])"}));
  EXPECT_EQ(MainModel::totalHeart, 1);
  EXPECT_EQ(prefs->GetInt("user-heart"), 1);
  EXPECT_EQ(MainModel::health, 100);
  // the rest of the run stays
  EXPECT_EQ(MainModel::remainPoint, 3);
  EXPECT_EQ(MainModel::levelCoin, 4);
  EXPECT_TRUE(MainModel::HasKey("red"));
  EXPECT_EQ(analytics->lines, Lines{R"({"event":"REVIVE_LEVEL","params":{"level":6}})"});
  Frames(2);
  EXPECT_EQ(builds["Level"], buildsBefore);
}

// The heart is spent here too, but without a save point the scene is rebuilt and no revive is
// reported to analytics.
TEST_F(GameControllerTest, DeathWithAHeartButNoSavePointStartsTheLevelOver) {
  MainModel::totalHeart = 2;
  StartRun(6);
  GameController::UpdateHealth(-100);
  const int buildsBefore = builds["Level"];
  GameController::RestartLevel();
  EXPECT_EQ(MainModel::totalHeart, 1);
  EXPECT_TRUE(analytics->lines.empty());
  Frames(1);
  EXPECT_EQ(builds["Level"], buildsBefore + 1);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Level");
}

TEST_F(GameControllerTest, DeathWithoutHeartsOffersTheReviveCountdown) {
  StartRun(1);
  GameController::SavePoint(rh::Vec2{1, 1});
  // More damage than the full 100, so health ends at 0, not -20.
  GameController::UpdateHealth(-120);
  hub.Take();
  const int buildsBefore = builds["Level"];
  GameController::RestartLevel();
  EXPECT_EQ(hub.Take(), (Lines{"stopPlayerEvent()", "reviveEvent(10)"}));
  EXPECT_EQ(MainModel::totalHeart, 0);
  EXPECT_EQ(MainModel::health, 0);
  Frames(2);
  EXPECT_EQ(builds["Level"], buildsBefore);
  // the advert's revive then brings the ball back at the save point
  GameController::Rivive();
  // This revive raises no heart event: it costs none, unlike the one made with a heart in hand.
  EXPECT_EQ(hub.Take(), (Lines{"updateHealthEvent(1)", "loadSavePointEvent([1,1])"}));
}

// The first and last activations raise nothing, as red is not yet held and then already removed.
// The count goes 1, 2 and, after the removal, back to 1.
TEST_F(GameControllerTest, DoorKeysAreCountedAndOnlyHeldKeysActivate) {
  StartRun(0);
  hub.Take();
  GameController::ActiveKey("red", rh::Vec2{4, 2});
  GameController::PickupKey("red");
  GameController::PickupKey("blue");
  GameController::ActiveKey("red", rh::Vec2{4, 2});
  GameController::RemoveKey("red");
  GameController::ActiveKey("red", rh::Vec2{4, 2});
  EXPECT_EQ(hub.Take(), (Lines{"keyPickupEvent(1)", "keyPickupEvent(2)", R"(keyActiveEvent("red",[4,2]))",
                               "keyPickupEvent(1)"}));
}

TEST_F(GameControllerTest, FinishStopsTheBallAtTheGoal) {
  StartRun(0);
  hub.Take();
  // The goal's depth of 7 is dropped: the event carries only the 2D position.
  GameController::Finish(rh::Vec3{30, 2.5f, 7});
  EXPECT_EQ(hub.Take(), (Lines{"finishEvent([30,2.5])", "stopPlayerEvent()"}));
}

TEST_F(GameControllerTest, RePlayReloadsTheLevelScene) {
  StartRun(0);
  const int buildsBefore = builds["Level"];
  GameController::RePlay();
  Frames(1);
  EXPECT_EQ(builds["Level"], buildsBefore + 1);
}

TEST_F(GameControllerTest, PassThroughCommandsRaiseExactlyTheirEvent) {
  StartRun(0);
  hub.Take();
  // The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    void (*command)();
    const char* line;
  } cases[] = {
      {[] { GameController::Ready(); }, "readyEvent()"},
      {[] { GameController::ReadyPlay(); }, "readyPlayEvent()"},
      {[] { GameController::UpdateTarget(TargetType::Ball); }, "updateTargetEvent(1)"},
      {[] { GameController::UpdateTargetYCamera(-1.25f); }, "updateTargetYCameraEvent(-1.25)"},
      {[] { GameController::DoTrigger("gate-1", true); }, R"(triggerEvent("gate-1",true))"},
      {[] { GameController::StopPlayer(); }, "stopPlayerEvent()"},
      {[] { GameController::ResumePlayer(); }, "resumePlayerEvent()"},
      {[] { GameController::ZoomCamera(1.5f, 0.5f); }, "zoomCameraEvent(1.5,0.5)"},
      {[] { GameController::ShakeCamera(); }, "shakeCameraEvent()"},
      {[] { GameController::ActiveMagnet(); }, "activeMagnetEvent()"},
      {[] { GameController::ActiveCoin(false); }, "activeCoinEvent(false)"},
      {[] { GameController::ActiveBoostItem(BoostDamageItem{300, 2, true}); },
       R"(activeBoostItemEvent({"kind":"damage","price":300,"ratio":2,"active":true}))"},
      {[] { GameController::UseBoostItem(BoostHealthItem{200, 3, false}); },
       R"(useBoostItemEvent({"kind":"health","price":200,"ratio":3,"active":false}))"},
      {[] { GameController::BoostItem(); }, "boostItemEvent()"},
      {[] { GameController::ShowSkipLevel(true); }, "showSkipLevelEvent(true)"},
  };
  // All cases share one run, and each compares the whole log, so a command that raises a second
  // event fails its own case.
  for (const auto& c : cases) {
    c.command();
    EXPECT_EQ(hub.Take(), Lines{c.line});
  }
}

}  // namespace
