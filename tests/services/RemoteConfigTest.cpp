/*
 * Checks how the remote settings component registers defaults, fetches, activates and copies the
 * resulting values into the static MainModel profile. Most tests use a file-backed service in
 * which server.json plays the server; the last one installs a scripted service that logs the calls
 * it gets. The service must be in place before the component is created, because defaults are
 * registered at creation. Completions run on later frames, so tests tick the engine before they
 * read the profile.
 */
#include <gtest/gtest.h>

#include "platform/services/TempDir.h"
#include "core/GameTest.h"
#include "platform/services/LocalRemoteConfig.h"
#include "services/RemoteConfig.h"

namespace {

using Lines = std::vector<std::string>;

class RemoteConfigTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    rh::Services::InstallRemoteConfig(
        std::make_unique<rh::LocalRemoteConfig>(dir.File("server.json"), dir.File("remote-config.json")));
    Open("Loading");
  }
  // Creates the component, lets it start and its completions run.
  void RunOnce() {
    // A test that wants server values must have written server.json before this point.
    rh::GameObject::Create("remote-config")->AddComponent<RemoteConfig>();
    Frames(3);
  }

  rh::test::TempDir dir;
};

TEST_F(RemoteConfigTest, ServerValuesArriveInTheProfile) {
  rh::test::WriteFile(dir.File("server.json"), R"({
    "MAP_SORT_ORDER": "1,2,boss1,3", "SHOW_SPECIAL_SHOP": "4,9", "TIME_DELAY_NOTHANKS": 2000,
    "FORCE_PLAY_BEGIN": false, "LEVEL_SHOW_POPUP_RATE_US": 7, "LEVEL_SHOW_LUCKY_SPIN": 3,
    "LEVEL_SHOW_X2_LEVEL_REWARD": 8, "SHOW_ADS_BANNER": true, "SHOW_DECOR": true})");
  RunOnce();
  EXPECT_EQ(MainModel::mapSortOrder, (Lines{"1", "2", "boss1", "3"}));
  EXPECT_EQ(MainModel::levelsSpecialShop, (Lines{"4", "9"}));
  EXPECT_EQ(MainModel::timeDelayNothanks, 2000);
  EXPECT_FALSE(MainModel::forcePlayBegin);
  EXPECT_EQ(MainModel::levelShowPopupRateUs, 7);
  EXPECT_EQ(MainModel::levelShowLuckySpin, 3);
  EXPECT_EQ(MainModel::levelShowX2Reward, 8);
  EXPECT_TRUE(MainModel::showAdBanner);
  EXPECT_TRUE(MainModel::showDecor);
  // the new order's next boss is worked out at once (a new player is at map level 0)
  EXPECT_EQ(MainModel::nexMapBoss, 2);
  // The 2 checked above is the zero-based place of boss1 in the order 1, 2, boss1, 3.
  EXPECT_EQ(MainModel::nextBossName, "boss1");
}

TEST_F(RemoteConfigTest, WithoutAServerTheDefaultsApplyOnlyOnceActivated) {
  // RunOnce is not used here because the profile has to be inspected before any frame has run.
  rh::GameObject::Create("remote-config")->AddComponent<RemoteConfig>();
  // until the values have been read, the profile keeps its own initial values
  EXPECT_FALSE(MainModel::forcePlayBegin);
  EXPECT_EQ(MainModel::timeDelayNothanks, 0);
  EXPECT_FALSE(MainModel::CheckForcePlayTutorial());  // a new player loading this fast goes home
  Frames(3);
  // The same question now gets the other answer, because forcePlayBegin has arrived as true.
  EXPECT_TRUE(MainModel::CheckForcePlayTutorial());
  EXPECT_TRUE(MainModel::forcePlayBegin);
  EXPECT_EQ(MainModel::timeDelayNothanks, 2);
  EXPECT_EQ(MainModel::levelShowPopupRateUs, -1);
  EXPECT_EQ(MainModel::levelShowLuckySpin, 5);
  EXPECT_EQ(MainModel::levelShowX2Reward, 5);
  EXPECT_FALSE(MainModel::showAdBanner);
  EXPECT_FALSE(MainModel::showDecor);
  EXPECT_TRUE(MainModel::mapSortOrder.empty());
  EXPECT_EQ(prefs->saveCount, 0);  // no order, no boss search, nothing stored
}

TEST_F(RemoteConfigTest, ListsSplitAtEveryCommaAndKeepTheirBlanks) {
  // Entries are not trimmed, so the space in " level2" stays. The three commas of "a,,b," make
  // four entries, while a text of one space gives an empty list.
  struct Case {
    std::string text;
    Lines list;
  } cases[] = {
      {"level1,level2,boss1", {"level1", "level2", "boss1"}},
      {" ", {}},
      {"", {}},
      {"level1, level2", {"level1", " level2"}},
      {"a,,b,", {"a", "", "b", ""}},
      {"single", {"single"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoteConfig::ParseList(c.text), c.list) << '"' << c.text << '"';
}

TEST_F(RemoteConfigTest, SurvivesTheSwitchToTheHomeScene) {
  RunOnce();
  Open("Home");
  bool alive = false;
  // Objects that outlive a scene switch are held in the persistent scene, so the component is
  // looked for there and not in Home.
  for (auto& root : rh::SceneManager::PersistentScene().roots())
    if (root->GetComponent<RemoteConfig>()) alive = true;
  EXPECT_TRUE(alive);
}

// Records what the component asks of the service, and answers a fetch with a failure.
class ScriptedRemoteConfig : public rh::RemoteConfigService {
 public:
  explicit ScriptedRemoteConfig(Lines* calls) : calls_(calls) {}
  void SetDefaults(Values d) override {
    calls_->push_back("defaults " + std::to_string(d.size()));
    // The base class must still receive the defaults, since the test relies on them for keys that
    // Activate leaves out.
    RemoteConfigService::SetDefaults(std::move(d));
  }
  void Fetch(int64_t cacheAge, Completion done) override {
    calls_->push_back("fetch " + std::to_string(cacheAge));
    // Posted to the main thread instead of called here, so the answer arrives after Fetch has
    // returned, as a real network reply would.
    rh::MainThread::Post([done] { done(false); });
  }
  void Activate(Completion done) override {
    calls_->push_back("activate");
    // The values are set before the completion is posted, so they can be read when it runs.
    // Completion still reports false, and the component is expected to read them regardless.
    active_ = {{"MAP_SORT_ORDER", std::string("a,boss1")}};
    rh::MainThread::Post([done] { done(false); });
  }

 private:
  Lines* calls_;
};

TEST_F(RemoteConfigTest, RegistersOnCreationFetchesWhenStartedAndActivatesEvenAfterAFailedFetch) {
  Lines calls;
  rh::Services::InstallRemoteConfig(std::make_unique<ScriptedRemoteConfig>(&calls));
  rh::GameObject::Create("remote-config")->AddComponent<RemoteConfig>();
  // Nine defaults, one for each key the server test sends. No fetch has been made yet, because
  // that waits for the component to start.
  EXPECT_EQ(calls, Lines{"defaults 9"});
  Frames(3);
  EXPECT_EQ(calls, (Lines{"defaults 9", "fetch 0", "activate"}));
  EXPECT_EQ(MainModel::mapSortOrder, (Lines{"a", "boss1"}));
  // boss1 is at index 1 of the two-entry order.
  EXPECT_EQ(MainModel::nexMapBoss, 1);
  EXPECT_TRUE(MainModel::forcePlayBegin);  // a key not sent reads its registered default
}

}  // namespace
