#pragma once
// A clean game per test: fresh in-memory preferences, recording services, a reset engine and
// profile, and the three scenes registered as empty shells (a test can fill the level).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/HubRecorder.h"
#include "core/MainModel.h"
#include "platform/app/MainThread.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingSocial.h"
#include "platform/services/Services.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

namespace test {

// Keeps the order in which keys were written (the plain memory store does not).
class OrderedPrefs : public rh::MemoryPreferenceStore {
 public:
  void SetInt(const std::string& key, int64_t value) override {
    writes.push_back(key);
    MemoryPreferenceStore::SetInt(key, value);
  }
  void SetString(const std::string& key, const std::string& value) override {
    writes.push_back(key);
    MemoryPreferenceStore::SetString(key, value);
  }
  std::vector<std::string> writes;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Engine::Get().Reset();
    rh::MainThread::Drain();
    rh::SceneManager::UnregisterAll();
    MainModel::ResetForTests();
    rh::Device::Info() = rh::DeviceInfo{};
    TrackingManager::adPlatform = "local";
    GameAssetManager::s_loadOnStart = false;  // the scenes below stand in for the bundles

    auto p = std::make_unique<OrderedPrefs>();
    prefs = p.get();
    rh::InstallPrefs(std::move(p));
    auto a = std::make_unique<rh::RecordingAnalytics>();
    analytics = a.get();
    analytics->journal = &journal;
    rh::Services::InstallAnalytics(std::move(a));
    auto s = std::make_unique<rh::RecordingSocial>(true);
    social = s.get();
    social->journal = &journal;
    rh::Services::InstallSocial(std::move(s));

    for (const char* name : {"Loading", "Home", "Level"}) {
      rh::SceneManager::RegisterScene(name, [this, name](rh::Scene& scene) {
        ++builds[name];
        if (std::string(name) == "Level" && levelContent) levelContent(scene);
      });
    }
  }

  void TearDown() override {
    rh::Engine::Get().Reset();
    rh::MainThread::WaitForAll();
    rh::SceneManager::UnregisterAll();
    rh::Services::ResetToDefaults();
    rh::InstallPrefs(std::make_unique<rh::MemoryPreferenceStore>());
    GameAssetManager::s_loadOnStart = true;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) rh::Engine::Get().Tick(1.0f / 60);
  }
  // Opens a scene and lets its switch happen.
  static void Open(const std::string& name) {
    rh::SceneManager::LoadScene(name);
    Frames(1);
  }
  static GameAssetManager* CreateAssetManager() {
    return rh::GameObject::Create("asset-manager")->AddComponent<GameAssetManager>();
  }
  static rh::GameObject* Tagged(const std::string& tag, bool active = true) {
    rh::GameObject* g = rh::GameObject::Create(tag);
    g->SetTag(tag);
    g->SetActive(active);
    return g;
  }

  OrderedPrefs* prefs = nullptr;
  rh::RecordingAnalytics* analytics = nullptr;
  rh::RecordingSocial* social = nullptr;
  std::vector<std::string> journal;  // analytics and social calls, interleaved
  std::map<std::string, int> builds;
  std::function<void(rh::Scene&)> levelContent;
  HubRecorder hub;
};

}  // namespace test
