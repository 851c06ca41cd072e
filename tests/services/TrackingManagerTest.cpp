/*
 * Checks the exact JSON text and order of the events TrackingManager sends. The fixture tests make
 * a few static calls and then compare the whole record with a full list, so a missing, extra or
 * reordered event fails as surely as a wrong parameter. The completion test reads the journal,
 * which also holds the social calls; the others read the analytics lines alone. The last test
 * needs no fixture and checks only how a revenue becomes text.
 */
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "services/TrackingManager.h"

namespace {

using Lines = std::vector<std::string>;

class TrackingManagerTest : public test::GameTest {};

TEST_F(TrackingManagerTest, EarlyLevelStartsSendTheirNumberedEventFirst) {
  // 10 still gets a numbered event and 11 does not, while 0 counts as early too. Three calls
  // therefore give five lines: two, one and two.
  TrackingManager::StartLevel(10);
  TrackingManager::StartLevel(11);
  TrackingManager::StartLevel(0);
  EXPECT_EQ(analytics->lines, (Lines{R"({"event":"LEVEL_START_10"})",
                                     R"({"event":"LEVEL_START","params":{"level":10}})",
                                     R"({"event":"LEVEL_START","params":{"level":11}})",
                                     R"({"event":"LEVEL_START_0"})",
                                     R"({"event":"LEVEL_START","params":{"level":0}})"}));
}

TEST_F(TrackingManagerTest, EarlyLevelCompletionsAlsoReachTheSocialSdkInBetween) {
  TrackingManager::CompleteLevel(3);
  TrackingManager::CompleteLevel(11);
  // The journal interleaves both receivers, an order the analytics lines alone could not show.
  // Level 3 makes three entries with the social one in the middle; level 11 makes one.
  EXPECT_EQ(journal, (Lines{"analytics {\"event\":\"COMPLETE_LEVEL_3\"}", "social event COMPLETE_LEVEL_3",
                            "analytics {\"event\":\"COMPLETE_LEVEL\",\"params\":{\"level\":3}}",
                            "analytics {\"event\":\"COMPLETE_LEVEL\",\"params\":{\"level\":11}}"}));
}

TEST_F(TrackingManagerTest, IntegerEventsCarryTheirParameterName) {
  TrackingManager::FailLevel(4);
  TrackingManager::ReviveLevel(5);
  TrackingManager::SkipLevel(6);
  TrackingManager::UnlockSkin(7);
  TrackingManager::WatchAdsTrySkin(8);
  TrackingManager::WatchAdsUnlockSkin(9);
  TrackingManager::TrySkinAdsInGame(10);
  // Unlike the calls above it, this one puts its number in the event name and sends no params.
  TrackingManager::WatchAdMenuTrySkin(11);
  EXPECT_EQ(analytics->lines, (Lines{R"({"event":"FAIL_LEVEL","params":{"level":4}})",
                                     R"({"event":"REVIVE_LEVEL","params":{"level":5}})",
                                     R"({"event":"SKIP_LEVEL","params":{"level":6}})",
                                     R"({"event":"UNLOCK_SKIN","params":{"skin":7}})",
                                     R"({"event":"WATCH_AD_TRY_SKIN","params":{"skin":8}})",
                                     R"({"event":"WATCH_AD_UNLOCK_SKIN","params":{"skin":9}})",
                                     R"({"event":"WATCH_AD_INGAME_TRY_SKIN","params":{"skin":10}})",
                                     R"({"event":"WATCH_AD_MENU_TRY_SKIN_11"})"}));
}

TEST_F(TrackingManagerTest, ThemeEventsKeepTheirParameterOrder) {
  TrackingManager::BuyTheme("bed", "bed-3");
  TrackingManager::GetAdsTheme("lamp", "lamp-1");
  EXPECT_EQ(analytics->lines, (Lines{R"({"event":"BUY_THEME","params":{"deco_name":"bed","value":"bed-3"}})",
                                     R"({"event":"GET_ADS_THEME","params":{"deco_name":"lamp","value":"lamp-1"}})"}));
}

TEST_F(TrackingManagerTest, ImpressionsNameThePlatformAndAlwaysCarryAValue) {
  TrackingManager::AdsImpression(AdImpressionRecord{"unity", "rewarded-main", "Rewarded_Android", std::nullopt});
  // adPlatform is static, so this must stand after the first call, which expects the value local.
  TrackingManager::adPlatform = "ironsource";
  TrackingManager::AdsImpression(AdImpressionRecord{"admob", "banner", "Banner", 0.0012});
  TrackingManager::AdsImpression(std::nullopt);  // a missing record sends nothing
  EXPECT_EQ(analytics->lines,
            (Lines{R"({"event":"ad_impression","params":{"ad_platform":"local","ad_source":"unity","ad_unit_name":"rewarded-main","ad_format":"Rewarded_Android","currency":"USD","value":"0"}})",
                   R"({"event":"ad_impression","params":{"ad_platform":"ironsource","ad_source":"admob","ad_unit_name":"banner","ad_format":"Banner","currency":"USD","value":"0.0012"}})"}));
}

TEST(TrackingManagerRevenue, IsWrittenWithAPointWhateverTheLocale) {
  // A default stream would write 0.000001 as 1e-06 and std::to_string would write 1.5 as 1.500000,
  // so these cases rule out both.
  struct Case {
    double revenue;
    const char* text;
  } cases[] = {{0.0012, "0.0012"}, {1.5, "1.5"}, {12, "12"}, {0.000001, "0.000001"}, {0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(TrackingManager::RevenueText(c.revenue), c.text);
}

}  // namespace
