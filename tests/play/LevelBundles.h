#pragma once
// Level templates delivered the way the game ships them: the three encrypted bundles in a
// resources folder of their own, read by a real GameAssetManager. The main bundle holds an
// empty home scene, so a level that sends the player home really arrives there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "platform/app/Application.h"
#include "platform/app/MainThread.h"
#include "platform/content/Bundle.h"
#include "platform/crypto/Base64.h"
#include "platform/scene/Engine.h"
#include "startup/GameAssetManager.h"

namespace playtest {

class LevelBundles {
 public:
  LevelBundles() {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("rollhome-levels-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_ / "bundles");
  }
  ~LevelBundles() {
    rh::Application::SetDirectories("", "");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LevelBundles(const LevelBundles&) = delete;

  // Writes the bundles with these level templates ("level-" + name each) and starts an asset
  // manager on them (in the loading scene when no scene is open); true once it is ready.
  bool Install(const std::map<std::string, rh::Json>& levels) {
    rh::Json manifest = {{"templates", rh::Json::object()}};
    rh::BundleWriter levelBundle;
    for (const auto& [name, tree] : levels) {
      const std::string entry = "levels/" + name + ".json";
      manifest["templates"]["level-" + name] = entry;
      levelBundle.Add(entry, tree.dump());
    }
    levelBundle.Add("manifest.json", manifest.dump());
    rh::BundleWriter main;
    main.Add("manifest.json", R"({"scenes": ["scenes/Home.scene"]})");
    main.Add("scenes/Home.scene", R"({"objects": []})");
    rh::BundleWriter scene;
    scene.Add("manifest.json", "{}");
    Write(GameAssetManager::RESOURCE_SCENE_MAIN, main);
    Write(GameAssetManager::RESOURCE_SCENE_LEVEL, scene);
    Write(GameAssetManager::RESOURCE_LEVELS, levelBundle);
    rh::Application::SetDirectories("", dir_.string());
    if (!rh::SceneManager::ActiveScene()) {
      rh::SceneManager::LoadScene("Loading");
      rh::Engine::Get().Tick(1.0f / 60);
    }

    GameAssetManager::s_loadOnStart = true;
    GameAssetManager* assets = rh::GameObject::Create("asset-manager")->AddComponent<GameAssetManager>();
    for (int i = 0; i < 200 && !assets->ready(); ++i) {
      rh::Engine::Get().Tick(1.0f / 60);
      rh::MainThread::WaitForAll();
    }
    return assets->ready();
  }

 private:
  void Write(const std::string& resource, const rh::BundleWriter& bundle) {
    const std::vector<uint8_t> bytes = bundle.Finish();
    const std::string text = GameUtils::EncryptString(rh::crypto::Base64Encode(bytes), GameConstant::DECODE_STRING, 256);
    std::ofstream(dir_ / resource, std::ios::binary) << text;
  }
  std::filesystem::path dir_;
};

}  // namespace playtest
