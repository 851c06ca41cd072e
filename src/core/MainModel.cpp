/*
 * Keeps the player's profile and the state of the current run in static members, with rh::Prefs()
 * as the lasting copy of the profile. LoadConfig comes first: SaveAllInfo writes nearly every
 * profile value at once, so saving before loading would replace stored values with defaults. The
 * map level is the exception, read by GetMapLevel and written by SaveMapLevel on its own. Boss
 * search and skin choice are worked out from these values together with the level order and the
 * store catalogue.
 */
#include "core/MainModel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <random>

#include "core/GameConstant.h"
#include "core/StoreConfig.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Damaged pieces (not a whole decimal integer) are skipped: "1,x,3" reads as 1, 3.
std::vector<int> ParseSkinList(const std::string& text) {
  std::vector<int> skins;
  size_t start = 0;
  // The bound includes size() so an empty last piece is visited as well; it is then rejected
  // below. After the last piece start is size() + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first odd character, so "12a" would pass as 12 without the ptr test.
    // Numbers too large for an int fail through ec.
    if (first != last && ec == std::errc() && ptr == last) skins.push_back(value);
    start = end + 1;
  }
  return skins;
}

std::string JoinSkinList(const std::vector<int>& skins) {
  std::string text;
  for (size_t i = 0; i < skins.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(skins[i]);
  }
  return text;
}

void ReportUnsaved(bool saved) {
  if (!saved)
    std::fprintf(stderr, "error: the profile could not be written; it is kept and written with the next save\n");
}

void Flush() { ReportUnsaved(rh::Prefs().Save()); }


}  // namespace

// The catalogue is kept as text and parsed again at each use, so broken content does not show up
// here.
void MainModel::LoadConfig(const std::string& store) {
  storeConfig = store;
  configLoaded = true;
  LoadUserInfo();
}

void MainModel::LoadUserInfo() {
  auto& p = rh::Prefs();
  // Each value within what the game can use (a damaged one is repaired and reported once).
  currentSkin = p.GetInt(GameConstant::PREF_CURRENT_SKIN, 1, 0, INT_MAX);
  unlockSkins = ParseSkinList(p.GetString(GameConstant::PREF_UNLOCK_SKINS, "1"));
  totalHeart = p.GetInt(GameConstant::PREF_USER_HEART, 0, 0, INT_MAX);
  totalCoin = p.GetInt(GameConstant::PREF_USER_COIN, 0, 0, INT_MAX);
  spinQuatity = p.GetInt(GameConstant::PREF_SPIN_QUANTITY, 0, 0, INT_MAX);
  keyQuantity = p.GetInt(GameConstant::PREF_KEY_QUANTITY, 0, 0, INT_MAX);
  // Here -1 means no coming boss is known, so it must be accepted as a valid value.
  nexMapBoss = p.GetInt(GameConstant::PREF_NEXT_MAP_BOSS, -1, -1, INT_MAX);
  lastMapBoss = p.GetInt(GameConstant::PREF_PREV_MAP_BOSS, 0, 0, INT_MAX);
  nextBossName = p.GetString(GameConstant::PREF_NEXT_BOSS_NAME, "");
  // Called for its side effect of refreshing mapLevel.
  GetMapLevel();
}

void MainModel::SaveAllInfo() {
  auto& p = rh::Prefs();
  p.SetInt(GameConstant::PREF_CURRENT_SKIN, currentSkin);
  // An empty list never overwrites what is stored.
  if (!unlockSkins.empty()) p.SetString(GameConstant::PREF_UNLOCK_SKINS, JoinSkinList(unlockSkins));
  p.SetInt(GameConstant::PREF_USER_HEART, totalHeart);
  p.SetInt(GameConstant::PREF_USER_COIN, totalCoin);
  p.SetInt(GameConstant::PREF_SPIN_QUANTITY, spinQuatity);
  p.SetInt(GameConstant::PREF_KEY_QUANTITY, keyQuantity);
  p.SetInt(GameConstant::PREF_NEXT_MAP_BOSS, nexMapBoss);
  p.SetInt(GameConstant::PREF_PREV_MAP_BOSS, lastMapBoss);
  p.SetString(GameConstant::PREF_NEXT_BOSS_NAME, nextBossName);
  Flush();
}

// The store holds the last completed level, so -1 gives 0 and 4 gives 5.
int MainModel::GetMapLevel() {
  // A damaged value below -1 reads as "nothing completed"; one at the top of the range
  // cannot step past it.
  const int stored = rh::Prefs().GetInt(GameConstant::PREF_MAP_LEVEL, -1, -1, INT_MAX - 1);
  mapLevel = stored + 1;
  return mapLevel;
}

// Leaves the mapLevel member alone; it catches up at the next GetMapLevel.
void MainModel::SaveMapLevel(int level) {
  rh::Prefs().SetInt(GameConstant::PREF_MAP_LEVEL, level);
  Flush();
}

// The sum is made in 64 bits so it cannot overflow before the clamp. A total of 100 with a change
// of -300 gives 0, and a total near INT_MAX stops there.
int MainModel::AddClamped(int total, int64_t change) {
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(total) + change, 0, INT_MAX));
}

void MainModel::UpdateTotalCoin(int coin) {
  totalCoin = AddClamped(totalCoin, coin);
  SaveAllInfo();
}

void MainModel::UpdateHeart(int heart) {
  totalHeart = AddClamped(totalHeart, heart);
  SaveAllInfo();
}

void MainModel::UpdateKeyTreasure(int count) {
  keyQuantity = AddClamped(keyQuantity, count);
  SaveAllInfo();
}

// Use it as a named local: an unnamed temporary would end the batch on the same line. A failed
// write is reported when the batch ends.
MainModel::Transaction::Transaction() { rh::Prefs().BeginBatch(); }
MainModel::Transaction::~Transaction() { ReportUnsaved(rh::Prefs().EndBatch()); }

void MainModel::BuySkin(int skin) {
  unlockSkins.push_back(skin);
  SaveAllInfo();
}

// Prepares a new run in memory and saves nothing. The result becomes a present one with isComplete
// false, which differs from the empty optional that means no result.
void MainModel::InitGameInfo() {
  health = S_MAX_HEALTH;
  levelCoin = 0;
  levelTreasureKeys = keyQuantity;
  keys.clear();
  savePoint.reset();
  levelResult = LevelResult{};
}

float MainModel::GetRemainHealth() { return static_cast<float>(health) / 100.0f; }

// Refills health only; savePoint keeps its value.
void MainModel::ResetSavePoint() { health = S_MAX_HEALTH; }

bool MainModel::HasKey(const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void MainModel::AddKey(const std::string& key) { keys.push_back(key); }

// Removes one copy, so a key added twice is still held after one removal.
void MainModel::RemoveKey(const std::string& key) {
  auto it = std::find(keys.begin(), keys.end(), key);
  if (it != keys.end()) keys.erase(it);
}

bool MainModel::CheckForcePlayTutorial() { return forcePlayBegin && GetMapLevel() == 0; }

// Maps an ever-growing map level onto the level order. With 5 levels, 0 to 4 and 5 to 9 each play
// indices 0 to 4; then 10 gives 1, 13 gives 4 and 14 gives 1 again.
std::optional<int> MainModel::MapLevelToIndex(int64_t m, int length) {
  if (length <= 0 || m < 0) return std::nullopt;
  if (m < length) return static_cast<int>(m);
  m -= length;                     // the second pass plays the whole order again
  if (m < length) return static_cast<int>(m);
  // Also keeps the modulo below from dividing by zero.
  if (length == 1) return 0;       // nothing but index 0 to cycle through
  // From the third pass on, each pass skips index 0: L − 1 entries starting at 1.
  return static_cast<int>(1 + (m - 1) % (length - 1));
}

// The test is case-sensitive and needs only the prefix, so "boss" alone counts.
bool MainModel::IsBossName(const std::string& name) { return name.size() > 3 && name.compare(0, 4, "boss") == 0; }

void MainModel::FindNextBossLevel(const std::vector<std::string>& sortDefault) {
  if (sortDefault.empty() && mapSortOrder.empty()) return;
  const int m = GetMapLevel();
  // A filled mapSortOrder takes precedence over the default order.
  const std::vector<std::string>& order = mapSortOrder.empty() ? sortDefault : mapSortOrder;
  const int length = static_cast<int>(order.size());
  // Returns a pointer into order, which stays unchanged during the search, or null when the level
  // is no boss.
  auto bossAt = [&](int64_t level) -> const std::string* {
    auto i = MapLevelToIndex(level, length);
    return i && IsBossName(order[*i]) ? &order[*i] : nullptr;
  };

  // Walk the map levels themselves (through the wrap), so passes of any length line up.
  // Within 2L steps either way every index that can still come up has been seen.
  const int64_t maxSteps = 2 * static_cast<int64_t>(length);
  int64_t next = -1;
  const std::string* nextName = nullptr;
  // The search starts at the current level, so a boss there counts as the next one. The loop stops
  // on the first hit, which leaves nextName on that boss.
  for (int64_t s = 0; s <= maxSteps && next < 0; ++s)
    if ((nextName = bossAt(m + s))) next = m + s;
  int64_t prev = -1;
  // Starts one step back to leave out the current level. In an order of 3 with the boss last, map
  // level 4 finds 5 ahead and 2 behind.
  for (int64_t s = 1; s <= maxSteps && m - s >= 0 && prev < 0; ++s)
    if (bossAt(m - s)) prev = m - s;

  // With no boss found, the earlier values stay and nothing is saved.
  if (next < 0 || next > INT_MAX) return;
  nextBossName = *nextName;
  nexMapBoss = static_cast<int>(next);
  // No earlier boss is stored as 0, the lowest value LoadUserInfo accepts for it.
  lastMapBoss = static_cast<int>(std::max<int64_t>(prev, 0));
  SaveAllInfo();
}

int MainModel::GetRandomSkin() {
  const StoreConfig config = StoreConfig::Parse(storeConfig);
  // Without any premium skin there is nothing to offer but the starting skin.
  if (config.premium_skins.empty()) return 1;
  std::vector<int> candidates;
  for (const auto& p : config.premium_skins)
    if (std::find(unlockSkins.begin(), unlockSkins.end(), p.skin) == unlockSkins.end()) candidates.push_back(p.skin);
  // Once every premium skin is owned, the first one is offered again.
  if (candidates.empty()) return config.premium_skins.front().skin;
  // Both bounds are inclusive, hence the minus one. It would wrap around on an empty list, so the
  // check above must stay ahead of it.
  std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
  return candidates[pick(rh::Random::Engine())];
}

// A rescue skin is due on the map level right after its own: level 4 matches at 5. The first match
// wins, and -1 means none. Widening keeps the addition from overflowing.
int MainModel::GetUnlockRescueSkin() {
  const StoreConfig config = StoreConfig::Parse(storeConfig);
  const int m = GetMapLevel();
  for (const auto& r : config.rescue_skins)
    if (static_cast<int64_t>(r.level) + 1 == m) return r.skin;
  return -1;
}

// Resets the members only. Stored preferences remain, so a later GetMapLevel still reads the saved
// level.
void MainModel::ResetForTests() {
  currentSkin = 1;
  unlockSkins.clear();
  totalCoin = 0;
  totalHeart = 0;
  nexMapBoss = -1;
  lastMapBoss = 0;
  nextBossName.clear();
  spinQuatity = 0;
  keyQuantity = 0;
  mapLevel = 0;
  configLoaded = false;
  storeConfig = "{}";
  forcePlayBegin = false;
  timeDelayNothanks = 0;
  mapSortOrder.clear();
  levelsSpecialShop.clear();
  levelShowPopupRateUs = -1;
  levelShowLuckySpin = 5;
  levelShowX2Reward = 5;
  showDecor = false;
  showAdBanner = false;
  health = S_MAX_HEALTH;
  remainPoint = 0;
  levelCoin = 0;
  levelTreasureKeys = 0;
  keys.clear();
  savePoint.reset();
  levelResult.reset();
}
