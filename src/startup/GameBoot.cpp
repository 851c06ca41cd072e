/*
 * Brings the process up before its first frame and shuts it down at the end. Start works in a
 * fixed order because later steps use what earlier ones leave behind: the folders, the profile
 * store, the device data, the content settings, the services, the assets and last the loading
 * scene. A step that ends the start puts a one-line reason in the error text and returns false, so
 * nothing after it runs. The loading scene is only registered and requested here; its file is read
 * when the scene is built.
 */
#include "startup/GameBoot.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/device/Device.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Rigs.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/JsonlAnalytics.h"
#include "platform/services/JsonlSocial.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/NotificationService.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAndroidNotifications.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiSystem.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"
#include "startup/GameOptions.h"

namespace fs = std::filesystem;

namespace {


// Looks for the resources relative to the executable, not the working directory, so the game can
// be started from anywhere. For /opt/game/bin/rollhome it tries /opt/game/bin/resources,
// /opt/game/resources and then /opt/game/share/rollhome/resources, and the first one that is a
// folder wins.
std::string DefaultResources() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path candidate : {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources",
                               exe.parent_path().parent_path() / "share" / "rollhome" / "resources"})
      if (fs::is_directory(candidate, ec)) return candidate.string();
  }
  // A relative path, so this last resort depends on the working directory. It is not checked here;
  // Start checks it and reports it.
  return "resources";
}

// The game's sorting layers, back to front, until the content's settings name them.
[[maybe_unused]] const bool kSortingLayers = [] {
  // Runs during static initialisation, before main, so code that needs layer names has a list even
  // when ApplySettings is never called.
  rh::SortingLayers::SetDefault({"Background", "Default", "Objects", "Player", "Foreground", "Effects"});
  return true;
}();

}  // namespace

// Layers, the collision matrix and the sorting layers of the content.
bool GameBoot::ApplySettings(const std::string& resources, std::string* error) {
  // Collects the first reason for failure in one string. Each later test runs only while that
  // string is empty, so "layers" is looked up only once the root is known to be an object. Nothing
  // global is changed until all the tests have passed, so a rejected file leaves the earlier
  // settings in force.
  const std::string path = (fs::path(resources) / "settings.json").string();
  const rh::io::FileText file = rh::io::ReadFile(path);
  const rh::io::JsonText parsed = file.ok ? rh::io::ParseJson(file.text) : rh::io::JsonText{};
  const nlohmann::json& j = parsed.value;
  std::string why = !file.ok ? file.error : !parsed.ok ? "is damaged: " + parsed.error : "";
  if (why.empty() && !j.is_object()) why = "is damaged: not a JSON object";
  if (why.empty() && (!j.contains("layers") || !j["layers"].is_object())) why = "is damaged: it names no layers";
  if (!why.empty()) {
    why = "the settings " + path + " " + why;
    if (error) *error = why;
    else std::fprintf(stderr, "rollhome: %s\n", why.c_str());
    return false;
  }
  // Layer numbers run from 0 to 31 and other entries are skipped without a message. The range is
  // tested on the 64-bit value before the cast, because 4294967296 cast to int first would arrive
  // as layer 0.
  for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it)
    if (it.value().is_number_integer() && it.value().get<int64_t>() >= 0 && it.value().get<int64_t>() < 32)
      rh::Layers::Define(static_cast<int>(it.value().get<int64_t>()), it.key());
  // Clearing the matrix first keeps pairs from an earlier call from lingering. The pairs below
  // name their layers, so the layers have to be defined by now.
  rh::Physics2D::ResetCollisionMatrix();
  if (j.contains("ignoreLayerCollisions") && j["ignoreLayerCollisions"].is_array())
    for (auto& pair : j["ignoreLayerCollisions"])
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
        rh::Physics2D::IgnoreLayerCollision(pair[0].get<std::string>(), pair[1].get<std::string>(), true);
  // Without this list the layers set earlier stay in force; with it they are replaced as a whole,
  // and entries that are not text are dropped.
  if (j.contains("sortingLayers") && j["sortingLayers"].is_array()) {
    std::vector<std::string> names;
    for (auto& n : j["sortingLayers"])
      if (n.is_string()) names.push_back(n.get<std::string>());
    rh::SortingLayers::Set(names);
  }
  return true;
}

namespace {

// Needs the data folder to exist and the device platform to be settled, since the notification
// service is installed for Android alone.
void InstallServices(const std::string& dataDir) {
  const fs::path d(dataDir);
  rh::Services::InstallAnalytics(std::make_unique<rh::JsonlAnalytics>((d / "analytics.jsonl").string()));
  rh::Services::InstallSocial(std::make_unique<rh::JsonlSocial>((d / "social.jsonl").string()));
  rh::Services::InstallRemoteConfig(
      std::make_unique<rh::LocalRemoteConfig>(GameOptions::RemoteConfig(), (d / "remote-config.json").string()));
  if (rh::Device::IsAndroid())
    rh::Services::InstallNotifications(
        std::make_unique<rh::SimulatedAndroidNotifications>((d / "notifications.jsonl").string()));
  rh::AdMediation::Install(std::make_unique<rh::LocalAdNetwork>(GameOptions::AdsAvailable()));
  // A variable that is set but empty counts as not set, and the platform keeps its value.
  if (const char* platform = std::getenv("ROLLHOME_AD_PLATFORM"); platform && *platform)
    TrackingManager::adPlatform = platform;
}

// The pictures, rigs and sounds of the installation: any that is damaged ends the game
// (the reason names it). A device without sound plays on silently.
std::string LoadAssets(const rh::Options& o, const std::string& resources) {
  // Returns an empty string on success, otherwise the first reason met. A failing sound device is
  // merely printed, but the sound files are loaded even then and in a headless run, so damaged
  // ones are still found.
  const fs::path r(resources);
  if (std::string e = rh::Sprites::LoadAtlasDirectory((r / "atlases").string()); !e.empty()) return e;
  if (std::string e = rh::Rigs::LoadDirectory((r / "rigs").string()); !e.empty()) return e;
  if (!o.headless) {
    if (std::string e = rh::Audio::InstallSdl(); !e.empty())
      std::fprintf(stderr, "rollhome: no sound (%s)\n", e.c_str());
  }
  return rh::AudioClips::Load((r / "sounds").string());
}

}  // namespace

// The caller must not go on after false: depending on the step that failed, the store, the
// services or the assets may not be there.
bool GameBoot::Start(std::string& error) {
  const rh::Options& o = rh::Application::options();
  std::string dataDir = o.dataDir;
  if (dataDir.empty()) {
    dataDir = rh::DataDirectory(&error);
    if (dataDir.empty()) return false;
  } else {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // A path that exists but is not a folder becomes an error code here, so one message below
    // serves both this and a failed creation.
    if (!ec && !fs::is_directory(dataDir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
      error = "cannot create the data folder " + dataDir + ": " + ec.message();
      return false;
    }
  }
  const std::string resources = o.resources.empty() ? DefaultResources() : o.resources;
  std::error_code ec;
  if (!fs::is_directory(resources, ec)) {
    error = "no resources folder at " + resources + (ec ? " (" + ec.message() + ")" : "") +
            " (build the game, or pass --resources DIR)";
    return false;
  }
  rh::Application::SetDirectories(dataDir, resources);

  // Repairs of damaged stored values, and a store rebuilt while saving, are told once each.
  rh::PreferenceStore::DamageReporter() = [](const std::string& line) {
    std::fprintf(stderr, "rollhome: %s\n", line.c_str());
  };
  std::string warning;
  // A warning and a failure are separate: a store that opens with a warning is used, and only a
  // null store ends the start.
  auto store = rh::SqlitePreferenceStore::Open((fs::path(dataDir) / rh::SqlitePreferenceStore::kFileName).string(), &warning);
  if (!warning.empty()) std::fprintf(stderr, "rollhome: %s\n", warning.c_str());
  if (!store) {
    error = "the profile store cannot be opened";
    return false;
  }
  // From here on the store belongs to the preferences, and the local pointer must not be used
  // again.
  rh::InstallPrefs(std::move(store));

  rh::DeviceInfo& device = rh::Device::Info();
  device.language = rh::Device::LanguageFromEnvironment();
  // A portrait screen shows the game in a landscape band (see Letterbox.h).
  const rh::Rect area = rh::GameArea(o.width, o.height);
  device.screenWidth = int(area.width);
  device.screenHeight = int(area.height);
  // Lets a desktop run stand in for a phone (notifications, store links).
  if (const char* p = std::getenv("ROLLHOME_PLATFORM"); p && *p) {
    const std::string platform = p;
    // Other values are ignored and leave the detected platform as it is. This has to happen before
    // InstallServices, which asks whether the device is Android.
    if (platform == "android") device.platform = rh::RuntimePlatform::Android;
    else if (platform == "ios") device.platform = rh::RuntimePlatform::IOS;
  }

  if (!ApplySettings(resources, &error)) {
    error = "damaged installation: " + error;
    return false;
  }
  InstallServices(dataDir);
  if (std::string e = LoadAssets(o, resources); !e.empty()) {
    error = "damaged installation: " + e;
    return false;
  }
  // Pages decode when a scene names them, where something draws them: in a window, or for
  // the screenshots of a headless run. A headless run that never draws decodes none.
  rh::Textures::SetPrefetching(!o.headless || !o.screenshots.empty());
  rh::InstallTweenSystem();
  rh::InstallUISystem();
  rh::Physics2D::EnsureInstalled();
  // LoadingScene tests this text to choose between the level and the home scene, so it is set
  // before that scene is requested.
  GameAssetManager::s_tryLevelFile = GameOptions::Level();

  // The loading scene is part of the application; the other two come from the bundles.
  rh::SceneManager::RegisterScene("Loading", [resources](rh::Scene& scene) {
    // The folder was captured by value because this builder runs after Start has returned and its
    // locals are gone.
    const fs::path path = fs::path(resources) / "loading" / "Loading.scene";
    const rh::io::FileText file = rh::io::ReadFile(path.string());
    const rh::io::JsonText j = file.ok ? rh::io::ParseJson(file.text) : rh::io::JsonText{};
    if (!file.ok || !j.ok) {
      rh::Application::Fail(3, "damaged installation: " + path.string() + " " + (file.ok ? "is damaged: " + j.error : file.error));
      return;
    }
    // The builder can return several problems; the first is enough to name the damage.
    const std::vector<std::string> errors = rh::BuildScene(scene, j.value, path.string());
    if (!errors.empty()) rh::Application::Fail(3, "damaged installation: " + errors[0]);
  });
  rh::SceneManager::LoadScene("Loading");
  return true;
}

// The preferences are saved first, while everything is still installed. The advert network is held
// apart from the other services, so it is released by its own call.
void GameBoot::Stop() {
  rh::Prefs().Save();
  rh::Services::ResetToDefaults();
  rh::AdMediation::Install(nullptr);
}
