/*
 * Checks the player profile: how it is read from the preferences, repaired, changed and saved, and
 * how map levels are turned into entries of the level order. The profile is static state shared by
 * all tests, so GameTest resets it and installs an empty store before each one. Most cases write
 * stored values, call one method and compare both memory and store. The map level rule is tested
 * first on its own, because the boss search tests then use it to verify their results.
 */
#include <climits>
#include <gtest/gtest.h>

#include <set>

#include "core/GameTest.h"
#include "core/MainModel.h"

namespace {

using test::GameTest;
using Order = std::vector<std::string>;

class MainModelTest : public GameTest {};

TEST_F(MainModelTest, AFreshInstallStartsAtLevelZeroOwningSkinOne) {
  MainModel::LoadConfig("{}");
  EXPECT_TRUE(MainModel::configLoaded);
  EXPECT_EQ(MainModel::GetMapLevel(), 0);
  EXPECT_EQ(MainModel::unlockSkins, std::vector<int>{1});
  EXPECT_EQ(MainModel::currentSkin, 1);
  EXPECT_EQ(MainModel::nexMapBoss, -1);
  EXPECT_EQ(MainModel::lastMapBoss, 0);
  EXPECT_EQ(MainModel::totalCoin, 0);
}

TEST_F(MainModelTest, LoadingReadsEveryProfileKey) {
  prefs->SetInt("current-skin", 7);
  prefs->SetString("unlock-skins", "1,4,7");
  prefs->SetInt("user-heart", 3);
  prefs->SetInt("user-coin", 1250);
  prefs->SetInt("spin-quantity", 2);
  prefs->SetInt("key-quantity", 5);
  prefs->SetInt("next-map-boss", 9);
  prefs->SetInt("prev-map-boss", 4);
  prefs->SetString("next-boss-name", "boss2");
  // Stored is the last completed level, so 6 is read back as map level 7.
  prefs->SetInt("map-level", 6);
  MainModel::LoadConfig(R"({"premium_skins":[]})");
  EXPECT_EQ(MainModel::storeConfig, R"({"premium_skins":[]})");
  EXPECT_EQ(MainModel::currentSkin, 7);
  EXPECT_EQ(MainModel::unlockSkins, (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(MainModel::totalHeart, 3);
  EXPECT_EQ(MainModel::totalCoin, 1250);
  EXPECT_EQ(MainModel::spinQuatity, 2);
  EXPECT_EQ(MainModel::keyQuantity, 5);
  EXPECT_EQ(MainModel::nexMapBoss, 9);
  EXPECT_EQ(MainModel::lastMapBoss, 4);
  EXPECT_EQ(MainModel::nextBossName, "boss2");
  EXPECT_EQ(MainModel::mapLevel, 7);
}

// An entry that is not a plain int is dropped on its own and the rest of the list survives. In "
// 2,3" the space is not trimmed, so 2 is lost and 3 stays; 99999999999 does not fit an int. An
// empty text gives an empty list, not the starting skin.
TEST_F(MainModelTest, DamagedStoredValuesAreReadSafely) {
  struct Case {
    std::string unlockSkins;
    std::vector<int> expected;
  } cases[] = {
      {"1,x,3", {1, 3}},
      {"1,,3,", {1, 3}},
      {" 2,3", {3}},
      {"4,99999999999,5", {4, 5}},
      {"", {}},
  };
  for (const auto& c : cases) {
    prefs->SetString("unlock-skins", c.unlockSkins);
    MainModel::LoadUserInfo();
    EXPECT_EQ(MainModel::unlockSkins, c.expected) << '"' << c.unlockSkins << '"';
  }
  // The lowest usable value is -1, meaning nothing completed, which gives map level 0.
  prefs->SetInt("map-level", -5);
  EXPECT_EQ(MainModel::GetMapLevel(), 0);
  EXPECT_EQ(prefs->GetInt("map-level"), -1);  // repaired to the nearest usable value
}

// Numbers are read at their stored width and kept to what the game can use; a text where a
// number belongs is replaced by the default. Each repair touches its key only.
TEST_F(MainModelTest, StoredNumbersOutsideTheirRangeAreRepairedKeyByKey) {
  std::vector<std::string> reports;
  // The reporter is global, and the one set below refers to a local list, so the old one must be
  // put back before the test ends. The checks use EXPECT, which does not leave the test early, so
  // the last line is reached.
  auto keep = rh::PreferenceStore::DamageReporter();
  rh::PreferenceStore::DamageReporter() = [&](const std::string& line) { reports.push_back(line); };
  // Each value breaks a different rule: above the int range, below zero, text in place of a
  // number, far below the minimum and again too large. The spin count is valid and must come
  // through untouched.
  prefs->SetInt("user-coin", 1000000000000);
  prefs->SetInt("user-heart", -4);
  prefs->SetString("key-quantity", "12");
  prefs->SetInt("spin-quantity", 3);
  prefs->SetInt("next-map-boss", INT64_MIN);
  prefs->SetInt("map-level", 5000000000);
  MainModel::LoadConfig("{}");
  EXPECT_EQ(MainModel::totalCoin, INT_MAX);
  EXPECT_EQ(MainModel::totalHeart, 0);
  EXPECT_EQ(MainModel::keyQuantity, 0);
  EXPECT_EQ(MainModel::spinQuatity, 3);
  EXPECT_EQ(MainModel::nexMapBoss, -1);
  // The map level is the stored number plus one, so this also shows that adding one does not
  // overflow at the top.
  EXPECT_EQ(MainModel::mapLevel, INT_MAX);
  EXPECT_EQ(prefs->GetInt64("user-coin"), INT_MAX);
  EXPECT_EQ(prefs->GetInt64("key-quantity"), 0);
  EXPECT_EQ(prefs->GetInt64("spin-quantity"), 3);
  // The first load wrote the repaired values back, so this second one finds nothing to report. The
  // five reports are for coins, hearts, keys, next boss and map level.
  MainModel::LoadUserInfo();  // once told is enough
  EXPECT_EQ(reports.size(), 5u);
  rh::PreferenceStore::DamageReporter() = keep;
}

// Totals saturate: a win at the maximum keeps the maximum, spending more than is held leaves 0.
TEST_F(MainModelTest, TotalsStayWithinZeroAndTheMaximum) {
  // INT_MAX - 2 plus 5 would overflow an int, and 10 plus INT_MIN is far below zero; both must
  // stop at the limit instead of wrapping. 7 - 7 reaches 0 exactly.
  struct Case {
    int start;
    int change;
    int expected;
  } cases[] = {{INT_MAX, 5, INT_MAX}, {INT_MAX - 2, 5, INT_MAX}, {10, -25, 0}, {10, INT_MIN, 0}, {0, INT_MAX, INT_MAX},
               {7, -7, 0}};
  for (const Case& c : cases) {
    // Setting the field changes memory only; the update below is what writes the result to the
    // store.
    MainModel::totalCoin = c.start;
    MainModel::UpdateTotalCoin(c.change);
    EXPECT_EQ(MainModel::totalCoin, c.expected) << c.start << " + " << c.change;
    EXPECT_EQ(prefs->GetInt64("user-coin"), c.expected);
    MainModel::totalHeart = c.start;
    MainModel::UpdateHeart(c.change);
    EXPECT_EQ(MainModel::totalHeart, c.expected);
    MainModel::keyQuantity = c.start;
    MainModel::UpdateKeyTreasure(c.change);
    EXPECT_EQ(MainModel::keyQuantity, c.expected);
  }
}

TEST_F(MainModelTest, SaveMapLevelMovesTheNextLevelOn) {
  // Saving writes the store and leaves the field alone. GetMapLevel then reads the store again,
  // gets 4 and moves the field to 5.
  MainModel::SaveMapLevel(4);
  EXPECT_EQ(prefs->saveCount, 1);
  EXPECT_EQ(MainModel::mapLevel, 0);  // untouched until asked
  EXPECT_EQ(MainModel::GetMapLevel(), 5);
  EXPECT_EQ(MainModel::mapLevel, 5);
}

// The expected list has no "map-level": that key is written by SaveMapLevel alone, so saving the
// profile cannot move the player's progress.
TEST_F(MainModelTest, SaveAllInfoWritesTheProfileInOrderThenFlushesOnce) {
  MainModel::unlockSkins = {1, 4, 7};
  MainModel::totalCoin = -20;
  MainModel::nextBossName = "boss3";
  MainModel::SaveAllInfo();
  EXPECT_EQ(prefs->writes, (Order{"current-skin", "unlock-skins", "user-heart", "user-coin", "spin-quantity",
                                  "key-quantity", "next-map-boss", "prev-map-boss", "next-boss-name"}));
  EXPECT_EQ(prefs->saveCount, 1);
  EXPECT_FALSE(prefs->HasPendingChanges());
  EXPECT_EQ(prefs->GetString("unlock-skins"), "1,4,7");
  // Saving writes the field as it stands. The limit at zero is applied when a balance is changed
  // or loaded, not here.
  EXPECT_EQ(prefs->GetInt("user-coin"), -20);
  EXPECT_EQ(prefs->GetString("next-boss-name"), "boss3");
}

TEST_F(MainModelTest, AnEmptySkinListNeverOverwritesTheStoredText) {
  prefs->SetString("unlock-skins", "1,5");
  MainModel::unlockSkins.clear();
  // The setup above went through the same recording store, so its write has to be forgotten before
  // the call under test.
  prefs->writes.clear();
  MainModel::SaveAllInfo();
  EXPECT_EQ(prefs->GetString("unlock-skins"), "1,5");
  EXPECT_EQ(std::count(prefs->writes.begin(), prefs->writes.end(), "unlock-skins"), 0);
}

TEST_F(MainModelTest, BalanceChangesAreSavedAtOnce) {
  MainModel::LoadConfig("{}");
  MainModel::UpdateTotalCoin(30);
  MainModel::UpdateHeart(2);
  MainModel::UpdateKeyTreasure(3);
  MainModel::BuySkin(3);
  MainModel::BuySkin(3);  // no check for a duplicate
  // Three balance changes and two purchases make five saves, so loading the configuration on a
  // fresh store saves nothing.
  EXPECT_EQ(prefs->saveCount, 5);
  EXPECT_EQ(prefs->GetInt("user-coin"), 30);
  EXPECT_EQ(prefs->GetInt("user-heart"), 2);
  EXPECT_EQ(prefs->GetInt("key-quantity"), 3);
  EXPECT_EQ(prefs->GetString("unlock-skins"), "1,3,3");
}

// Each field gets a value that differs from its starting one, so a field the method forgets would
// show up.
TEST_F(MainModelTest, InitGameInfoStartsAFreshRun) {
  MainModel::keyQuantity = 4;
  MainModel::health = -10;
  MainModel::levelCoin = 9;
  MainModel::levelTreasureKeys = 7;
  MainModel::keys = {"red"};
  MainModel::savePoint = rh::Vec2{3, 4};
  MainModel::levelResult.reset();
  MainModel::InitGameInfo();
  EXPECT_EQ(MainModel::health, 100);
  EXPECT_FLOAT_EQ(MainModel::GetRemainHealth(), 1.0f);
  EXPECT_EQ(MainModel::levelCoin, 0);
  // The run starts with the 4 treasure keys the player owns, not with zero; the 7 left from the
  // earlier run is overwritten.
  EXPECT_EQ(MainModel::levelTreasureKeys, 4);
  EXPECT_TRUE(MainModel::keys.empty());
  EXPECT_FALSE(MainModel::savePoint);
  // ASSERT ends the test here if the result is missing, because the next line dereferences it.
  ASSERT_TRUE(MainModel::levelResult);
  EXPECT_EQ(*MainModel::levelResult, LevelResult{});

  MainModel::health = -15;
  // Health is divided by 100 without a lower limit, so -15 gives -0.15. A caller that draws a bar
  // has to expect a negative share.
  EXPECT_FLOAT_EQ(MainModel::GetRemainHealth(), -0.15f);
  MainModel::savePoint = rh::Vec2{1, 2};
  MainModel::ResetSavePoint();
  EXPECT_EQ(MainModel::health, 100);
  EXPECT_TRUE(MainModel::savePoint);  // the save point itself stays
}

// Keys are a list that may hold equal names, one for each key picked up. Removing takes the
// earliest match and keeps the order of the others, and removing a name that is not held does
// nothing.
TEST_F(MainModelTest, RemovingADoorKeyTakesOnlyTheFirstEqualOne) {
  MainModel::AddKey("red");
  MainModel::AddKey("blue");
  MainModel::AddKey("red");
  MainModel::RemoveKey("red");
  EXPECT_EQ(MainModel::keys, (Order{"blue", "red"}));
  EXPECT_TRUE(MainModel::HasKey("red"));
  MainModel::RemoveKey("green");
  EXPECT_EQ(MainModel::keys.size(), 2u);
  EXPECT_FALSE(MainModel::HasKey("green"));
}

// Both conditions are needed. A stored 0 already means that the first level has been completed, so
// such a player is no longer new.
TEST_F(MainModelTest, ForcePlayOnlyForANewPlayerWithTheSettingOn) {
  struct Case {
    bool setting;
    int storedMapLevel;  // -1: nothing completed
    bool expected;
  } cases[] = {{true, -1, true}, {false, -1, false}, {true, 0, false}};
  for (const auto& c : cases) {
    MainModel::forcePlayBegin = c.setting;
    prefs->SetInt("map-level", c.storedMapLevel);
    EXPECT_EQ(MainModel::CheckForcePlayTutorial(), c.expected) << c.setting << " " << c.storedMapLevel;
  }
}

// The first pass plays the whole order and each later pass leaves out entry 0, so with ten levels
// the passes are 10, then 9 long: 19 gives 9, 20 gives 1, 28 gives 9 and 29 gives 1 again. An
// empty order or a negative level has no index.
TEST(MapLevelToIndex, WrapsOnceWholeThenSkipsTheFirstLevel) {
  struct Case {
    int mapLevel, length;
    std::optional<int> index;
  } cases[] = {
      {0, 10, 0},  {9, 10, 9},  {10, 10, 0}, {19, 10, 9}, {20, 10, 1},
      {28, 10, 9}, {29, 10, 1}, {37, 10, 9}, {38, 10, 1},
      // short orders end instead of looping for ever
      {0, 1, 0},   {1, 1, 0},   {2, 1, 0},   {1000000, 1, 0},
      {0, 2, 0},   {3, 2, 1},   {4, 2, 1},   {5, 2, 1},
      {0, 0, std::nullopt}, {7, 0, std::nullopt}, {-1, 5, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MainModel::MapLevelToIndex(c.mapLevel, c.length), c.index) << c.mapLevel << " of " << c.length;
}

TEST(MapLevelToIndex, MatchesThePlainSubtractionRule) {
  // The rule as it reads: subtract L the first time, L - 1 every later time.
  for (int length = 2; length <= 7; ++length) {
    // Sixty levels reach well past the second pass for each of these lengths. The lengths start at
    // 2 because with 1 the loop below would subtract 0 for ever.
    for (int m = 0; m < 60; ++m) {
      int i = m;
      bool first = true;
      // For level 12 of 5: 12 - 5 = 7 is still too large, and 7 - 4 = 3 is the index.
      while (i >= length) {
        i -= first ? length : length - 1;
        first = false;
      }
      EXPECT_EQ(MainModel::MapLevelToIndex(m, length), i) << m << " of " << length;
    }
  }
}

// The prefix must stand at the very start and in lower case; "boss" alone is just long enough.
TEST(IsBossName, NeedsMoreThanThreeCharactersStartingWithBoss) {
  EXPECT_TRUE(MainModel::IsBossName("boss"));
  EXPECT_TRUE(MainModel::IsBossName("boss12"));
  EXPECT_FALSE(MainModel::IsBossName("bos"));
  EXPECT_FALSE(MainModel::IsBossName("Boss1"));
  EXPECT_FALSE(MainModel::IsBossName("level-boss"));
}

class FindNextBossLevelTest : public GameTest {
 protected:
  // Puts the player at map level m (m levels completed).
  void At(int m) { prefs->SetInt("map-level", m - 1); }
};

TEST_F(FindNextBossLevelTest, FindsTheNextAndPreviousBossesOnTheRealSchedule) {
  // Two orders with the boss at index 2 but of different lengths, so the same search meets the
  // wrap at different places.
  const Order fiveWithBossAt2 = {"l0", "l1", "boss", "l3", "l4"};
  const Order spec = {"level1", "level2", "boss1", "level3"};
  struct Case {
    Order order;
    int mapLevel;
    // The two directions differ: the search forward includes the current level, the search
    // backward starts one below it. When no earlier boss exists, the previous one is stored as 0.
    int next, prev;  // stored values (prev clamped at 0)
    std::string name;
  } cases[] = {
      {spec, 1, 2, 0, "boss1"},
      {spec, 2, 2, 0, "boss1"},  // the current level counts as the next boss
      {spec, 3, 6, 2, "boss1"},  // 4 -> 0, 5 -> 1, 6 -> 2
      {fiveWithBossAt2, 8, 11, 7, "boss"},    // 9 -> 4, 10 -> 1, 11 -> 2
      {fiveWithBossAt2, 10, 11, 7, "boss"},   // back: 9 -> 4, 8 -> 3, 7 -> 2
      {fiveWithBossAt2, 12, 15, 11, "boss"},  // passes of 4 from the third one on
      {fiveWithBossAt2, 3, 7, 2, "boss"},
      {{"a", "b", "boss1", "c", "boss2"}, 3, 4, 2, "boss2"},
  };
  for (const auto& c : cases) {
    // The result of the case before must not remain in the fields, or a search that found nothing
    // could still pass.
    MainModel::ResetForTests();
    At(c.mapLevel);
    MainModel::FindNextBossLevel(c.order);
    EXPECT_EQ(MainModel::nexMapBoss, c.next) << "from " << c.mapLevel;
    EXPECT_EQ(MainModel::lastMapBoss, c.prev) << "from " << c.mapLevel;
    EXPECT_EQ(MainModel::nextBossName, c.name) << "from " << c.mapLevel;
    EXPECT_EQ(prefs->GetInt("next-map-boss"), c.next) << "saved";
  }
}

// Checks the search against the index rule instead of against fixed numbers. With six entries the
// first pass has 6 levels and the later ones 5, so 40 levels cover several wraps.
TEST_F(FindNextBossLevelTest, EveryFoundBossReallyPlaysThatBoss) {
  const Order order = {"l0", "boss1", "l2", "l3", "boss2", "l5"};
  for (int m = 0; m < 40; ++m) {
    At(m);
    MainModel::FindNextBossLevel(order);
    const int next = MainModel::nexMapBoss, prev = MainModel::lastMapBoss;
    ASSERT_GE(next, m);
    EXPECT_TRUE(MainModel::IsBossName(order[*MainModel::MapLevelToIndex(next, 6)])) << m;
    EXPECT_EQ(order[*MainModel::MapLevelToIndex(next, 6)], MainModel::nextBossName) << m;
    // No level from the current one up to the found one may be a boss, which proves that the
    // nearest was taken.
    for (int k = m; k < next; ++k) EXPECT_FALSE(MainModel::IsBossName(order[*MainModel::MapLevelToIndex(k, 6)])) << m;
    // A previous boss of 0 stands for none. That is unambiguous here because entry 0 of this order
    // is not a boss.
    if (prev > 0) {
      EXPECT_TRUE(MainModel::IsBossName(order[*MainModel::MapLevelToIndex(prev, 6)])) << m;
      for (int k = prev + 1; k < m; ++k) EXPECT_FALSE(MainModel::IsBossName(order[*MainModel::MapLevelToIndex(k, 6)])) << m;
    }
  }
}

// The three orders are one entry without a boss, several without a boss, and an empty list. In
// each case the search must end and leave the earlier values alone.
TEST_F(FindNextBossLevelTest, WithoutABossNothingChangesAndNothingIsSaved) {
  MainModel::nexMapBoss = 5;
  MainModel::lastMapBoss = 3;
  MainModel::nextBossName = "boss9";
  for (const Order& order : {Order{"level1"}, Order{"l0", "l1", "l2"}, Order{}}) {
    At(7);
    MainModel::FindNextBossLevel(order);  // one entry, none, or nothing at all: it ends
    EXPECT_EQ(MainModel::nexMapBoss, 5);
    EXPECT_EQ(MainModel::lastMapBoss, 3);
    EXPECT_EQ(MainModel::nextBossName, "boss9");
  }
  // Setting a key does not count as a save, so the calls to At above leave this at zero.
  EXPECT_EQ(prefs->saveCount, 0);
}

// With a single entry each level maps to index 0, so the current level 5 is itself the next boss
// and level 4 the previous one.
TEST_F(FindNextBossLevelTest, AOneLevelBossOrderIsTheBossEveryTime) {
  At(5);
  MainModel::FindNextBossLevel({"boss1"});
  EXPECT_EQ(MainModel::nexMapBoss, 5);
  EXPECT_EQ(MainModel::lastMapBoss, 4);
}

TEST_F(FindNextBossLevelTest, TheRemoteOrderWinsOverTheArgument) {
  MainModel::mapSortOrder = {"a", "b", "c", "boss7"};
  At(0);
  // The argument has a boss at index 0, so using it from level 0 would give 0. The answer 3 can
  // come only from the remote order.
  MainModel::FindNextBossLevel({"boss0", "x", "boss2"});
  EXPECT_EQ(MainModel::nexMapBoss, 3);
  EXPECT_EQ(MainModel::nextBossName, "boss7");
  // Cleared so that the 3 below must come from the second call and not from the first.
  MainModel::nexMapBoss = -1;
  MainModel::FindNextBossLevel({});  // the remote order alone is enough
  EXPECT_EQ(MainModel::nexMapBoss, 3);
}

// Each row lists the skins that may come out. Owned skins are left out, and when the player has
// them all the catalogue's first premium skin is given, here 6 although 3 is the smaller number.
TEST_F(MainModelTest, RandomSkinIsAPremiumSkinNotOwned) {
  struct Case {
    std::string catalogue;
    std::vector<int> owned;
    std::set<int> allowed;
  } cases[] = {
      {R"({"premium_skins":[{"skin":2},{"skin":3},{"skin":4}]})", {1, 2, 4}, {3}},
      {R"({"premium_skins":[{"skin":2},{"skin":3}]})", {1}, {2, 3}},
      {R"({"premium_skins":[{"skin":6},{"skin":3}]})", {3, 6}, {6}},  // all owned: the first
      {R"({"coin_skins":[{"skin":5}]})", {1}, {1}},                   // no premium skins: skin 1
      {"{}", {}, {1}},
  };
  for (const auto& c : cases) {
    MainModel::storeConfig = c.catalogue;
    MainModel::unlockSkins = c.owned;
    std::set<int> seen;
    // The choice is random, so it is drawn often enough that missing one of two skins is
    // practically impossible if both are about equally likely.
    for (int i = 0; i < 50; ++i) seen.insert(MainModel::GetRandomSkin());
    if (c.allowed.size() > 1) {
      EXPECT_EQ(seen, c.allowed) << c.catalogue;  // 50 draws reach both
    }
    for (int s : seen) EXPECT_TRUE(c.allowed.count(s)) << c.catalogue << " gave " << s;
  }
}

// The level in the catalogue is compared with the stored number of the last completed level, not
// with the next map level: stored 4 matches "level":4 although the player is now at 5. Skins 8 and
// 9 share that level and the first one listed wins. The answer is -1 when nothing matches, also
// for a player who has completed nothing.
TEST_F(MainModelTest, RescueSkinBelongsToTheLevelJustCompleted) {
  MainModel::storeConfig = R"({"rescue_skins":[{"skin":8,"level":4},{"skin":9,"level":4},{"skin":10,"level":0}]})";
  struct Case {
    int storedMapLevel, skin;
  } cases[] = {{4, 8}, {0, 10}, {3, -1}, {-1, -1}};
  for (const auto& c : cases) {
    prefs->SetInt("map-level", c.storedMapLevel);
    EXPECT_EQ(MainModel::GetUnlockRescueSkin(), c.skin) << c.storedMapLevel;
  }
}

}  // namespace
