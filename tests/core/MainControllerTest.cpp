/*
 * Checks that each hub command changes the profile, saves it and raises its events as expected.
 * The hub recorder turns events into text lines, and Take hands over the lines since the last call
 * and clears them, so every expectation covers just the commands before it. The preferences and
 * analytics doubles from GameTest show what was stored and tracked. Scene switches need frames to
 * pass, so those tests call Frames before looking at the active scene.
 */
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "core/MainController.h"

namespace {

using Lines = std::vector<std::string>;

class MainControllerTest : public test::GameTest {
 protected:
  // The profile is loaded before the recorder starts watching, so the log begins with the commands
  // of the test itself.
  void SetUp() override {
    GameTest::SetUp();
    MainModel::LoadConfig("{}");
    hub.WatchMainController();
  }
};

TEST_F(MainControllerTest, BuyCoinSkinNeedsTheWholePrice) {
  // One coin short of the price: the command must leave no trace in events, profile, analytics or
  // saves. With exactly 300 it succeeds and leaves 0, so the comparison includes the price itself.
  MainModel::totalCoin = 299;
  MainController::BuyCoinSkin(300, 5);
  EXPECT_TRUE(hub.log.empty());
  EXPECT_EQ(MainModel::totalCoin, 299);
  EXPECT_EQ(MainModel::unlockSkins, std::vector<int>{1});
  EXPECT_TRUE(analytics->lines.empty());
  EXPECT_EQ(prefs->saveCount, 0);

  MainModel::totalCoin = 300;
  MainController::BuyCoinSkin(300, 5);
  // The coin event carries the new total, not the price paid.
  EXPECT_EQ(hub.Take(), (Lines{"updateCoinEvent(0)", "updateStoreSkinEvent(5)"}));
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_EQ(MainModel::unlockSkins, (std::vector<int>{1, 5}));
  EXPECT_EQ(MainModel::currentSkin, 1);  // owned, not worn
  EXPECT_EQ(prefs->GetString("unlock-skins"), "1,5");
  EXPECT_EQ(prefs->GetInt("user-coin"), 0);
  EXPECT_EQ(analytics->lines, Lines{R"({"event":"UNLOCK_SKIN","params":{"skin":5}})"});
}

TEST_F(MainControllerTest, SelectingASkinAnnouncesItAndSavesIt) {
  MainController::SelectSkin(5);
  // The change event carries the old skin and then the new one, and the starting skin is 1.
  EXPECT_EQ(hub.Take(), (Lines{"changeSkinEvent(1,5)", "updateStoreSkinEvent(5)"}));
  EXPECT_EQ(MainModel::currentSkin, 5);
  // saved at once, so a killed app keeps the choice
  EXPECT_EQ(prefs->GetInt("current-skin"), 5);

  // Trying a skin raises the same events as choosing one; the difference seen here is the tracked
  // advert.
  MainController::TrySkin(9);
  EXPECT_EQ(hub.Take(), (Lines{"changeSkinEvent(5,9)", "updateStoreSkinEvent(9)"}));
  EXPECT_EQ(analytics->lines, Lines{R"({"event":"WATCH_AD_TRY_SKIN","params":{"skin":9}})"});
}

TEST_F(MainControllerTest, DoubleLevelRewardCreditsTheRunsCoinsTwiceAndShowsThemOnce) {
  MainModel::totalCoin = 100;
  // The fields are completion, map level, real map level, old coins, coins and hearts. The run
  // earned 12, so the total goes from 100 to 100 + 2 * 12 = 124, while the event carries the plain
  // 12.
  MainModel::levelResult = LevelResult{true, 4, 3, 40, 12, 0};
  MainController::X2LevelReward();
  EXPECT_EQ(MainModel::totalCoin, 124);
  EXPECT_EQ(prefs->GetInt("user-coin"), 124);
  EXPECT_EQ(hub.Take(), (Lines{"bonusCoinEvent(12)", "resetUiEvent()"}));
}

TEST_F(MainControllerTest, BalanceCommandsSaveThenAnnounceTheNewTotals) {
  // Coins go 40 - 25 = 15 and then 15 + 500 = 515. Hearts start at 0 and go 2, 1, 2.
  MainModel::totalCoin = 40;
  MainController::UpdateCoin(-25);
  MainController::UpdateHeart(2, rh::Vec3{1.5f, -2, 0});
  MainController::UpdateHeart(-1, std::nullopt);
  MainController::BonusCoin(500);
  MainController::BonusHeart(1);
  MainController::UpdateKeyTreasure(3);
  MainController::UpdateSpin(2);
  // The update events carry the new total, but the bonus events carry the amount added: 500 and 1,
  // not 515 and 2.
  EXPECT_EQ(hub.Take(), (Lines{"updateCoinEvent(15)", "updateHeartEvent(2,[1.5,-2,0])", "updateHeartEvent(1,null)",
                               "bonusCoinEvent(500)", "bonusHeartEvent(1)", "updateKeyTreasureEvent()",
                               "updateSpinCountEvent()"}));
  EXPECT_EQ(prefs->GetInt("user-coin"), 515);
  EXPECT_EQ(prefs->GetInt("user-heart"), 2);
  EXPECT_EQ(prefs->GetInt("key-quantity"), 3);
  EXPECT_EQ(prefs->GetInt("spin-quantity"), 2);  // a granted spin survives a killed app
  // One save for each of the seven commands; none of them leaves its change waiting for a later
  // one.
  EXPECT_EQ(prefs->saveCount, 7);
}

TEST_F(MainControllerTest, OnlyTheStorePopupCarriesTheCatalogue) {
  // The popups appear in the log by number, Store as 0 and Treasure as 5. The catalogue's quotes
  // are escaped because the log shows it as a string.
  MainModel::storeConfig = R"({"premium_skins":[{"skin":2}]})";
  MainController::OpenPopup(PopupType::Store);
  MainController::OpenPopup(PopupType::Treasure);
  MainController::ClosePopup(PopupType::Treasure);
  EXPECT_EQ(hub.Take(), (Lines{R"(openPopupEvent(0,"{\"premium_skins\":[{\"skin\":2}]}"))", "openPopupEvent(5,null)",
                               "closePopupEvent(5)"}));
}

TEST_F(MainControllerTest, UpdateUIRefreshesTheHomeScreenInOrder) {
  MainModel::storeConfig = R"({"premium_skins":[{"skin":2},{"skin":3}]})";
  // Skin 2 is owned, which leaves 3 as the one premium skin that can be offered. That makes the
  // random choice at the end of UpdateUI predictable.
  MainModel::unlockSkins = {1, 2};
  MainModel::currentSkin = 2;
  MainModel::totalHeart = 4;
  MainModel::levelResult = LevelResult{true, 5, 4, 100, 7, 0};
  MainController::UpdateUI();
  // The first event gives 0 as the old skin, although skin 2 is worn: this is a refresh, not a
  // change from another skin.
  EXPECT_EQ(hub.Take(),
            (Lines{"changeSkinEvent(0,2)",
                   R"(updateLevelResultEvent({"isComplete":true,"mapLevel":5,"realMapLevel":4,"oldCoin":100,"coin":7,"heart":0}))",
                   "updateHeartEvent(4,null)", "updateSpinCountEvent()", "updateKeyTreasureEvent()",
                   "trySkinUIEvent(3)"}));

  MainModel::levelResult.reset();  // after a quit: no result
  MainModel::storeConfig = "{}";
  MainController::UpdateUI();
  // Take empties the log, so the lines are kept in a variable to be looked at twice.
  const Lines again = hub.Take();
  EXPECT_EQ(again.at(1), "updateLevelResultEvent(null)");
  EXPECT_EQ(again.back(), "trySkinUIEvent(1)");  // no premium skin at all: the starting skin
}

// Each row pairs a command with the single line it may raise. Comparing the whole log also catches
// an extra event.
TEST_F(MainControllerTest, PlainCommandsRaiseExactlyTheirEvent) {
  struct Case {
    void (*command)();
    const char* line;
  } cases[] = {
      {[] { MainController::ShowMainUI(); }, "showMainUIEvent()"},
      {[] { MainController::TrySkinUI(6); }, "trySkinUIEvent(6)"},
      {[] { MainController::ClaimX2DailyReward(); }, "claimX2DailyRewardEvent()"},
      {[] { MainController::CheckAndShowDailyReward(); }, "showDailyRewardEvent()"},
      {[] { MainController::ShowNoVideoReward(); }, "noVideoRewardEvent()"},
      {[] { MainController::ActiveLoading(true); }, "activeLoadingEvent(true)"},
      {[] { MainController::DoLuckySpin(); }, "doLuckySpinRequestEvent()"},
      {[] { MainController::EditTheme(false); }, "editThemeEvent(false)"},
      {[] { MainController::UnlockTheme(); }, "unlockThemeEvent()"},
  };
  for (const auto& c : cases) {
    c.command();
    EXPECT_EQ(hub.Take(), Lines{c.line});
  }
  // Checked once after the loop: none of the commands in the table may save the profile.
  EXPECT_EQ(prefs->saveCount, 0);
}

TEST_F(MainControllerTest, SkipLevelMarksTheLevelDoneAndOpensTheNextOne) {
  CreateAssetManager();
  Open("Home");
  // The key holds the last completed level, and the level being played is one higher: 6 stored
  // means level 7, and 7 stored after the skip means level 8.
  prefs->SetInt("map-level", 6);  // at map level 7
  MainController::SkipLevel();
  EXPECT_EQ(prefs->GetInt("map-level"), 7);
  // The command itself must not switch scenes; the old one is still active when it returns.
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
  Frames(2);  // one frame later the switch is asked for, and happens at the end of it
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Level");
  EXPECT_EQ(MainModel::GetMapLevel(), 8);
}

TEST_F(MainControllerTest, ConfigLoadedSendsAnUnloadedGameToTheLoadingScene) {
  Open("Home");
  // With the configuration loaded the call answers true and requests no scene, which the extra
  // frame confirms.
  EXPECT_TRUE(MainController::ConfigLoaded());
  Frames(1);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");

  MainModel::configLoaded = false;
  EXPECT_FALSE(MainController::ConfigLoaded());
  Frames(1);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Loading");
}

// A home-screen object that follows the hub conventions.
class CoinLabel : public rh::Component {
 public:
  RH_COMPONENT_TYPE(CoinLabel)
  void Awake() override { MainController::updateCoinEvent.Attach(this, &CoinLabel::OnUpdateCoin); }
  // Attach and Detach must name the same object and method. Without this the event would keep a
  // handler for a destroyed component.
  void OnDestroy() override { MainController::updateCoinEvent.Detach(this, &CoinLabel::OnUpdateCoin); }
  void OnUpdateCoin(int coin) { shown = coin; }
  int shown = -1;
};

TEST_F(MainControllerTest, AfterTheHomeSceneIsReplacedItsHandlersAreGone) {
  Open("Home");
  auto* label = rh::GameObject::Create("coins")->AddComponent<CoinLabel>();
  MainController::UpdateCoin(5);
  EXPECT_EQ(label->shown, 5);
  // The recorder listens to this event as well, so the test compares with the count taken here
  // rather than with zero.
  const size_t withLabel = MainController::updateCoinEvent.HandlerCount();
  // The switch destroys the label, so its pointer must not be read after this line.
  Open("Level");
  EXPECT_EQ(MainController::updateCoinEvent.HandlerCount(), withLabel - 1);
  MainController::UpdateCoin(5);  // nothing left to reach
  // The recorder belongs to the test and not to the scene, so it still hears the second change.
  EXPECT_EQ(hub.Take(), (Lines{"updateCoinEvent(5)", "updateCoinEvent(10)"}));
}

}  // namespace
