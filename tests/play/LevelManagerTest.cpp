// Choosing and placing the level for the player's progress, recording the win, the skip
// button's timing per level, and the template order used by the content tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "play/LevelBundles.h"
#include "play/LevelManager.h"
#include "play/MapConfig.h"
#include "play/PlayTest.h"
#include "play/Timeline.h"

namespace {

using Names = std::vector<std::string>;

// A level template that counts one target and is recognisable by its name.
rh::Json Level(const std::string& name) {
  // Runs the level manager on templates installed in real bundles and checks which one ends up as
  // its child, along with the model, the saved profile and the analytics. StartRun opens a scene,
  // sets the manager's fields and then calls GameController::Init, which starts the run; Finish
  // records the win. The skip timing is tested on a bare MapConfig without a manager, and the
  // template order on the comparer alone.
  return rh::Json{{"name", name}, {"children", rh::Json::array({{{"name", "target"}, {"tag", "star"}}})}};
}

// Each test installs the templates it needs, because a name missing from the bundles is itself one
// of the cases.
class LevelManagerTest : public playtest::PlayTest {
 protected:
  // Opens the level scene with a level manager and starts a run as the scene controller does.
  LevelManager* StartRun(const Names& defaults, bool fromCache = true, int levelStart = 0) {
    LevelManager* manager = nullptr;
    // The fields are set while the scene is being built, so they are in place before Init chooses
    // a level.
    OpenLevel([&](rh::Scene&) {
      manager = rh::GameObject::Create("level-manager")->AddComponent<LevelManager>();
      manager->m_levelsSortDefault = defaults;
      manager->m_loadFromCache = fromCache;
      manager->m_levelStart = levelStart;
    });
    GameController::Init();
    return manager;
  }
  static std::string Placed(LevelManager* manager) {
    rh::Transform* t = manager->transform();
    // Gives the name for exactly one child. Otherwise it gives the number in brackets, such as
    // "(0)" or "(2)", so a failed comparison shows how many levels were placed.
    return t->childCount() == 1 ? t->GetChild(0)->gameObject()->name() : "(" + std::to_string(t->childCount()) + ")";
  }

  // Destroyed after TearDown, when it also deletes its folder and resets the resource directories.
  playtest::LevelBundles bundles;
};

TEST_F(LevelManagerTest, TheLevelComesFromTheOrdersWithTheDefaultLengthWrapping) {
  // r4 is here to expose wrapping by the wrong length: level 4 over five remote names would pick
  // it, while 4 % 3 gives index 1 and so r1.
  ASSERT_TRUE(bundles.Install({{"a", Level("a")}, {"b", Level("b")}, {"c", Level("c")}, {"r0", Level("r0")},
                               {"r1", Level("r1")}, {"r4", Level("r4")}}));
  // Map levels count from 0. Level 7 over three defaults would be 7 % 3 = 1, but the skipped index
  // 0 moves it on to 2. A remote name without a template falls back to the default at the same
  // index, so "ghost" gives "b"; when that is missing too, the player goes home.
  struct Case {
    const char* what;
    int mapLevel;
    Names remote, defaults;
    std::string placed;  // empty: sent home
    int index;
  } cases[] = {
      {"a fresh profile", 0, {}, {"a", "b", "c"}, "a", 0},
      {"the third pass skips index 0", 7, {}, {"a", "b", "c"}, "c", 2},
      {"a remote name, wrapped by the default length", 4, {"r0", "r1", "r2", "r3", "r4"}, {"a", "b", "c"}, "r1", 1},
      {"a remote name without a template", 1, {"r0", "ghost"}, {"a", "b", "c"}, "b", 1},
      {"no template at all", 1, {"r0", "ghost"}, {"a", "gone"}, "", 1},
  };
  for (const Case& c : cases) {
    // The profile holds one less than the level that will be played, so a fresh one is -1 here and
    // plays level 0.
    prefs->SetInt("map-level", c.mapLevel - 1);
    MainModel::mapSortOrder = c.remote;
    // The start event looked for below must come from this case.
    analytics->lines.clear();
    LevelManager* manager = StartRun(c.defaults);
    if (c.placed.empty()) {
      EXPECT_FALSE(MainModel::levelResult) << c.what << ": home without a result";
      // The scene change needs a few frames to complete.
      Frames(3);
      EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home") << c.what;
      continue;
    }
    EXPECT_EQ(Placed(manager), c.placed) << c.what;
    ASSERT_TRUE(MainModel::levelResult) << c.what;
    // The result keeps the index into the order, while the analytics line carries the map level: 2
    // and 7 in the second case.
    EXPECT_EQ(MainModel::levelResult->realMapLevel, c.index) << c.what;
    EXPECT_EQ(MainModel::remainPoint, 1) << c.what << ": the placed level is counted";
    EXPECT_NE(std::find(analytics->lines.begin(), analytics->lines.end(),
                        R"({"event":"LEVEL_START","params":{"level":)" + std::to_string(c.mapLevel) + "}}"),
              analytics->lines.end())
        << c.what;
  }
}

TEST_F(LevelManagerTest, OnlyALevelPlayedFromTheProfileRecordsItsWin) {
  ASSERT_TRUE(bundles.Install({{"a", Level("a")}, {"b", Level("b")}, {"c", Level("c")}}));
  struct Case {
    bool fromCache;
    int levelStart;
    std::string placed;
    int mapLevelAfter;
  } cases[] = {
      {true, 0, "b", 5},   // the profile is at map level 4, index 1 on the second pass
      {false, 0, "a", 4},  // trying out level 0 leaves the profile where it was
  };
  for (const Case& c : cases) {
    // Set again for each case, since the first one's win moves the profile on.
    prefs->SetInt("map-level", 3);
    LevelManager* manager = StartRun({"a", "b", "c"}, c.fromCache, c.levelStart);
    EXPECT_EQ(Placed(manager), c.placed);
    if (!c.fromCache) {
      // A tried-out level replaces the map level and the order in the model, but its win must not
      // reach the profile.
      EXPECT_EQ(MainModel::mapLevel, 0);
      EXPECT_EQ(MainModel::mapSortOrder, (Names{"a", "b", "c"}));
    }
    GameController::Finish({0, 0, 0});
    EXPECT_EQ(MainModel::GetMapLevel(), c.mapLevelAfter) << c.fromCache;
  }
}

// The home screen's boss bar reads the boss levels around the map level; the level manager
// works them out when a level starts and again when it is won.
TEST_F(LevelManagerTest, TheBossProgressIsWorkedOutAtTheStartAndAgainAtTheGoal) {
  const Names order = {"a", "b", "boss1", "c", "boss2", "d"};
  std::map<std::string, rh::Json> levels;
  for (const auto& name : order) levels[name] = Level(name);
  ASSERT_TRUE(bundles.Install(levels));
  // Next and last are positions in the order, counted from 0.
  auto expectBosses = [this](const char* when, int next, int last, const std::string& name) {
    EXPECT_EQ(MainModel::nexMapBoss, next) << when;
    EXPECT_EQ(MainModel::lastMapBoss, last) << when;
    EXPECT_EQ(MainModel::nextBossName, name) << when;
    EXPECT_EQ(prefs->GetInt("next-map-boss"), next) << when << ": saved";
  };
  prefs->SetInt("map-level", 1);  // playing map level 2, the first boss
  ASSERT_EQ(MainModel::nexMapBoss, -1);
  StartRun(order);
  // The boss being played still counts as the next one, at index 2, and with no boss before it the
  // last is 0. The win moves both on: boss2 at 4 is next and boss1 at 2 is last.
  expectBosses("at the start", 2, 0, "boss1");
  GameController::Finish({0, 0, 0});
  expectBosses("after the win", 4, 2, "boss2");
}

TEST_F(LevelManagerTest, TheSkipButtonFollowsTheLevelsTiming) {
  // In the second case the button shows at 20, hides 5 s later at 25, and the 10 s wait runs from
  // the hiding, so it returns at 35. A visible time of -1 leaves it up for good. A first wait of
  // -1 shows it at once and also keeps it, whatever the visible time.
  struct Case {
    float first, after, visible;
    std::vector<std::pair<double, bool>> shows;  // seconds from the level's start
  } cases[] = {
      {20, 10, -1, {{20, true}}},
      {20, 10, 5, {{20, true}, {25, false}, {35, true}, {40, false}, {50, true}, {55, false}}},
      {-1, 10, 5, {{0, true}}},
  };
  for (const Case& c : cases) {
    playtest::Timeline timeline;
    timeline.Watch(GameController::showSkipLevelEvent);
    MapConfig* config = nullptr;
    OpenLevel([&](rh::Scene&) {
      config = rh::GameObject::Create("level")->AddComponent<MapConfig>();
      config->m_waitFirstTime = c.first;
      config->m_waitAfterFirstTime = c.after;
      config->m_visibleTime = c.visible;
    });
    const double start = rh::Time::time();
    // Long enough for the hiding at 55 but short of the next showing at 65.
    Seconds(57);
    // Must stop the test on a mismatch, as the loop below indexes both lists together.
    ASSERT_EQ(timeline.entries.size(), c.shows.size()) << c.first << " " << c.visible;
    for (size_t i = 0; i < c.shows.size(); ++i) {
      // Allows one and a half frames, since events can fall only on a frame.
      EXPECT_NEAR(timeline.entries[i].first - start, c.shows[i].first, 1.5 / 60) << i;
      EXPECT_EQ(timeline.entries[i].second, c.shows[i].second ? "showSkipLevelEvent(true)" : "showSkipLevelEvent(false)");
    }
  }
}

TEST_F(LevelManagerTest, TheSkipTimingEndsWithItsLevel) {
  playtest::Timeline timeline;
  timeline.Watch(GameController::showSkipLevelEvent);
  MapConfig* config = nullptr;
  OpenLevel([&](rh::Scene&) { config = rh::GameObject::Create("level")->AddComponent<MapConfig>(); });
  config->m_visibleTime = 5;
  Seconds(22);
  // Destroyed while the button is showing, before its 5 s are up. The 40 s that follow would hold
  // the hiding and further showings if the timing lived on.
  rh::Destroy(config->gameObject());
  Seconds(40);
  EXPECT_EQ(timeline.Lines(), Names{"showSkipLevelEvent(true)"});
}

TEST_F(LevelManagerTest, TheTemplateOrderIsAStrictWeakOrderByNumberThenName) {
  const LevelManager::LevelComparer less;
  // Covers repeated names, one number written two ways, a prefix without a number and a name
  // without the prefix.
  Names names = {"level-10", "level-2", "level-boss1", "level-1", "level-02", "level-2", "other", "level-10", "level-"};
  for (const auto& x : names) {
    // std::sort has undefined behaviour unless no name precedes itself, no two precede each other,
    // and the order carries over from pair to pair; the loops try every combination.
    EXPECT_FALSE(less(x, x)) << x;
    for (const auto& y : names) {
      EXPECT_FALSE(less(x, y) && less(y, x)) << x << " " << y;
      for (const auto& z : names)
        if (less(x, y) && less(y, z)) {
          EXPECT_TRUE(less(x, z)) << x << " " << y << " " << z;
        }
    }
  }
  // A fixed seed makes a failure repeatable.
  std::mt19937 shuffle(7);
  for (int round = 0; round < 20; ++round) {
    std::shuffle(names.begin(), names.end(), shuffle);
    std::sort(names.begin(), names.end(), less);
    // Numbers compare by value, so 2 comes before 10; 02 and 2 tie and fall back to the name.
    // Names without a number come last, in name order.
    EXPECT_EQ(names, (Names{"level-1", "level-02", "level-2", "level-2", "level-10", "level-10", "level-", "level-boss1",
                            "other"}));
  }
}

}  // namespace
