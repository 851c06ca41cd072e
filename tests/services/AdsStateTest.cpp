// The facade's life: start-up, requests against the SDK's event orders, the platform split
// (iOS mute and watchdog), impressions, and requests kept or abandoned across resets.
#include "AdsTestSupport.h"
#include "core/GameConstant.h"
#include "core/MainModel.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/CircleLoading.h"
#include "services/SoundManager.h"

namespace {

using G = GameConstant;

// Follows a reward request from ShowVideoReward to the facade being idle again. The test sends the
// SDK's events in chosen orders, and the outcome is read from the coins, the follow-up counters,
// the hub events and m_adsShowing. Until an advert opens, a reset or the iOS watchdog may give it
// up; once opened, it holds the facade until it closes or fails. The SDK's events do not say which
// request they answer, so the facade has to account for abandoned adverts before it credits a
// newer one. The platform tests derive from this fixture and add the sound manager.
class AdsStateTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads = CreateAds();
    // Drops what start-up raised, so the tests compare the events of their own requests.
    hub.Take();
  }
  // A request for 500 coins whose follow-up counts its runs in `runs`.
  void AskCoins(int& runs) { ads->ShowVideoReward(G::ADS_COINS_500, {}, [&runs] { ++runs; }); }
  int Coins() const { return MainModel::totalCoin; }

  AdsManager* ads = nullptr;
};

TEST_F(AdsStateTest, StartUpRegistersOnceDeclaresConsentAndSurvivesSceneSwitches) {
  EXPECT_EQ(AdsManager::Instance.get(), ads);
  EXPECT_EQ(sdk->handlerSets, 1);
  EXPECT_EQ(sdk->calls, std::vector<std::string>{"tracking on"});
  // Compared as an ordered list, so a change in keys, values or order shows up here.
  const std::vector<std::pair<std::string, std::string>> consent = {{"AppLovin_AgeRestrictedUser", "false"},
                                                                    {"AdMob_TFCD", "false"},
                                                                    {"AdMob_TFUA", "false"},
                                                                    {"AdColony_COPPA", "false"},
                                                                    {"UnityAds_coppa", "false"}};
  EXPECT_EQ(sdk->consent, consent);

  CreateAds();  // e.g. the loading scene opened again
  EXPECT_EQ(AdsManager::Instance.get(), ads) << "the first one keeps serving";
  // A second registration would replace the first one's handlers and send the SDK's events to the
  // newcomer.
  EXPECT_EQ(sdk->handlerSets, 1);

  rh::Engine::Get().SendApplicationPause(true);
  rh::Engine::Get().SendApplicationPause(false);
  // Nothing was taken before this, so the list begins at start-up. The single "tracking on" shows
  // that the second facade declared nothing, and two live facades would have doubled the pause and
  // the resume.
  EXPECT_EQ(sdk->Take(), (std::vector<std::string>{"tracking on", "pause", "resume"})) << "forwarded once";

  Open("Level");
  Open("Home");
  ASSERT_EQ(AdsManager::Instance.get(), ads);
  int runs = 0;
  AskCoins(runs);
  sdk->Watched();
  EXPECT_EQ(runs, 1) << "the SDK's events still reach it";
}

TEST_F(AdsStateTest, ASecondTapWhileShowingRaisesTheNoticeAndReplacesNothing) {
  int first = 0, second = 0;
  AskCoins(first);
  ads->ShowVideoReward(G::ADS_HEART, {}, [&] { ++second; });
  // One veil event, from the first request. The refused one must not touch the veil, which still
  // belongs to the advert being shown.
  EXPECT_EQ(hub.Take(), (std::vector<std::string>{"activeLoadingEvent(true)", "noVideoRewardEvent()"}));
  EXPECT_EQ(ads->m_currentAds, G::ADS_COINS_500);
  EXPECT_EQ(sdk->Count("show"), 1);

  sdk->Watched();
  EXPECT_EQ(Granted(), std::vector<std::string>{"bonusCoinEvent(500)"});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(AdsStateTest, NoVideoAvailableRaisesTheNoticeOnly) {
  sdk->available = false;
  int runs = 0;
  AskCoins(runs);
  // The veil is not raised, as no advert would come to take it down.
  EXPECT_EQ(hub.Take(), std::vector<std::string>{"noVideoRewardEvent()"});
  EXPECT_EQ(sdk->Count("show"), 0);
  EXPECT_FALSE(ads->m_adsShowing);
  sdk->Watched();  // nothing was asked for
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(Coins(), 0);
}

// Each order of SDK events, from a request to the facade being idle again.
TEST_F(AdsStateTest, EventOrdersDecideRewardAndFollowUp) {
  struct Case {
    const char* script;  // o opened, r rewarded, c closed, f show failed
    bool granted;
  };
  const Case cases[] = {
      {"orc", true},   // watched to the end
      {"rc", true},    // no opened event from this network
      {"oc", false},   // left early
      {"ocr", false},  // a reward reported after the close pays nothing
      {"f", false},    // failed to show: silent, no notice
      {"of", false},
  };
  // All rows share one facade, so each one also starts from the state the row before it left
  // behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Coins add up across the rows, so the check is made on the difference.
    const int before = Coins();
    int runs = 0;
    AskCoins(runs);
    for (const char* e = c.script; *e; ++e) {
      if (*e == 'o') sdk->Opened();
      if (*e == 'r') sdk->Rewarded();
      if (*e == 'c') sdk->Closed();
      if (*e == 'f') sdk->ShowFailed();
    }
    EXPECT_EQ(Coins() - before, c.granted ? 500 : 0);
    EXPECT_EQ(runs, c.granted ? 1 : 0);
    std::vector<std::string> expected = {"activeLoadingEvent(true)", "activeLoadingEvent(false)"};
    // For "orc" this gives veil on, veil off, then the bonus. For "ocr" the bonus stays out,
    // because the close has already ended the request by the time the reward arrives.
    if (c.granted) expected.push_back("bonusCoinEvent(500)");
    EXPECT_EQ(hub.Take(), expected) << "veil off before the reward; never a no-video notice";
    EXPECT_FALSE(ads->m_adsShowing);

    // Idle again: the next request is served, with its own follow-up.
    int next = 0;
    // A request left half open by the script would make this one be refused, and next would stay
    // 0.
    AskCoins(next);
    sdk->Watched();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(runs, c.granted ? 1 : 0) << "a dropped follow-up never runs later";
    // Removes the extra request's events, so the next row's comparison starts empty.
    hub.Take();
  }
}

TEST_F(AdsStateTest, ImpressionsGoToAnalytics) {
  sdk->Impression(rh::AdImpression{"unityads", "rewarded_video", "Rewarded_Android", 0.0123});
  // An impression without data must add no line; the expected list holds just the one from the
  // call before.
  sdk->Impression(std::nullopt);
  EXPECT_EQ(analytics->lines,
            std::vector<std::string>{
                R"({"event":"ad_impression","params":{"ad_platform":"local","ad_source":"unityads","ad_unit_name":"rewarded_video","ad_format":"Rewarded_Android","currency":"USD","value":"0.0123"}})"});
}

TEST_F(AdsStateTest, AFollowUpOfADestroyedRequesterIsSkippedButTheRewardStands) {
  rh::GameObject* panel = rh::GameObject::Create("panel-rivive");
  int runs = 0;
  // This form names an owner for the follow-up. The reward belongs to the player and is paid
  // regardless, while the follow-up may touch the owner's objects and is skipped once the owner is
  // gone.
  ads->ShowVideoReward(G::ADS_COINS_500, {}, panel, [&] { ++runs; });
  sdk->Opened();
  rh::Destroy(panel);  // e.g. the level ended under the advert
  Frames(1);
  sdk->Rewarded();
  sdk->Closed();
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(runs, 0);

  rh::GameObject* popup = rh::GameObject::Create("popup-treasure");
  ads->ShowVideoReward(G::ADS_COINS_500, {}, popup, [&] { ++runs; });
  sdk->Watched();
  EXPECT_EQ(runs, 1) << "runs while its owner is there";
}

// ---------------------------------------------------------------- platforms

class AdsPlatformTest : public AdsStateTest {
 protected:
  // Called after SetUp has already created the facade, so the platform has to be read when a
  // request is made, not at start-up.
  void UsePlatform(rh::RuntimePlatform p) {
    rh::Device::Info().platform = p;
    rh::GameObject::Create("sound-manager")->AddComponent<SoundManager>();
  }
  // True when either channel is on, so EXPECT_FALSE(Heard()) demands that both are silent.
  static bool Heard() { return SoundManager::IsMusicOn() || SoundManager::IsSoundOn(); }
};

TEST_F(AdsPlatformTest, IOSMutesDuringTheAdvertAndRestoresThePlayersChoices) {
  UsePlatform(rh::RuntimePlatform::IOS);
  // Leaves effects off and music on. A restore that simply switched everything on would fail the
  // effects check below.
  SoundManager::MuteSound(true, true);  // the player turned effects off
  int runs = 0;
  AskCoins(runs);
  EXPECT_FALSE(SoundManager::IsMusicOn());
  EXPECT_FALSE(SoundManager::IsSoundOn());
  sdk->Watched();
  EXPECT_TRUE(SoundManager::IsMusicOn());
  EXPECT_FALSE(SoundManager::IsSoundOn()) << "the stored choice comes back";
  // The default is 1, so a missing entry passes as well; what must not be there is a stored 0 from
  // the advert's mute.
  EXPECT_EQ(prefs->GetInt(G::PLAYER_PREF_MUSIC, 1), 1) << "the advert's mute is never saved";
}

TEST_F(AdsPlatformTest, IOSWatchdogGivesUpAnAdvertThatDoesNotOpenWithinThreeSeconds) {
  UsePlatform(rh::RuntimePlatform::IOS);
  int runs = 0;
  AskCoins(runs);
  hub.Take();
  // 2.9 s is 174 frames, just inside the limit; the next 0.2 s brings it to 3.1 s, just past it.
  Seconds(2.9f);
  EXPECT_TRUE(ads->m_adsShowing);
  Seconds(0.2f);
  EXPECT_FALSE(ads->m_adsShowing);
  // The veil comes down without the no-video notice.
  EXPECT_EQ(hub.Take(), std::vector<std::string>{"activeLoadingEvent(false)"});
  EXPECT_TRUE(Heard());

  sdk->Watched();  // it opens after all, too late
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(Coins(), 0);
  // Late events must not even take the veil down again, since a newer request might be using it.
  EXPECT_EQ(hub.Take(), std::vector<std::string>{});
}

TEST_F(AdsPlatformTest, IOSWatchdogLeavesAnOpenedAdvertAlone) {
  UsePlatform(rh::RuntimePlatform::IOS);
  int runs = 0;
  AskCoins(runs);
  Seconds(1);
  sdk->Opened();
  // Reaches 6 s after the request, twice the limit. The opened event at 1 s is what stops the
  // watchdog.
  Seconds(5);
  EXPECT_TRUE(ads->m_adsShowing);
  EXPECT_FALSE(Heard()) << "still muted while the advert plays";
  sdk->Rewarded();
  sdk->Closed();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Coins(), 500);
}

TEST_F(AdsPlatformTest, AndroidNeitherMutesNorGivesUp) {
  UsePlatform(rh::RuntimePlatform::Android);
  int runs = 0;
  AskCoins(runs);
  EXPECT_TRUE(SoundManager::IsMusicOn());
  EXPECT_TRUE(SoundManager::IsSoundOn());
  // More than three times the iOS limit with no opened event, and the request still waits.
  Seconds(10);
  EXPECT_TRUE(ads->m_adsShowing);
  sdk->Watched();
  EXPECT_EQ(runs, 1);
}

// ---------------------------------------------------------------- resets

TEST_F(AdsStateTest, AResetWhileTheOpenedAdvertIsOnScreenKeepsTheRequest) {
  int runs = 0;
  ads->ShowVideoReward(G::ADS_GAME_COIN, 3, [&] { ++runs; });
  sdk->Opened();
  // The reset comes after the opened event, which is what separates this from the abandoned
  // requests further down.
  ads->Reset();
  EXPECT_TRUE(ads->m_adsShowing);
  ads->ShowVideoReward(G::ADS_HEART, {}, nullptr);
  EXPECT_EQ(Count("noVideoRewardEvent()"), 1) << "requests stay refused while it is on screen";

  sdk->Rewarded();
  sdk->Closed();
  EXPECT_EQ(MainModel::levelCoin, 3);
  EXPECT_EQ(runs, 1) << "the reward and the requester's follow-up both arrive";
}

TEST_F(AdsStateTest, TheVeilsTimeOutNeverAbandonsAnOpenedAdvert) {
  rh::GameObject* veil = rh::GameObject::Create("circle-loading");
  rh::GameObject* fader = rh::GameObject::Create("fader", veil->transform());
  // Starts off, so that finding it active after the request proves that the request raised it.
  fader->SetActive(false);
  veil->AddComponent<CircleLoading>()->m_fader = fader;

  int runs = 0;
  AskCoins(runs);
  EXPECT_TRUE(fader->activeSelf());
  sdk->Opened();
  Seconds(31);  // a long advert
  EXPECT_FALSE(fader->activeSelf()) << "the veil clears itself";
  EXPECT_TRUE(ads->m_adsShowing);
  sdk->Rewarded();
  sdk->Closed();
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(runs, 1);
}

TEST_F(AdsStateTest, ARequestAbandonedBeforeItOpenedIgnoresItsLateEvents) {
  int runs = 0;
  AskCoins(runs);
  ads->Reset();
  EXPECT_FALSE(ads->m_adsShowing);
  // Drops the events of the request and the reset, leaving the late ones alone to be checked.
  hub.Take();
  sdk->Watched();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(hub.Take(), std::vector<std::string>{});

  int next = 0;
  AskCoins(next);
  // The late close above settled the abandoned advert, so these events count for the new request.
  sdk->Watched();
  EXPECT_EQ(next, 1) << "the one after it is served normally";
  EXPECT_EQ(Coins(), 500);
}

TEST_F(AdsStateTest, AnAbandonedAdvertsLateEventsCannotGrantTheNextRequest) {
  int abandoned = 0, next = 0;
  AskCoins(abandoned);
  ads->Reset();
  ads->ShowVideoReward(G::ADS_GAME_COIN, 3, [&] { ++next; });

  // Two adverts are now owed by the SDK and its events do not tell them apart. The first full run
  // is charged to the older, abandoned one, so neither its 500 coins nor the new request's 3 may
  // be paid.
  sdk->Watched();  // the first advert, late
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(MainModel::levelCoin, 0);
  EXPECT_EQ(next, 0);
  EXPECT_TRUE(ads->m_adsShowing) << "the second one is still waiting for its advert";

  sdk->Opened();
  sdk->Closed();  // the second advert, left early
  EXPECT_EQ(MainModel::levelCoin, 0);
  EXPECT_FALSE(ads->m_adsShowing);

  int third = 0;
  AskCoins(abandoned);
  ads->Reset();
  ads->ShowVideoReward(G::ADS_GAME_COIN, 4, [&] { ++third; });
  // A failure settles an abandoned advert just as a close does. Taken for the current request, it
  // would have dropped the 4-coin one.
  sdk->ShowFailed();  // the abandoned one fails late
  EXPECT_TRUE(ads->m_adsShowing);
  sdk->Watched();
  EXPECT_EQ(MainModel::levelCoin, 4) << "its own payload";
  EXPECT_EQ(third, 1);
  // The counter is shared by both abandoned requests, so it covers the two of them.
  EXPECT_EQ(abandoned, 0);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(AdsStateTest, AnAbandonedAdvertTheSdkNeverEndsIsForgottenAfterAMinute) {
  int lost = 0, later = 0;
  AskCoins(lost);
  ads->Reset();
  // Whole-second ticks pass the minute in 61 steps instead of 3660 frames.
  for (int i = 0; i < 61; ++i) rh::Engine::Get().Tick(1.0f);
  AskCoins(later);
  sdk->Watched();
  // If the lost advert were still awaited, these events would be charged to it and later would
  // stay 0.
  EXPECT_EQ(later, 1);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(Coins(), 500);
}

}  // namespace
