// The banner: every call gated by the remote setting, hidden once loaded, and a failed load
// asked for again every 0.5 s until one succeeds.
#include "AdsTestSupport.h"
#include "core/MainModel.h"

namespace {

// Drives the facade's banner calls against the scripted SDK and compares what reaches it, in
// order. SetUp creates the facade and then empties the SDK's record, so a test sees the calls made
// after start-up. The tests turn the remote setting on or off themselves, play the SDK's answer by
// hand, and let frames pass so that a retry can come due.
class AdsBannerTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads = CreateAds();
    sdk->Take();
  }
  AdsManager* ads = nullptr;
};

TEST_F(AdsBannerTest, WithTheSettingOffNoBannerCallReachesTheSdk) {
  ASSERT_FALSE(MainModel::showAdBanner);  // its default
  ads->LoadBaner();
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_EQ(sdk->Take(), std::vector<std::string>{});
  EXPECT_EQ(log, std::vector<std::string>{});
}

TEST_F(AdsBannerTest, ALoadedBannerStaysHiddenUntilAScreenShowsIt) {
  MainModel::showAdBanner = true;
  ads->LoadBaner();
  EXPECT_EQ(sdk->Take(), std::vector<std::string>{"load banner"});
  sdk->BannerLoaded();
  EXPECT_EQ(sdk->Take(), std::vector<std::string>{"hide banner"});
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_EQ(sdk->Take(), (std::vector<std::string>{"display banner", "hide banner"}));
  EXPECT_EQ(log, (std::vector<std::string>{"=========ADS:: BANNER LOADING...", "=========ADS:: BANNER LOADED"}));
}

TEST_F(AdsBannerTest, AFailedLoadIsAskedForAgainEveryHalfSecondUntilOneSucceeds) {
  MainModel::showAdBanner = true;
  ads->LoadBaner();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    sdk->BannerFailed("Load Fail - Internal error");
    EXPECT_EQ(log.back(), "=========ADS:: BANNER LOAD FAIL::Load Fail - Internal error");
    Seconds(0.4f);
    // The record is not emptied in this test, so Count gives the total since the start. 0.4 s is
    // 24 frames, short of the half second; 0.2 s more makes 36 frames, or 0.6 s, which is past it.
    EXPECT_EQ(sdk->Count("load banner"), attempt);
    Seconds(0.2f);
    EXPECT_EQ(sdk->Count("load banner"), attempt + 1);
  }
  sdk->BannerLoaded();
  Seconds(2);
  // Four is the first load plus one retry for each of the three failures.
  EXPECT_EQ(sdk->Count("load banner"), 4) << "no attempts after a success";
  EXPECT_EQ(log.back(), "=========ADS:: BANNER LOADED");
}

TEST_F(AdsBannerTest, ARetryDueAfterTheSettingWasTurnedOffDoesNothing) {
  MainModel::showAdBanner = true;
  ads->LoadBaner();
  sdk->BannerFailed("no network");
  // The retry is already pending when the setting goes off, so it has to look at the setting again
  // when it fires.
  MainModel::showAdBanner = false;
  Seconds(1);
  EXPECT_EQ(sdk->Count("load banner"), 1);
}

}  // namespace
