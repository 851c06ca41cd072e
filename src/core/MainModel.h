#pragma once
// Everything the game knows about the player, as static state: the saved profile, the store
// catalogue text, the remote settings and the numbers of the level run in progress.
// Every persistent change is followed by a full save of the profile (SaveAllInfo).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelResult.h"
#include "platform/math/Math.h"

class MainModel {
 public:
  static constexpr int S_TIME_RIVIVE = 10;   // seconds the revive offer counts down
  static constexpr int S_MAX_HEALTH = 100;

  // Profile (saved).
  static inline int currentSkin = 1;
  static inline std::vector<int> unlockSkins;  // in the order obtained; duplicates possible
  static inline int totalCoin = 0;
  static inline int totalHeart = 0;
  static inline int nexMapBoss = -1;           // map level of the next boss level, -1: none
  static inline int lastMapBoss = 0;           // map level of the previous one, never negative
  static inline std::string nextBossName;
  static inline int spinQuatity = 0;
  static inline int keyQuantity = 0;
  static inline int mapLevel = 0;              // the level to play next (GetMapLevel)

  // Store catalogue.
  static inline bool configLoaded = false;
  static inline std::string storeConfig = "{}";

  // Remote settings, until fetched.
  static inline bool forcePlayBegin = false;
  static inline int64_t timeDelayNothanks = 0;  // milliseconds
  static inline std::vector<std::string> mapSortOrder;
  static inline std::vector<std::string> levelsSpecialShop;
  static inline int64_t levelShowPopupRateUs = -1;
  static inline int64_t levelShowLuckySpin = 5;
  static inline int64_t levelShowX2Reward = 5;
  static inline bool showDecor = false;
  static inline bool showAdBanner = false;

  // The level run (reset by InitGameInfo).
  static inline int health = S_MAX_HEALTH;
  static inline int remainPoint = 0;
  static inline int levelCoin = 0;
  static inline int levelTreasureKeys = 0;
  static inline std::vector<std::string> keys;  // door keys held
  static inline std::optional<rh::Vec2> savePoint;
  static inline std::optional<LevelResult> levelResult;

  static void LoadConfig(const std::string& store);
  static void LoadUserInfo();
  static void SaveAllInfo();
  // Stored "map-level" + 1: a new player is at map level 0. Also sets mapLevel.
  static int GetMapLevel();
  static void SaveMapLevel(int level);

  // Balances and counts stay within 0 … INT_MAX: a total that would pass either end stops
  // there (a win at the maximum keeps the maximum; spending more than is held leaves 0).
  static int AddClamped(int total, int64_t change);
  static void UpdateTotalCoin(int coin);
  static void UpdateHeart(int heart);
  static void UpdateKeyTreasure(int count);
  static void BuySkin(int skin);

  static void InitGameInfo();
  static float GetRemainHealth();
  static void ResetSavePoint();
  static bool HasKey(const std::string& key);
  static void AddKey(const std::string& key);
  static void RemoveKey(const std::string& key);

  static bool CheckForcePlayTutorial();
  static void FindNextBossLevel(const std::vector<std::string>& sortDefault);
  static int GetRandomSkin();
  static int GetUnlockRescueSkin();

  // The index of the level order (of length orderLength) that a map level plays: levels
  // 0 … L−1 play 0 … L−1, then 0 … L−1 once more, then 1 … L−1 over and over. Empty when
  // there is no level to play (an empty order, or a negative map level).
  static std::optional<int> MapLevelToIndex(int64_t mapLevel, int orderLength);
  static bool IsBossName(const std::string& levelName);

  // The saves made while one lives reach the disk as one (a purchase, a won level with its
  // coins, a doubled reward): a kill leaves the state before or after, never half of it.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };

  // Puts every field back to its value before loading.
  static void ResetForTests();
};
