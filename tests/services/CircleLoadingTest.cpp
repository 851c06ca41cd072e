// The loading veil follows the hub's activeLoadingEvent and clears itself after 30 s,
// abandoning an advert request that never opened.
#include "AdsTestSupport.h"
#include "core/GameConstant.h"
#include "core/MainController.h"
#include "platform/time/Time.h"
#include "services/CircleLoading.h"

namespace {

class CircleLoadingTest : public adstest::AdsTest {
 protected:
  // The fader starts inactive, so a later activeSelf() of true can only come from a showing.
  // m_fader is assigned by hand once AddComponent has returned.
  void SetUp() override {
    AdsTest::SetUp();
    rh::GameObject* veil = rh::GameObject::Create("circle-loading");
    fader = rh::GameObject::Create("fader", veil->transform());
    fader->SetActive(false);
    loading = veil->AddComponent<CircleLoading>();
    loading->m_fader = fader;
  }
  rh::GameObject* fader = nullptr;
  CircleLoading* loading = nullptr;
};

TEST_F(CircleLoadingTest, ShowsAndHidesWithTheHub) {
  MainController::ActiveLoading(true);
  EXPECT_TRUE(fader->activeSelf());
  MainController::ActiveLoading(false);
  EXPECT_FALSE(fader->activeSelf());
}

TEST_F(CircleLoadingTest, AVeilLeftUpClearsItselfAfterThirtySecondsAndAbandonsTheRequest) {
  AdsManager* ads = CreateAds();
  int runs = 0;
  ads->ShowVideoReward(GameConstant::ADS_COINS_500, {}, [&] { ++runs; });  // its advert never opens
  ASSERT_TRUE(fader->activeSelf());
  Seconds(29.9f);
  EXPECT_TRUE(fader->activeSelf());
  EXPECT_TRUE(ads->m_adsShowing);
  // This brings the total to 30.1 s. With the check at 29.9 s it brackets the time-out within a
  // fifth of a second.
  Seconds(0.2f);
  EXPECT_FALSE(fader->activeSelf());
  EXPECT_FALSE(ads->m_adsShowing);
  // The advert reports itself watched after the request was given up, so the reward callback must
  // stay unrun.
  sdk->Watched();
  EXPECT_EQ(runs, 0);
}

TEST_F(CircleLoadingTest, ATimeOutRunsInRealTimeAndOnlyFromTheLastShowing) {
  rh::Time::SetTimeScale(0);  // a paused game
  MainController::ActiveLoading(true);
  Seconds(20);
  MainController::ActiveLoading(true);  // shown again: the time-out starts over
  // 40 s have passed since the first showing but 20 s since the second. A timer that had not
  // restarted would have hidden the veil at 30 s.
  Seconds(20);
  EXPECT_TRUE(fader->activeSelf());
  Seconds(10.2f);
  EXPECT_FALSE(fader->activeSelf());
  // The time scale is global, so it is put back for the tests that follow.
  rh::Time::SetTimeScale(1);
}

TEST_F(CircleLoadingTest, HidingCancelsThePendingTimeOut) {
  AdsManager* ads = CreateAds();
  MainController::ActiveLoading(true);
  MainController::ActiveLoading(false);
  ads->ShowVideoReward(GameConstant::ADS_COINS_500, {}, nullptr);
  // Calling the handler directly leaves the advert request pending. m_adsShowing then acts as the
  // witness, since a time-out would have cleared it.
  loading->OnActive(false);  // the veil hidden by hand, while the request waits
  Seconds(31);
  EXPECT_TRUE(ads->m_adsShowing) << "no time-out ran";
}

TEST_F(CircleLoadingTest, ADestroyedVeilNoLongerListensNorTimesOut) {
  AdsManager* ads = CreateAds();
  // Counted after CreateAds, so the drop of one below can only be the veil's own handler.
  const size_t handlers = MainController::activeLoadingEvent.HandlerCount();
  ads->ShowVideoReward(GameConstant::ADS_COINS_500, {}, nullptr);
  rh::Destroy(loading->gameObject());
  Frames(1);
  EXPECT_EQ(MainController::activeLoadingEvent.HandlerCount(), handlers - 1);
  Seconds(31);
  EXPECT_TRUE(ads->m_adsShowing);
}

}  // namespace
