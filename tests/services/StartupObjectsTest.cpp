/*
 * Creates the long-lived startup objects and drives GameAssetManager through scene changes,
 * checking what survives and what progress is reported. Scene changes need frames to complete, so
 * each request is followed by ticks before the active scene is checked. Progress arrives through
 * the static updateEvent; tests attach with the address of a local as the key and detach with it
 * before their locals go out of scope.
 */
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfig.h"
#include "services/SocialManager.h"

namespace {

class StartupObjectsTest : public test::GameTest {};

// The long-lived objects are made side by side in the loading scene; each must wake up and
// outlive the switch to the home scene.
TEST_F(StartupObjectsTest, AllWakeAndSurviveTheSwitchHome) {
  // A scene of its own lets the four objects be created together while that scene loads.
  rh::SceneManager::RegisterScene("Boot", [](rh::Scene&) {
    rh::GameObject::Create("asset-manager")->AddComponent<GameAssetManager>();
    rh::GameObject::Create("remote-config")->AddComponent<RemoteConfig>();
    rh::GameObject::Create("notifications")->AddComponent<NotificationManager>();
    rh::GameObject::Create("social")->AddComponent<SocialManager>();
  });
  Open("Boot");
  EXPECT_TRUE(GameAssetManager::api);
  // Activation happens during the load itself, with no init call, because the fixture's social
  // service is already initialised.
  EXPECT_EQ(social->calls, std::vector<std::string>{"activate"});
  Frames(3);
  EXPECT_TRUE(MainModel::forcePlayBegin);  // the remote settings were read

  GameAssetManager::api->OpenSceneMain(false);
  Frames(2);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
  int survivors = 0;
  // Transforms are skipped because they belong to the object itself. Each of the four objects then
  // adds one awake component, giving 4.
  for (auto& root : rh::SceneManager::PersistentScene().roots())
    for (auto& c : root->components()) survivors += c->awoken() && dynamic_cast<rh::Transform*>(c.get()) == nullptr;
  EXPECT_EQ(survivors, 4);
}

TEST_F(StartupObjectsTest, TheFirstAssetManagerStaysTheOneInUse) {
  Open("Loading");
  GameAssetManager* first = CreateAssetManager();
  // The second manager is created without taking over api.
  CreateAssetManager();
  EXPECT_EQ(GameAssetManager::api.get(), first);
}

TEST_F(StartupObjectsTest, OpeningHomeInTheBackgroundReportsProgressUpToOne) {
  Open("Loading");
  std::vector<float> progress;
  int key = 0;
  GameAssetManager::updateEvent.Attach(&key, [&](float p) { progress.push_back(p); });
  CreateAssetManager()->OpenSceneMain(true);
  Frames(10);
  // The handler refers to the local progress list, so it must not stay attached to the static
  // event after the test.
  GameAssetManager::updateEvent.DetachAll(&key);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
  ASSERT_FALSE(progress.empty());
  // A lower bound, since the first report may already be beyond 0.8.
  EXPECT_GE(progress.front(), 0.8f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Equal neighbours are allowed; the bar just must not move backwards.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(StartupObjectsTest, OpeningTheLevelWithTheBarRunsItFromPointEightToOneFirst) {
  Open("Home");
  std::vector<float> progress;
  int key = 0;
  GameAssetManager::updateEvent.Attach(&key, [&](float p) { progress.push_back(p); });
  CreateAssetManager()->OpenSceneLevel(true);
  Frames(20);  // 0.33 s: still animating
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home");
  // This makes 40 frames, or 0.67 s: the bar has reached 1 and the level scene has opened.
  Frames(20);
  GameAssetManager::updateEvent.DetachAll(&key);
  EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Level");
  // Unlike the background opening of Home, this animation must start at exactly 0.8.
  EXPECT_FLOAT_EQ(progress.front(), 0.8f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

}  // namespace
