// The pause, revive and boost panels of the shipped level scene, driven through their
// buttons, with a scripted advert network behind the advert facade.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MainController.h"
#include "platform/app/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdMediationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/SkeletonGraphic.h"
#include "play/LevelSceneTest.h"
#include "play/PanelBoostItems.h"
#include "services/AdsManager.h"
#include "services/AdsTestSupport.h"

namespace {

// Puts a scripted SDK behind the adverts, so a test decides when a video is watched or missing,
// then compares what the panels show with MainModel, the preferences, the analytics lines and the
// timeline of hub events. Play() must come before any use of the scene, since it makes the levels,
// the managers and the HUD. Later rounds of a table call OpenShippedLevel() alone; hud, null until
// the first opening, tells the two apart. Preferences and recorded lists carry over between
// rounds, so the tables set or clear what they compare.
class PanelsTest : public playtest::LevelSceneTest {
 protected:
  // The scripted SDK is in place before Play() creates the AdsManager.
  void SetUp() override {
    LevelSceneTest::SetUp();
    sdk = adstest::StartScriptedAds();
  }
  // The game goes down first, while the object behind sdk still exists; the other order would
  // leave scene objects with an SDK already taken away.
  void TearDown() override {
    LevelSceneTest::TearDown();
    adstest::EndScriptedAds();
  }
  // Opens map level "1" unless told otherwise; another name becomes the whole sort order, set
  // before the scene opens so that the profile's map level lands on it. The name must be one of
  // the two installed here. Call it once per test, because it also creates the sound and advert
  // managers.
  void Play(const std::string& level = "1") {
    if (level != "1") MainModel::mapSortOrder = {level};
    InstallLevels({{"1", playtest::BallLevel("level-1", 3)}, {"boss1", playtest::BallLevel("level-boss1", 0)}});
    rh::GameObject::Create("ads-manager")->AddComponent<AdsManager>();
    OpenShippedLevel();
  }
  // Searches for the event name with its quotes, so a longer name containing it does not match.
  // Stays true once the event is logged, until the lines are cleared.
  bool Lost() const {
    return std::any_of(analytics->lines.begin(), analytics->lines.end(),
                       [](const std::string& l) { return l.find("\"FAIL_LEVEL\"") != std::string::npos; });
  }
  // Reads the flag even when the button is hidden. The path must lead to a Button, as the result
  // is used without a null test.
  static bool Interactable(const std::string& path) { return Get<rh::Button>(path)->interactable; }
  // Back (Escape, the phone's back button) or pause (P): one press, seen as a fresh one.
  static void PressKey(rh::Key k) {
    rh::Input::NewFrame();
    rh::Input::SetKey(k, true);
    Frames(1);
    // The release gets a frame of its own; with the key still down, the next call for the same key
    // would bring no new press.
    rh::Input::NewFrame();
    rh::Input::SetKey(k, false);
    Frames(1);
  }

  // Borrowed: AdMediation owns the object, which is replaced in TearDown.
  adstest::ScriptedAds* sdk = nullptr;
};

constexpr const char* kRevive = "HUD/panel-revive";
constexpr const char* kCountdown = "HUD/panel-revive/panel/text-time";

TEST_F(PanelsTest, TheReviveCountdownRunsFromTenAndLosesTheLevelAtZero) {
  Play();
  GameController::RestartLevel();  // dead, and no heart to spend
  const double opened = rh::Time::time();
  EXPECT_TRUE(Shown(kRevive));
  EXPECT_EQ(TextOf(kCountdown), "(10)");
  // The label rounds the time left up: after 537 frames (8.95 s) 1.05 s remain and it reads 2, and
  // six frames later 0.95 s remain and it reads 1.
  Seconds(8.95);
  EXPECT_EQ(TextOf(kCountdown), "(2)");
  Seconds(0.1);
  EXPECT_EQ(TextOf(kCountdown), "(1)");
  EXPECT_FALSE(Lost());
  // Steps frame by frame, so the moment of losing is known to about a frame, which the tolerance
  // of 1.5 frames below allows for.
  Until([&] { return Lost(); }, 2);
  EXPECT_NEAR(rh::Time::time() - opened, 10.0, 1.5 / 60);
  EXPECT_FALSE(MainModel::levelResult->isComplete);
  Frames(3);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
}

TEST_F(PanelsTest, AReviveWithoutAnAdvertFreezesTheCountdownUntilTheCloseButton) {
  Play();
  sdk->available = false;
  GameController::RestartLevel();
  Seconds(3);
  Click("HUD/panel-revive/panel/button-revive");
  EXPECT_TRUE(Shown("HUD/no-video")) << "the player is told";
  const std::string frozen = TextOf(kCountdown);
  EXPECT_EQ(frozen, "(7)");
  // Longer than the 7 s left, so a countdown still running would have lost the level by now.
  Seconds(15);
  EXPECT_EQ(TextOf(kCountdown), frozen);
  EXPECT_TRUE(Shown(kRevive));
  EXPECT_FALSE(Lost());

  Click("HUD/panel-revive/panel/button-close");
  EXPECT_TRUE(Lost()) << "closing gives the level up at once";
  // The loss is logged within the click, but the scene changes only as frames run.
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Level");
  Frames(3);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
}

TEST_F(PanelsTest, AWatchedReviveAdvertBringsTheBallBackAndClosesThePanel) {
  Play();
  // Away from the ball's start at x = 0, so that ending near 4 proves the move to the save point.
  MainModel::savePoint = rh::Vec2{4, 0.5f};
  GameController::RestartLevel();
  Seconds(2);
  Click("HUD/panel-revive/panel/button-revive");
  EXPECT_EQ(sdk->Count("show"), 1);
  Seconds(1);  // watching
  sdk->Watched();
  EXPECT_FALSE(Shown(kRevive));
  EXPECT_EQ(MainModel::health, 100);
  // Outlasts a full countdown of 10 s, which shows that the advert ended it and did not merely
  // hide the panel.
  Seconds(12);
  EXPECT_FALSE(Lost());
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Level");
  rh::GameObject* ball = rh::SceneManager::ActiveScene()->FindWithTag("Player");
  EXPECT_NEAR(ball->transform()->position().x, 4, 0.5f) << "back at the save point";
}

TEST_F(PanelsTest, TheRevivePanelShowsTheBallInTheSkinItPlaysIn) {
  struct Case {
    int atStart, triedInTheLevel;  // 0: none tried
    std::string shown;
  } cases[] = {{6, 0, "6"}, {6, 11, "11"}};
  for (const Case& c : cases) {
    MainModel::currentSkin = c.atStart;
    // The levels and managers are installed by the first round alone; the second just opens the
    // scene again.
    if (!hud) Play();
    else OpenShippedLevel();
    if (c.triedInTheLevel) MainController::TrySkin(c.triedInTheLevel);
    GameController::RestartLevel();  // dead, and no heart to spend
    ASSERT_TRUE(Shown(kRevive));
    Frames(1);  // it starts
    rh::SkeletonGraphic* ball = Get<rh::SkeletonGraphic>("HUD/panel-revive/panel/ball");
    ASSERT_NE(ball, nullptr);
    // Compared by attachments, because the skin worn is a copy that does not carry the rig's name
    // for it.
    EXPECT_EQ(playtest::WornSkin(ball->skeleton()), c.shown) << c.atStart << " " << c.triedInTheLevel;
  }
}

TEST_F(PanelsTest, BothSkipButtonsAskForTheSkipAdvertWhichSkipsTheLevel) {
  struct Case {
    const char* button;
    const char* opener;  // clicked first, or null
    bool reports;        // the skip goes to analytics after the advert
  } cases[] = {
      {"HUD/button-skip-level", nullptr, true},
      {"HUD/panel-pause/panel/button-skip-level", "HUD/buttons/button-pause", false},
  };
  for (const Case& c : cases) {
    // Set again in each round, because the skip in the round before moved the level on to 1.
    prefs->SetInt("map-level", -1);  // playing map level 0
    if (!hud) Play();
    else OpenShippedLevel();
    if (c.opener) Click(c.opener);
    // Cleared after the opener, so that just the lines from the skip click onwards count.
    analytics->lines.clear();
    Click(c.button);
    EXPECT_EQ(AdsManager::Instance->m_currentAds, "ads-skip-level") << c.button;
    EXPECT_EQ(sdk->Count("show"), 1) << c.button;
    EXPECT_EQ(MainModel::GetMapLevel(), 0) << c.button << ": nothing before the advert is watched";
    sdk->Watched();
    EXPECT_EQ(MainModel::GetMapLevel(), 1) << c.button;
    const bool reported = std::any_of(analytics->lines.begin(), analytics->lines.end(), [](const std::string& l) {
      return l.find("\"SKIP_LEVEL\"") != std::string::npos;
    });
    EXPECT_EQ(reported, c.reports) << c.button;
    // Empties the recorded calls; without it the next round would count two shows.
    sdk->Take();
  }
}

TEST_F(PanelsTest, BoostsAreBoughtWhileTheCoinsLast) {
  constexpr const char* kDamageBuy = "HUD/panel-boost/panel/item-damage/button-buy";
  constexpr const char* kHealthBuy = "HUD/panel-boost/panel/item-health/button-buy";
  // Damage costs 100 and health 80. From 150 coins, damage leaves 50, too few for health; from 90,
  // health leaves 10, too few for damage. In both rounds the other boost is still on offer, so the
  // panel stays open even though the coins no longer reach. With health not offered, buying damage
  // leaves nothing to choose and the panel closes.
  struct Case {
    const char* what;
    int coins;
    bool healthOffered;
    const char* buy;  // the button clicked
    int coinsAfter;
    // Just the flag of the boost not bought is compared, since the bought one's button is gone.
    bool damageBuyAfter, healthBuyAfter;  // interactable afterwards (when still shown)
    bool closes;                          // the panel closes 0.5 s later
  } cases[] = {
      {"damage with 150", 150, true, kDamageBuy, 50, true, false, false},
      {"health with 90", 90, true, kHealthBuy, 10, false, true, false},
      {"the only boost", 150, false, kDamageBuy, 50, true, false, true},
  };
  for (const Case& c : cases) {
    MainModel::totalCoin = c.coins;
    if (!hud) Play("boss1");
    else OpenShippedLevel();
    GameController::ActiveBoss(rh::Sprite(), true);
    GameController::ActiveBoostItem(BoostDamageItem{100, 2, true});
    GameController::ActiveBoostItem(BoostHealthItem{80, 3, c.healthOffered});
    ASSERT_TRUE(Shown("HUD/panel-boost")) << c.what;
    EXPECT_EQ(TextOf("HUD/panel-boost/panel/item-damage/title"), "X2 DAMAGE");
    EXPECT_EQ(TextOf(std::string(kDamageBuy) + "/text"), "100");
    EXPECT_EQ(Shown("HUD/panel-boost/panel/item-health"), c.healthOffered) << c.what;
    EXPECT_EQ(TextOf("HUD/panel-boost/panel/item-health/title"), "X3 HEALTH");
    EXPECT_EQ(Interactable(kDamageBuy), c.coins >= 100) << c.what;
    EXPECT_EQ(Interactable(kHealthBuy), c.coins >= 80) << c.what;

    // Drops what opening the level and the panel recorded, so the purchase must be the single
    // entry.
    timeline.entries.clear();
    Click(c.buy);
    EXPECT_EQ(MainModel::totalCoin, c.coinsAfter) << c.what;
    EXPECT_EQ(timeline.Count("boostItemEvent"), 0) << c.what;
    ASSERT_EQ(timeline.entries.size(), 1u) << c.what;
    // Compares pointers, not text: the table has to hold these same constants, not literals of its
    // own.
    const bool damage = c.buy == kDamageBuy;
    EXPECT_NE(timeline.entries[0].second.find(damage ? "\"damage\"" : "\"health\""), std::string::npos) << c.what;
    const std::string bought = damage ? "HUD/panel-boost/panel/item-damage" : "HUD/panel-boost/panel/item-health";
    EXPECT_FALSE(Shown(bought + "/button-buy")) << c.what;
    EXPECT_FALSE(Shown(bought + "/button-get")) << c.what;
    if (damage) EXPECT_EQ(Interactable(kHealthBuy), c.healthBuyAfter) << c.what;
    else EXPECT_EQ(Interactable(kDamageBuy), c.damageBuyAfter) << c.what;

    // The two waits put the closing between 27 frames (0.45 s) and 33 frames (0.55 s) after the
    // purchase. The event that the panel is done comes with the closing, not with the purchase.
    Seconds(0.45);
    EXPECT_TRUE(Shown("HUD/panel-boost")) << c.what;
    Seconds(0.1);
    EXPECT_EQ(Shown("HUD/panel-boost"), !c.closes) << c.what;
    EXPECT_EQ(timeline.Count("boostItemEvent"), c.closes ? 1 : 0) << c.what;
  }
}

TEST_F(PanelsTest, ABoostCannotBeBoughtWithTooFewCoinsEvenWhenAsked) {
  MainModel::totalCoin = 90;
  Play("boss1");
  GameController::ActiveBoss(rh::Sprite(), true);
  GameController::ActiveBoostItem(BoostDamageItem{100, 2, true});
  GameController::ActiveBoostItem(BoostHealthItem{80, 3, true});
  timeline.entries.clear();
  // Calls the handler directly, past the button that 90 coins leave disabled, so the handler's own
  // price test has to refuse.
  Get<PanelBoostItems>("HUD/panel-boost")->BuyItemDamageOnclick();
  EXPECT_EQ(MainModel::totalCoin, 90);
  EXPECT_TRUE(timeline.entries.empty());
  EXPECT_TRUE(Shown("HUD/panel-boost/panel/item-damage/button-buy"));
}

TEST_F(PanelsTest, ClosingTheBoostPanelStartsTheFightOnce) {
  MainModel::totalCoin = 500;
  Play("boss1");
  GameController::ActiveBoss(rh::Sprite(), true);
  GameController::ActiveBoostItem(BoostDamageItem{100, 2, true});
  GameController::ActiveBoostItem(BoostHealthItem{80, 3, false});
  timeline.entries.clear();
  Click("HUD/panel-boost/panel/item-damage/button-buy");  // the last one: closing in 0.5 s
  Seconds(0.2);
  Click("HUD/panel-boost/panel/button-close");
  EXPECT_FALSE(Shown("HUD/panel-boost"));
  // Runs to 1.2 s after the purchase, well past the delayed closing at 0.5 s, which must not raise
  // the event a second time.
  Seconds(1);
  EXPECT_EQ(timeline.Count("boostItemEvent"), 1);
}

TEST_F(PanelsTest, ABoostForAnAdvertIsGrantedByTheAdvert) {
  MainModel::totalCoin = 0;
  Play("boss1");
  GameController::ActiveBoss(rh::Sprite(), true);
  GameController::ActiveBoostItem(BoostDamageItem{100, 2, true});
  GameController::ActiveBoostItem(BoostHealthItem{80, 3, true});
  timeline.entries.clear();
  // With no coins the advert is the one way to this boost; the grant must neither need nor change
  // the coins.
  Click("HUD/panel-boost/panel/item-health/button-get");
  EXPECT_TRUE(timeline.entries.empty()) << "nothing before the advert is watched";
  sdk->Watched();
  ASSERT_EQ(timeline.entries.size(), 1u);
  EXPECT_NE(timeline.entries[0].second.find("\"health\""), std::string::npos);
  EXPECT_FALSE(Shown("HUD/panel-boost/panel/item-health/button-get"));
  EXPECT_EQ(MainModel::totalCoin, 0);
}

TEST_F(PanelsTest, ThePauseMusicSwitchShowsAndStoresThePlayersChoice) {
  // Stored before Play(), which creates the SoundManager.
  prefs->SetInt("music-setting", 0);  // chosen in an earlier session
  Play();
  Click("HUD/buttons/button-pause");
  Frames(1);  // it starts
  ASSERT_TRUE(Shown("HUD/panel-pause"));
  EXPECT_FALSE(Get<rh::Toggle>("HUD/panel-pause/panel/toggle-music")->isOn());
  EXPECT_TRUE(Get<rh::Toggle>("HUD/panel-pause/panel/toggle-sound")->isOn());

  // Two clicks, on and off again, so the stored value ends at 0 for the later session below.
  Click("HUD/panel-pause/panel/toggle-music");
  EXPECT_TRUE(SoundManager::IsMusicOn());
  EXPECT_EQ(prefs->GetInt("music-setting"), 1);
  Click("HUD/panel-pause/panel/toggle-music");
  EXPECT_FALSE(SoundManager::IsMusicOn());
  EXPECT_EQ(prefs->GetInt("music-setting"), 0);
  EXPECT_EQ(prefs->GetInt("sound-setting"), 1);

  // A later session starts with the music off.
  rh::Engine::Get().Reset();
  // The preferences outlive the engine reset, so the new manager has to take its state from them.
  GameTest::Open("Loading");
  rh::GameObject::Create("sound-manager")->AddComponent<SoundManager>();
  EXPECT_FALSE(SoundManager::IsMusicOn());
  EXPECT_TRUE(SoundManager::IsSoundOn());
}

TEST_F(PanelsTest, ThePauseButtonsCloseRestartAndQuit) {
  Play();
  struct Case {
    const char* button;
    const char* scene;
    bool panelShown;
  } cases[] = {
      {"button-close", "Level", false},
      {"button-restart", "Level", false},
      {"button-home", "Home", false},
  };
  for (const Case& c : cases) {
    // Going home leaves the level, so a row placed after it needs the scene opened again.
    if (rh::SceneManager::ActiveSceneName() != "Level") OpenShippedLevel();
    Click("HUD/buttons/button-pause");
    const int before = builds["Level"];
    Click(std::string("HUD/panel-pause/panel/") + c.button);
    Frames(3);
    EXPECT_EQ(rh::SceneManager::ActiveSceneName(), c.scene) << c.button;
    if (std::string(c.scene) == "Level") {
      // The comparison adds 1 for the restart row: a restart builds the scene once more, while
      // closing the panel must not build it.
      EXPECT_EQ(builds["Level"], before + (std::string(c.button) == "button-restart")) << c.button;
      EXPECT_EQ(Shown("HUD/panel-pause"), c.panelShown) << c.button;
    } else {
      EXPECT_FALSE(MainModel::levelResult) << "home without a result";
    }
  }
}

TEST_F(PanelsTest, BackAndPauseKeysOpenThePausePanelAndCloseItAgain) {
  Play();
  PressKey(rh::Key::Escape);
  EXPECT_FALSE(Shown("HUD/panel-pause")) << "not before the level has opened";
  // The keys are ignored until the HUD is ready, so the loop below has to wait for it.
  Until([&] { return hud->m_ready; }, 5);
  for (rh::Key k : {rh::Key::Escape, rh::Key::Pause}) {
    SCOPED_TRACE(k == rh::Key::Escape ? "back" : "pause");
    PressKey(k);
    EXPECT_TRUE(Shown("HUD/panel-pause"));
    const double before = rh::Time::time();
    Seconds(0.5);
    EXPECT_GT(rh::Time::time(), before) << "the level runs on behind it";
    PressKey(k);
    EXPECT_FALSE(Shown("HUD/panel-pause"));
  }
  // The revive offer keeps the keys: no pause panel over it.
  GameController::RestartLevel();
  ASSERT_TRUE(Shown(kRevive));
  PressKey(rh::Key::Escape);
  EXPECT_FALSE(Shown("HUD/panel-pause"));
}

TEST_F(PanelsTest, LosingFocusInALevelShowsThePausePanelForTheReturn) {
  Play();
  Until([&] { return hud->m_ready; }, 5);
  rh::Engine::Get().SendApplicationPause(true);
  EXPECT_TRUE(Shown("HUD/panel-pause"));
  rh::Engine::Get().SendApplicationPause(false);
  Frames(1);
  EXPECT_TRUE(Shown("HUD/panel-pause")) << "waiting for the player who comes back";
  Click("HUD/panel-pause/panel/button-close");
  // The revive panel is now open, and an app pause must leave it alone on top.
  GameController::RestartLevel();  // over the revive offer it shows nothing more
  rh::Engine::Get().SendApplicationPause(true);
  rh::Engine::Get().SendApplicationPause(false);
  EXPECT_FALSE(Shown("HUD/panel-pause"));
  EXPECT_TRUE(Shown(kRevive));
}

}  // namespace
