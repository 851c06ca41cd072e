/*
 * Turns plain numbers and profile values into what the home screen shows, and keeps no state of
 * its own. Most methods depend only on their arguments; FollowUpsAfter also reads MainModel, so
 * its answer depends on when it is called. Out-of-range input is clamped or gets a fallback.
 */
#include "home/HomeRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/MainModel.h"

std::string HomeRules::LevelLabel(int mapLevel) {
  if (mapLevel == 1) return "Complete Tutorial";
  return "Level " + std::to_string(mapLevel - 1);
}

HomeRules::BossBar HomeRules::BossBarFor(int mapLevel, int nexMapBoss, int lastMapBoss) {
  if (nexMapBoss < 0) return {};
  // The levels strictly between the two bosses: bosses at 5 and 10 leave 6 to 9, so the span is 4.
  const int span = nexMapBoss - lastMapBoss - 1;
  // Two bosses in a row (or the first level right before a boss): nothing left to fill.
  if (span <= 0) return {1, 1, false};
  const auto part = [span](int levels) {
    return std::clamp(static_cast<float>(levels) / static_cast<float>(span), 0.0f, 1.0f);
  };
  // From the fill before the last win to the fill after it. With bosses at 5 and 10, map level 8
  // gives 1/4 to 2/4; map level 6 would start at -1/4, which the clamp makes 0.
  return {part(mapLevel - lastMapBoss - 2), part(mapLevel - lastMapBoss - 1), true};
}

const rh::Sprite* HomeRules::BossPortrait(const std::vector<rh::Sprite>& sprites, const std::string& bossName) {
  for (const rh::Sprite& s : sprites) {
    const std::string& full = s.name();
    // Without a slash the whole name is compared; otherwise the part after the last one.
    const size_t slash = full.rfind('/');
    const std::string own = slash == std::string::npos ? full : full.substr(slash + 1);
    if (!bossName.empty() && own == bossName) return &s;
  }
  return sprites.empty() ? nullptr : &sprites.front();
}

HomeRules::X2Offer HomeRules::X2OfferFor(int resultMapLevel, long long levelShowX2Reward) {
  X2Offer o;
  if (levelShowX2Reward < resultMapLevel) {
    o.advert = true;
    o.decline = true;
  } else {
    // After the tutorial the player is steered to the free double.
    o.free = true;
    o.hand = resultMapLevel < 2;
    o.decline = resultMapLevel > 1;
  }
  return o;
}

int HomeRules::ShowerCount(int coin) { return std::clamp(coin, 0, S_MAX_SHOWER_COINS); }

std::vector<HomeRules::FollowUp> HomeRules::FollowUpsAfter(const LevelResult& r) {
  std::vector<FollowUp> out;
  if (MainModel::GetUnlockRescueSkin() >= 0) out.push_back(FollowUp::UnlockSkin);
  if (MainModel::keyQuantity >= 3) out.push_back(FollowUp::Treasure);
  if (r.mapLevel == 4) out.push_back(FollowUp::DailyReward);
  // The setting counts one behind the map level: a setting of 5 matches map level 6. Widening
  // before the subtraction keeps the comparison in long long.
  if (MainModel::levelShowPopupRateUs == static_cast<long long>(r.mapLevel) - 1) out.push_back(FollowUp::RateUs);
  if (MainModel::levelShowLuckySpin == static_cast<long long>(r.mapLevel) - 1)
    out.push_back(FollowUp::LuckySpinCountdown);
  const std::string real = std::to_string(r.realMapLevel);
  const auto& shop = MainModel::levelsSpecialShop;
  if (std::find(shop.begin(), shop.end(), real) != shop.end()) out.push_back(FollowUp::Shop);
  return out;
}

std::string HomeRules::CountdownText(double seconds) {
  // A hair over the whole second still reads as it, so clock steps of exactly one second
  // never skip a number through rounding.
  const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds + 1e-3)) : 0;
  char buf[16];
  // Hours wrap at a day: 90000 seconds is 25 hours and prints as "01:00:00".
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
  return buf;
}
