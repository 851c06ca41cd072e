// The home screen in the headless engine: the first visit, the result of a won or lost
// level, the coin shower and counter, the bonus notices, the no-video notice, Play and the
// buttons.
#include <algorithm>
#include <functional>

#include "core/GameUtils.h"
#include "home/HomeTestSupport.h"
#include "platform/render/IrisMask.h"
#include "platform/services/AdMediationService.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Slider.h"
#include "services/AdsManager.h"
#include "services/AdsTestSupport.h"

namespace hometest {
namespace {

// Runs the home screen frame by frame and checks what it shows, plays, pays out and saves. A case
// fills the MainModel fields and preferences before BuildHome wherever the screen must start from
// them, then presses handlers on scene or raises events through MainController, and lets time pass
// with Seconds or Frames. Timed behaviour is pinned by looking once just before and once just
// after the expected moment. MainModel, the preferences and the AdsManager switches are shared, so
// cases that build several screens destroy the old one and run a frame before the next.
class MainSceneTest : public HomeTest {
 protected:
  // The profile after a won level: the run's coins credited five to one, "map-level" saved.
  void WonLevel(int playedMapLevel, int coin, int oldCoin = 100) {
    // The total already includes the reward while the result still carries the old balance, which
    // lets the counter start low and climb. WonLevel(5, 12) saves level 5, sets the total to 100 +
    // 12 * 5 = 160 and passes on 100 and 12.
    MainModel::SaveMapLevel(playedMapLevel);
    MainModel::totalCoin = oldCoin + coin * 5;
    MainModel::levelResult = LevelResult{true, playedMapLevel + 1, playedMapLevel, oldCoin, coin, 0};
  }
  // Counts the coins in the air at this moment. Hidden children and coins already marked destroyed
  // but still listed under the holder are left out. The home must be built first, because the
  // holder has to exist.
  int ShowerCoins() const {
    rh::GameObject* holder = Find("holder");
    int n = 0;
    for (const auto& c : holder->children())
      if (c->name() == "coin" && c->activeSelf() && !c->isDestroyed()) ++n;
    return n;
  }
};

TEST_F(MainSceneTest, AFreshProfileShowsTheTotalsWithoutResultOrLabel) {
  MainModel::totalCoin = 1234567;
  MainModel::totalHeart = 3;
  BuildHome();
  EXPECT_EQ(TextOf("main/coin"), "1,234,567");
  EXPECT_EQ(TextOf("main/heart"), "3");
  EXPECT_FALSE(Active("main/level-frame")) << "map level 0 hides the label";
  EXPECT_TRUE(Active("main/button-play"));
  EXPECT_FALSE(Active("complete"));
  EXPECT_FALSE(Active("fail"));
  EXPECT_TRUE(Active("main/skins"));
  EXPECT_EQ(Music(), "music-main");
  EXPECT_FALSE(Active("main/button-decor")) << "decoration is off by default";
}

TEST_F(MainSceneTest, TheLabelFollowsTheMapLevelOnAFirstVisit) {
  // A level 0 that was saved explicitly shows the tutorial label, whereas the fresh profile above,
  // for which the case saves no level, keeps the frame hidden.
  const std::pair<int, const char*> cases[] = {{0, "Complete Tutorial"}, {4, "Level 4"}};
  for (auto [saved, label] : cases) {
    MainModel::SaveMapLevel(saved);
    BuildHome();
    EXPECT_EQ(TextOf("main/level-frame/level"), label);
    EXPECT_TRUE(Active("main/level-frame"));
    rh::Destroy(home);
    Frames(1);
  }
}

TEST_F(MainSceneTest, WinningTheTutorialOffersTheFreeDoubleWithTheHandAndNoDecline) {
  // The delay is in milliseconds. The five seconds waited below are well past 1.5 s, so a missing
  // decline means it is withheld, not merely late.
  MainModel::timeDelayNothanks = 1500;
  WonLevel(0, 4);
  BuildHome();
  EXPECT_FALSE(Active("main/button-play"));
  EXPECT_TRUE(Active("complete"));
  EXPECT_FALSE(Active("main/skins"));
  EXPECT_TRUE(Active("complete/button-x2-reward"));
  EXPECT_TRUE(Active("complete/button-x2-reward/hand"));
  EXPECT_FALSE(Active("complete/button-x2-reward-ads"));
  EXPECT_EQ(TextOf("main/level-frame/level"), "Complete Tutorial");
  EXPECT_EQ(TextOf("complete/level-reward/text-level-value"), "20");
  EXPECT_EQ(Sounds().front(), "victory");
  Seconds(5);
  EXPECT_FALSE(Active("complete/text-nothanks")) << "the tutorial has no way round the free double";
  EXPECT_TRUE(Active("main/skins")) << "back after four seconds";
  EXPECT_EQ(Music(), "music-main");

  scene->X2FreeLevelRewardOnclick();
  // Four coins were credited as 4 * 5 = 20 when the level was won; the double then adds 4 * 2 = 8,
  // which makes 128.
  EXPECT_EQ(MainModel::totalCoin, 100 + 20 + 8) << "the run's coins twice more";
  EXPECT_TRUE(Active("main/button-play"));
  EXPECT_FALSE(Active("complete/button-x2-reward"));
}

TEST_F(MainSceneTest, AboveTheThresholdTheDoubleNeedsAnAdvertAndTheDeclineComesLater) {
  MainModel::timeDelayNothanks = 2500;
  WonLevel(5, 12);
  BuildHome();
  EXPECT_TRUE(Active("complete/button-x2-reward-ads"));
  EXPECT_FALSE(Active("complete/button-x2-reward"));
  EXPECT_EQ(TextOf("main/level-frame/level"), "Level 5");
  // 2.3 s is just short of the 2500 ms delay and the next step reaches 2.7 s, so the two checks
  // enclose the moment the decline appears.
  Seconds(2.3f);
  EXPECT_FALSE(Active("complete/text-nothanks"));
  Seconds(0.4f);
  EXPECT_TRUE(Active("complete/text-nothanks"));

  scene->OnResetUi();  // the decline control
  EXPECT_FALSE(Active("complete/text-nothanks"));
  EXPECT_FALSE(Active("complete/button-x2-reward-ads"));
  EXPECT_TRUE(Active("main/button-play"));
  EXPECT_EQ(MainModel::totalCoin, 100 + 60) << "declining gives nothing";
}

TEST_F(MainSceneTest, TakingTheDoubleBeforeTheDeclineShowsKeepsTheDeclineAway) {
  MainModel::timeDelayNothanks = 1000;
  WonLevel(2, 5);
  BuildHome();
  // The double is taken at 0.5 s, before the decline is due at 1 s, and the check comes at 1.5 s.
  // A delayed step that survived the press would have shown the text by then.
  Seconds(0.5f);
  scene->X2FreeLevelRewardOnclick();
  Seconds(1);
  EXPECT_FALSE(Active("complete/text-nothanks"));
}

TEST_F(MainSceneTest, ALostLevelIsSadThenTheMusicAndSkinPanelReturn) {
  MainModel::SaveMapLevel(2);
  MainModel::totalCoin = 40;
  MainModel::levelResult = LevelResult{false, 3, 3, 40, 0, 0};
  BuildHome();
  EXPECT_TRUE(Active("fail"));
  EXPECT_FALSE(Active("complete"));
  EXPECT_FALSE(Active("main/button-play"));
  EXPECT_EQ(Sounds().front(), "gameover");
  EXPECT_EQ(Music(), "");
  auto* ball = Find("ball")->GetComponent<rh::SkeletonGraphic>();
  EXPECT_EQ(ball->animationState()->GetCurrent(0)->animationName(), "4_sad");
  Seconds(3.6f);
  EXPECT_EQ(Music(), "music-main");
  // The music is back by now, and ten more seconds go by so that a late return to another
  // animation would be caught as well.
  Seconds(10);
  EXPECT_EQ(ball->animationState()->GetCurrent(0)->animationName(), "4_sad") << "kept for the whole visit";
}

// The three cases cover no coins, fewer than the cap and more than the cap. With 35 picked coins
// the shower stops at 20, yet the reward still reads 35 * 5 = 175 and the counter ends at 1,175.
TEST_F(MainSceneTest, TheCoinShowerShowsOneCoinPerPickedCoinUpToTwentyThenCountsUp) {
  const struct {
    int coin;
    int shower;
    const char* reward;
  } cases[] = {{0, 0, "0"}, {3, 3, "15"}, {35, 20, "175"}};
  for (const auto& c : cases) {
    WonLevel(3, c.coin, 1000);
    BuildHome();
    EXPECT_EQ(TextOf("complete/level-reward/text-level-value"), c.reward);
    EXPECT_EQ(TextOf("main/coin"), "1,000") << "the counter starts at the old balance";
    int most = 0;
    bool rained = false;
    // Samples 90 frames, about 1.5 s, and keeps the highest count, because coins appear and leave
    // over time and a single look could miss the peak. The count is taken before each frame runs,
    // so the state straight after BuildHome is included.
    for (int f = 0; f < 90; ++f) {
      most = std::max(most, ShowerCoins());
      rained = rained || Playing("rain-coin") > 0;
      Frames(1);
    }
    EXPECT_EQ(most, c.shower) << c.coin;
    EXPECT_EQ(rained, c.coin > 0) << c.coin;
    Seconds(3);
    EXPECT_EQ(ShowerCoins(), 0) << "every coin flew to the counter";
    EXPECT_EQ(Playing("rain-coin"), 0) << "the rain stops";
    // A pick-up sound as the coins land (the sound service spaces them 0.1 s apart).
    EXPECT_EQ(Playing("collect-coin") > 0, c.shower > 0);
    EXPECT_EQ(TextOf("main/coin"), GameUtils::CoinToString(c.coin ? 1000 + 5 * c.coin : 1000))
        << "counted up to the new balance, or left at the old one without a shower";
    rh::Destroy(home);
    Frames(1);
  }
}

TEST_F(MainSceneTest, SeveralFollowUpsOfAWonLevelOpenOneAfterAnotherInOrder) {
  // Map level 4 done with a rescue skin for it, four keys, rate us and the shop due, and a
  // daily reward already taken today (so the daily check asks for nothing).
  MainModel::levelShowPopupRateUs = 4;
  MainModel::levelsSpecialShop = {"4"};
  MainModel::keyQuantity = 4;
  rh::Prefs().SetInt(PopupDailyReward::KEY_COUNT, 0);
  rh::Prefs().SetString(PopupDailyReward::KEY_TIME, "1773140400");  // 11:00 today
  WonLevel(4, 2);
  // The popup manager and the event log are in place before the screen starts, so they are there
  // for its follow-up requests and for the final showMainUIEvent.
  BuildPopups({PopupType::UnlockSkin, PopupType::Treasure, PopupType::RateUs, PopupType::Shop});
  hub.WatchMainController();
  BuildHome();
  Seconds(0.4f);
  EXPECT_TRUE(popups->m_prev.empty()) << "asked for half a second later";
  Seconds(0.2f);
  std::vector<PopupType> opened;
  // Four popups are expected; the limit of six ends the loop even if the queue never empties, and
  // the list comparison below then fails.
  for (int i = 0; i < 6 && !popups->m_prev.empty(); ++i) {
    // Records whatever is open on this pass. If two popups were open together, the one left open
    // would be recorded again on the next pass and spoil the expected order.
    for (PopupType t : {PopupType::UnlockSkin, PopupType::Treasure, PopupType::RateUs, PopupType::Shop})
      if (popups->IsOpen(t)) opened.push_back(t);
    EXPECT_FALSE(Active("main")) << "the home controls wait";
    MainController::ClosePopup(opened.back());
    Seconds(0.3f);
  }
  EXPECT_EQ(opened, (std::vector<PopupType>{PopupType::UnlockSkin, PopupType::Treasure, PopupType::RateUs,
                                             PopupType::Shop}));
  EXPECT_TRUE(Active("main")) << "back once the last one closed";
  // A single event shows that the controls were not brought back between one popup and the next.
  EXPECT_EQ(std::count(hub.log.begin(), hub.log.end(), "showMainUIEvent()"), 1);
}

TEST_F(MainSceneTest, TheDailyRewardFollowsLevelFourOnlyWhenOneIsDue) {
  // The test clock stands at noon, 1773144000. 1773050400 is 26 hours earlier, so 10:00 the day
  // before, and 1773126000 is five hours earlier, so 07:00 the same day; only the latter blocks
  // the reward.
  const struct {
    const char* what;
    const char* lastClaim;  // nullptr: never claimed
    bool opens;
  } cases[] = {{"never claimed", nullptr, true}, {"claimed yesterday", "1773050400", true},
               {"claimed this morning", "1773126000", false}};
  for (const auto& c : cases) {
    // Preferences outlive a pass of the loop, so the previous claim time is removed first;
    // otherwise a case without a claim could inherit one.
    rh::Prefs().DeleteKey(PopupDailyReward::KEY_TIME);
    if (c.lastClaim) rh::Prefs().SetString(PopupDailyReward::KEY_TIME, c.lastClaim);
    WonLevel(3, 1);
    PopupManager* manager = BuildPopups({});
    rh::GameObject* daily = BuildDaily()->gameObject();
    // The manager gets its daily popup before the home is built, since the screen asks for it soon
    // after starting.
    manager->m_dailyReward = rh::Ref<rh::GameObject>(daily);
    BuildHome();
    Seconds(0.7f);
    EXPECT_EQ(manager->IsOpen(PopupType::DailyReward), c.opens) << c.what;
    // The manager and the daily popup are separate from the home object. Left alive, they would
    // still be around to react to the next pass's request.
    for (rh::GameObject* g : {home, manager->gameObject(), daily}) rh::Destroy(g);
    Frames(1);
  }
}

TEST_F(MainSceneTest, TheHeartNoticeCountsUpOneHeartAtATime) {
  MainModel::totalHeart = 2;
  BuildHome();
  MainController::BonusHeart(3);
  EXPECT_TRUE(Active("bonus-heart"));
  EXPECT_EQ(TextOf("bonus-heart/text-heart-value"), "+3");
  EXPECT_EQ(TextOf("main/heart"), "2");
  std::vector<std::string> seen;
  // Notes the counter only when its text changes, over 120 frames or about two seconds. The
  // resulting list proves steps of one heart without depending on the exact frame of each step.
  for (int f = 0; f < 120; ++f) {
    Frames(1);
    if (seen.empty() || seen.back() != TextOf("main/heart")) seen.push_back(TextOf("main/heart"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2", "3", "4", "5"}));
  EXPECT_FALSE(Active("bonus-heart"));
  EXPECT_EQ(MainModel::totalHeart, 5);
}

TEST_F(MainSceneTest, TheCoinNoticeShowsThePlusAndCountsTheCounterUp) {
  MainModel::totalCoin = 1000;
  BuildHome();
  MainController::BonusCoin(500);
  EXPECT_EQ(TextOf("bonus-coin/text-coin-value"), "+500");
  EXPECT_EQ(TextOf("main/coin"), "1,000");
  Seconds(0.6f);
  EXPECT_EQ(Playing("rain-coin"), 1);
  Seconds(1.5f);
  EXPECT_EQ(TextOf("main/coin"), "1,500");
  EXPECT_FALSE(Active("bonus-coin"));
  EXPECT_EQ(Playing("rain-coin"), 0);
}

TEST_F(MainSceneTest, TheCounterRestartsFromWhereItStandsWhenTheTotalChangesAgain) {
  MainModel::totalCoin = 0;
  BuildHome();
  MainController::UpdateCoin(1000);
  Seconds(0.5f);
  // The first animation is caught between 0 and 1000. After the total drops back to 0, a first
  // animation still running would push the value above halfway within the next two frames, which
  // is what the check rules out.
  const int halfway = scene->m_currentCoins;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 1000);
  MainController::UpdateCoin(-1000);
  Frames(2);
  EXPECT_LE(scene->m_currentCoins, halfway) << "one animation at a time, heading for the new total";
  Seconds(1.1f);
  EXPECT_EQ(TextOf("main/coin"), "0");
}

TEST_F(MainSceneTest, TheNoVideoNoticeDropsInWaitsAndLeavesAndRestartsOnANewRequest) {
  BuildHome();
  rh::Transform* notice = Find("no-video")->transform();
  const float rest = notice->localPosition().y;
  MainController::ShowNoVideoReward();
  EXPECT_TRUE(Active("no-video"));
  Seconds(1);
  EXPECT_NEAR(notice->localPosition().y, rest - 400, 1e-3);
  // The second request comes one second into the first. The notice is still up 2.8 s later and
  // gone at 3.2 s, so its roughly three seconds count from the new request; the first request's
  // timer would have hidden it about two seconds after this line.
  MainController::ShowNoVideoReward();
  EXPECT_NEAR(notice->localPosition().y, rest, 1e-3) << "a new request starts from the top";
  Seconds(2.8f);
  EXPECT_TRUE(Active("no-video"));
  Seconds(0.4f);
  EXPECT_FALSE(Active("no-video"));
  EXPECT_NEAR(notice->localPosition().y, rest, 1e-3);
}

TEST_F(MainSceneTest, PlayClosesTheIrisOnceAndOpensTheLevel) {
  CreateAssetManager();
  BuildHome();
  auto* iris = Find("iris")->GetComponent<rh::IrisMask>();
  scene->PlayOnclick();
  EXPECT_TRUE(Active("iris"));
  EXPECT_FLOAT_EQ(iris->side, 3000);
  Seconds(0.9f);
  EXPECT_NEAR(iris->side, 450, 1);
  // By 0.9 s the iris has closed from 3000 to 450. A restart would throw the side back towards
  // 3000, and a second scene request would show up in the build count at the end.
  scene->PlayOnclick();  // a second tap changes nothing
  Seconds(0.3f);
  EXPECT_NEAR(iris->side, 450, 1) << "held, not started again";
  EXPECT_EQ(builds["Level"], 0);
  Seconds(0.7f);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Level");
  EXPECT_EQ(builds["Level"], 1) << "opened once";
}

TEST_F(MainSceneTest, EveryButtonPlaysTheClickFirst) {
  // Rewards are granted without showing an advert, so the advert buttons finish inside the press.
  // The switch is static and is put back at the end for the cases that follow.
  AdsManager::s_grantDirectly = true;
  rh::GameObject::Create("ads")->AddComponent<AdsManager>();
  BuildHome();
  // Handlers are called through lambdas: the sanitizer build mis-checks calls through
  // member-function pointers taken from a table.
  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"shop", [&] { scene->ShopOnclick(); }},
      {"daily", [&] { scene->DailyRewardOnclick(); }},
      {"spin", [&] { scene->LuckySpinOnclick(); }},
      {"heart", [&] { scene->HeartAdsOnclick(); }},
      {"coin", [&] { scene->CoinAdsOnclick(); }},
      {"x2", [&] { scene->X2LevelRewardOnclick(); }},
      {"x2 free", [&] { scene->X2FreeLevelRewardOnclick(); }},
      {"decor", [&] { scene->EditThemeOnclick(); }},
      {"play", [&] { scene->PlayOnclick(); }}};
  // Sounds are cleared before each press so that the first one heard belongs to that button. Play
  // comes last because it starts leaving the screen.
  for (const auto& [name, press] : buttons) {
    ClearSounds();
    press();
    ASSERT_FALSE(Sounds().empty()) << name;
    EXPECT_EQ(Sounds().front(), "click") << name;
  }
  AdsManager::s_grantDirectly = rh::kDevShortcuts;
}

TEST_F(MainSceneTest, TheHomeAdvertsPayThroughTheFacadeAndReportTheTap) {
  AdsManager::s_grantDirectly = true;
  rh::GameObject::Create("ads")->AddComponent<AdsManager>();
  MainModel::totalHeart = 1;
  MainModel::totalCoin = 10;
  BuildHome();
  scene->HeartAdsOnclick();
  scene->CoinAdsOnclick();
  EXPECT_EQ(MainModel::totalHeart, 2);
  EXPECT_EQ(MainModel::totalCoin, 510);
  ASSERT_EQ(MainModel::GetMapLevel(), 0);
  // Skipping moves the level only: hearts and coins are compared again afterwards, and the
  // analytics list still holds just the two earlier taps.
  scene->SkipLevelOnclick();
  EXPECT_EQ(MainModel::GetMapLevel(), 1) << "the skip advert skips the level";
  EXPECT_EQ(MainModel::totalHeart, 2);
  EXPECT_EQ(MainModel::totalCoin, 510);
  EXPECT_EQ(analytics->lines, (std::vector<std::string>{R"({"event":"WATCH_AD_MENU_LIVE"})",
                                                         R"({"event":"WATCH_AD_MENU_COIN"})"}));
  AdsManager::s_grantDirectly = rh::kDevShortcuts;
}

TEST_F(MainSceneTest, TheBossBarAndPortraitFollowTheNextBoss) {
  // With last boss 0, next boss 6 and level 2 saved, two of the five levels in between are done,
  // so the bar reads 2 / 5 = 0.4. Bosses at 7 and 8 leave no level between them and the bar is
  // full; with no boss ahead it is empty. A boss without a matching portrait gets the first in the
  // list.
  const struct {
    const char* what;
    int saved, next, last;
    const char* boss;
    std::vector<std::string> portraits;
    float bar;
    bool portrait;
    const char* sprite;
  } cases[] = {
      {"between bosses", 2, 6, 0, "boss2", {"homeui/boss1", "homeui/boss2"}, 0.4f, true, "homeui/boss2"},
      {"no level between two bosses", 7, 8, 7, "boss3", {"homeui/boss1", "homeui/boss3"}, 1.0f, true, "homeui/boss3"},
      {"an unknown boss", 2, 6, 0, "boss9", {"homeui/boss2", "homeui/boss3"}, 0.4f, true, "homeui/boss2"},
      {"no portraits at all", 2, 6, 0, "boss1", {}, 0.4f, false, ""},
      {"no boss ahead", 2, -1, 0, "", {"homeui/boss1"}, 0.0f, true, "homeui/boss1"},
  };
  for (const auto& c : cases) {
    MainModel::SaveMapLevel(c.saved);
    MainModel::nexMapBoss = c.next;
    MainModel::lastMapBoss = c.last;
    MainModel::nextBossName = c.boss;
    BuildHome();
    // The portraits are replaced after the screen has been built, so the event is raised by hand,
    // without a level result, to make it draw again from the new list.
    scene->m_spriteBoss.clear();
    for (const std::string& n : c.portraits) scene->m_spriteBoss.push_back(rh::Sprites::Find(n));
    MainController::updateLevelResultEvent.Raise(std::nullopt);
    Seconds(0.6f);
    EXPECT_NEAR(Find("main/bar")->GetComponent<rh::Slider>()->value(), c.bar, 1e-4) << c.what;
    EXPECT_EQ(Active("main/boss"), c.portrait) << c.what;
    if (c.portrait) {
      EXPECT_EQ(Find("main/boss")->GetComponent<rh::UIImage>()->sprite.name(), c.sprite) << c.what;
    }
    rh::Destroy(home);
    Frames(1);
  }
}

TEST_F(MainSceneTest, KeySlotsShowTheKeysHeld) {
  MainModel::keyQuantity = 2;
  BuildHome();
  auto slot = [this](int i) { return Find("main/keys/key-" + std::to_string(i))->GetComponent<rh::UIImage>()->sprite.name(); };
  EXPECT_EQ(slot(0), "homeui/key-slot-full");
  EXPECT_EQ(slot(1), "homeui/key-slot-full");
  EXPECT_EQ(slot(2), "homeui/key-slot-empty");
  // Taking both keys away must redraw the slots at once, with no frame run in between.
  MainController::UpdateKeyTreasure(-2);
  EXPECT_EQ(slot(0), "homeui/key-slot-empty");
}

TEST_F(MainSceneTest, DecorationIsOfferedOnlyWhenSwitchedOnAndHidesTheControls) {
  MainModel::showDecor = true;
  hub.WatchMainController();
  BuildHome();
  EXPECT_TRUE(Active("main/button-decor"));
  scene->EditThemeOnclick();
  EXPECT_FALSE(Active("main"));
  EXPECT_NE(std::find(hub.log.begin(), hub.log.end(), "editThemeEvent(true)"), hub.log.end());
  MainController::ShowMainUI();
  EXPECT_TRUE(Active("main"));
}

TEST_F(MainSceneTest, TheBannerShowsWithTheHomeControlsAndHidesForPopupsPlayAndDecoration) {
  auto service = std::make_unique<adstest::ScriptedAds>();
  // The mediation owns the service after Install, so this raw pointer may be used only until
  // Install(nullptr) at the end.
  adstest::ScriptedAds* sdk = service.get();
  rh::AdMediation::Install(std::move(service));
  MainModel::showAdBanner = true;
  rh::GameObject::Create("ads")->AddComponent<AdsManager>();
  BuildHome();
  BuildPopups({PopupType::Treasure});
  EXPECT_EQ(sdk->Count("display banner"), 1) << "shown when the screen starts";
  // Throws away the calls made while starting, so the list below holds only what the five actions
  // cause: popup opened, popup closed, decoration, controls back, Play.
  sdk->Take();
  MainController::OpenPopup(PopupType::Treasure);
  MainController::ClosePopup(PopupType::Treasure);
  Seconds(0.3f);
  scene->EditThemeOnclick();
  MainController::ShowMainUI();
  scene->PlayOnclick();
  EXPECT_EQ(sdk->Take(), (std::vector<std::string>{"hide banner", "display banner", "hide banner", "display banner",
                                                   "hide banner"}));
  rh::AdMediation::Install(nullptr);
}

TEST_F(MainSceneTest, WithoutTheCatalogueTheScreenSendsTheGameToLoadingAndListensToNothing) {
  MainModel::configLoaded = false;
  BuildHome();  // its first frame already switches scenes
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Loading");
  EXPECT_EQ(builds["Loading"], 1);
  // These events exist apart from the screen, so a handler left behind would outlive the scene
  // that registered it.
  EXPECT_EQ(MainController::updateCoinEvent.HandlerCount(), 0u);
  EXPECT_EQ(MainController::updateLevelResultEvent.HandlerCount(), 0u);
}

}  // namespace
}  // namespace hometest
