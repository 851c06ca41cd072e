#pragma once
// The analytics vocabulary: one operation per reported moment, each sending one event (plus
// the early-level extras) to the analytics service.
#include <optional>
#include <string>

// One advert impression as the ad-mediation SDK reports it.
struct AdImpressionRecord {
  std::string adNetwork;
  std::string adUnit;
  std::string instanceName;
  std::optional<double> revenue;  // USD; some networks report none
};

class TrackingManager {
 public:
  // The ad-mediation platform named in impressions (a setting).
  static inline std::string adPlatform = "local";

  static void LoadingStart();
  static void LoadingEnd();
  static void WatchAdsMenuLive();
  static void WatchAdsMenuCoin();
  static void WatchAdsGameLive();
  static void WatchAdsGameCoin();
  static void WatchAdsGameMagnet();
  static void WatchAdsX2Reward();
  static void LuckySpin();
  static void LuckySpinX2();
  static void KeyTreasure();
  static void TreasureOpen();
  static void SpecialShopOpen();
  static void SpecialShopBuySkin();
  static void SpecialShopBuyCoin();
  static void SpecialShopBuyLive();
  static void WatchAdMenuTrySkin(int skinID);

  // Levels of 10 or less also send "LEVEL_START_" + level first.
  static void StartLevel(int level);
  // Levels of 10 or less first send "COMPLETE_LEVEL_" + level and tell the social SDK.
  static void CompleteLevel(int level);
  static void FailLevel(int level);
  static void ReviveLevel(int level);
  static void SkipLevel(int level);
  static void UnlockSkin(int skinId);
  static void WatchAdsTrySkin(int skinId);
  static void WatchAdsUnlockSkin(int skinId);
  static void TrySkinAdsInGame(int skin);

  static void BuyTheme(const std::string& decoName, const std::string& decoData);
  static void GetAdsTheme(const std::string& decoName, const std::string& decoData);
  // Nothing is sent for a missing record.
  static void AdsImpression(const std::optional<AdImpressionRecord>& impression);

  // Revenue as text, independent of the device's locale: 0.0012 -> "0.0012".
  static std::string RevenueText(double revenue);
};
