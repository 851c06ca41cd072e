#pragma once
// The home screen's rules that depend only on numbers: the level label, the boss bar, the
// double-reward offer after a win, the size of the coin shower, the follow-ups of a won level
// and the lucky-spin clock text.
#include <string>
#include <vector>

#include "core/LevelResult.h"
#include "platform/render/Sprite.h"

class HomeRules {
 public:
  static constexpr int S_MAX_SHOWER_COINS = 20;

  // "Complete Tutorial" for map level 1, else "Level " + (m − 1): the player counts from the
  // first level after the tutorial.
  static std::string LevelLabel(int mapLevel);
  // The label's frame is hidden on a fresh profile (map level 0).
  static bool ShowLevelFrame(int mapLevel) { return mapLevel > 0; }

  // Progress towards the next boss: set at once to `from`, then animated to `to`.
  struct BossBar {
    float from = 0, to = 0;
    bool animate = false;
  };
  // No next boss: empty. No level between the two bosses: full.
  static BossBar BossBarFor(int mapLevel, int nexMapBoss, int lastMapBoss);
  // The portrait named like the boss level (by the sprite's own name, after its atlas), else
  // the first; null for an empty list.
  static const rh::Sprite* BossPortrait(const std::vector<rh::Sprite>& sprites, const std::string& bossName);

  // The double-reward offer of a won level: free (with the pointing hand on the tutorial)
  // while the level is at most the threshold, for an advert above it; whether the decline
  // control comes later.
  struct X2Offer {
    bool advert = false;
    bool free = false;
    bool hand = false;
    bool decline = false;
  };
  static X2Offer X2OfferFor(int resultMapLevel, long long levelShowX2Reward);

  // Coins flying in the shower for a run's coins.
  static int ShowerCount(int coin);

  // What follows a won level, in the order it is asked for.
  enum class FollowUp { UnlockSkin, Treasure, DailyReward, RateUs, LuckySpinCountdown, Shop };
  // Reads the profile and the remote settings (MainModel).
  static std::vector<FollowUp> FollowUpsAfter(const LevelResult& result);

  // A countdown as hh:mm:ss (the hours of the day part; whole seconds, rounded down).
  static std::string CountdownText(double seconds);
};
