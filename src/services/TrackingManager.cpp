/*
 * Turns calls from the game into analytics events: fixed names go through one small helper, and
 * the other operations add a level, a skin or a set of text parameters. The service is looked up
 * anew for each event, and the only state kept here is the platform name used in advert
 * impressions. Two skin operations are also reached through the hub's hooks, which are filled in
 * during static initialization.
 */
#include "services/TrackingManager.h"

#include <charconv>
#include <cmath>

#include "core/MainController.h"
#include "platform/services/Services.h"
#include "services/SocialManager.h"

namespace {

// The constant exists for its initializer, which stores the two function addresses in the hub.
// Changing either signature means changing the matching hook type too.
[[maybe_unused]] const bool kHubHooks = [] {
  MainController::hooks.skinUnlocked = &TrackingManager::UnlockSkin;
  MainController::hooks.skinTried = &TrackingManager::WatchAdsTrySkin;
  return true;
}();

constexpr int kEarlyLevels = 10;

rh::AnalyticsService& Analytics() { return rh::Services::Analytics(); }

void Name(const char* name) { Analytics().LogEvent(name); }

}  // namespace

void TrackingManager::LoadingStart() { Name("LOADING_START"); }
void TrackingManager::LoadingEnd() { Name("LOADING_FINISH"); }
void TrackingManager::WatchAdsMenuLive() { Name("WATCH_AD_MENU_LIVE"); }
void TrackingManager::WatchAdsMenuCoin() { Name("WATCH_AD_MENU_COIN"); }
void TrackingManager::WatchAdsGameLive() { Name("WATCH_AD_INGAME_LIVE"); }
void TrackingManager::WatchAdsGameCoin() { Name("WATCH_AD_INGAME_COIN"); }
void TrackingManager::WatchAdsGameMagnet() { Name("WATCH_AD_INGAME_MAGNET"); }
void TrackingManager::WatchAdsX2Reward() { Name("WATCH_AD_X2REWARD"); }
void TrackingManager::LuckySpin() { Name("WATCH_AD_LUCKY_SPIN"); }
void TrackingManager::LuckySpinX2() { Name("WATCH_AD_LUCKY_SPIN_X2"); }
void TrackingManager::KeyTreasure() { Name("WATCH_AD_TREASURE_KEY"); }
void TrackingManager::TreasureOpen() { Name("TREASURE_OPEN"); }
void TrackingManager::SpecialShopOpen() { Name("SPECIAL_SHOP_OPEN"); }
void TrackingManager::SpecialShopBuySkin() { Name("SPECIAL_SHOP_BUY_SKIN"); }
void TrackingManager::SpecialShopBuyCoin() { Name("SPECIAL_SHOP_BUY_COIN"); }
void TrackingManager::SpecialShopBuyLive() { Name("SPECIAL_SHOP_BUY_LIVE"); }

void TrackingManager::WatchAdMenuTrySkin(int skinID) {
  // The id becomes part of the event name (skin 7 sends "WATCH_AD_MENU_TRY_SKIN_7"), unlike
  // WatchAdsTrySkin, which sends it as a parameter.
  Analytics().LogEvent("WATCH_AD_MENU_TRY_SKIN_" + std::to_string(skinID));
}

void TrackingManager::StartLevel(int level) {
  // Level 10 sends "LEVEL_START_10" and then "LEVEL_START" with level = 10; level 11 sends only
  // the second.
  if (level <= kEarlyLevels) Analytics().LogEvent("LEVEL_START_" + std::to_string(level));
  Analytics().LogEvent("LEVEL_START", "level", level);
}

void TrackingManager::CompleteLevel(int level) {
  if (level <= kEarlyLevels) {
    Analytics().LogEvent("COMPLETE_LEVEL_" + std::to_string(level));
    // SocialManager builds the same "COMPLETE_LEVEL_" name, so the two services must be changed
    // together to stay comparable.
    SocialManager::TrackingCompleteLevel(level);
  }
  Analytics().LogEvent("COMPLETE_LEVEL", "level", level);
}

void TrackingManager::FailLevel(int level) { Analytics().LogEvent("FAIL_LEVEL", "level", level); }
void TrackingManager::ReviveLevel(int level) { Analytics().LogEvent("REVIVE_LEVEL", "level", level); }
void TrackingManager::SkipLevel(int level) { Analytics().LogEvent("SKIP_LEVEL", "level", level); }
void TrackingManager::UnlockSkin(int skinId) { Analytics().LogEvent("UNLOCK_SKIN", "skin", skinId); }
void TrackingManager::WatchAdsTrySkin(int skinId) { Analytics().LogEvent("WATCH_AD_TRY_SKIN", "skin", skinId); }
void TrackingManager::WatchAdsUnlockSkin(int skinId) {
  Analytics().LogEvent("WATCH_AD_UNLOCK_SKIN", "skin", skinId);
}
void TrackingManager::TrySkinAdsInGame(int skin) { Analytics().LogEvent("WATCH_AD_INGAME_TRY_SKIN", "skin", skin); }

void TrackingManager::BuyTheme(const std::string& decoName, const std::string& decoData) {
  Analytics().LogEvent("BUY_THEME", {{"deco_name", decoName}, {"value", decoData}});
}

void TrackingManager::GetAdsTheme(const std::string& decoName, const std::string& decoData) {
  Analytics().LogEvent("GET_ADS_THEME", {{"deco_name", decoName}, {"value", decoData}});
}

void TrackingManager::AdsImpression(const std::optional<AdImpressionRecord>& impression) {
  if (!impression) return;
  // The instance name travels as "ad_format", and the value is sent as text. A record without
  // revenue sends "0", the same as a revenue of zero.
  Analytics().LogEvent("ad_impression", {{"ad_platform", adPlatform},
                                         {"ad_source", impression->adNetwork},
                                         {"ad_unit_name", impression->adUnit},
                                         {"ad_format", impression->instanceName},
                                         {"currency", "USD"},
                                         {"value", impression->revenue ? RevenueText(*impression->revenue) : "0"}});
}

std::string TrackingManager::RevenueText(double revenue) {
  // to_chars would write infinity and NaN as words such as "inf", which are not amounts.
  if (!std::isfinite(revenue)) return "0";
  // Shortest text that reads back as the same number, always with '.'.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, revenue, std::chars_format::fixed);
  // Fixed notation never uses an exponent, so 1e300 would need 301 digits; it does not fit the 64
  // characters and becomes "0".
  if (ec != std::errc()) return "0";
  // to_chars writes no terminating zero, so the string is cut at `end`.
  return std::string(buf, end);
}
