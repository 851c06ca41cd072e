#include "startup/GameBoot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string DefaultResources() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path candidate : {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources",
                               exe.parent_path().parent_path() / "share" / "rollhome" / "resources"})
      if (fs::is_directory(candidate, ec)) return candidate.string();
  }
  return "resources";
}

}  // namespace

bool GameBoot::Start(std::string& error) {
  const rh::Options& o = rh::Application::options();
  std::string dataDir = o.dataDir;
  if (dataDir.empty()) {
    dataDir = rh::DataDirectory(&error);
    if (dataDir.empty()) return false;
  } else {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
      error = "cannot create the data folder " + dataDir + ": " + ec.message();
      return false;
    }
  }
  const std::string resources = o.resources.empty() ? DefaultResources() : o.resources;
  if (!fs::is_directory(resources)) {
    error = "no resources folder at " + resources + " (build the game, or pass --resources DIR)";
    return false;
  }
  rh::Application::SetDirectories(dataDir, resources);

  std::string warning;
  auto store = rh::SqlitePreferenceStore::Open((fs::path(dataDir) / rh::SqlitePreferenceStore::kFileName).string(), &warning);
  if (!warning.empty()) std::fprintf(stderr, "rollhome: %s\n", warning.c_str());
  if (!store) {
    error = "the profile store cannot be opened";
    return false;
  }
  rh::InstallPrefs(std::move(store));

  rh::DeviceInfo& device = rh::Device::Info();
  device.language = rh::Device::LanguageFromEnvironment();
  device.screenWidth = o.width;
  device.screenHeight = o.height;

  // Layers of the content.
  bool ok = false;
  std::string settings = ReadText(fs::path(resources) / "settings.json", ok);
  if (ok) {
    auto j = nlohmann::json::parse(settings, nullptr, false);
    if (j.is_object() && j.contains("layers") && j["layers"].is_object())
      for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it)
        if (it.value().is_number_integer()) rh::Layers::Define(it.value().get<int>(), it.key());
  }

  // The loading scene is part of the application; the other two come from the bundles.
  rh::SceneManager::RegisterScene("Loading", [resources](rh::Scene& scene) {
    bool found = false;
    const fs::path path = fs::path(resources) / "loading" / "Loading.scene";
    std::string text = ReadText(path, found);
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!found || j.is_discarded()) {
      rh::Application::Fail(3, "damaged installation: " + path.string() + " is missing or unreadable");
      return;
    }
    for (auto& e : rh::BuildScene(scene, j, path.string())) std::fprintf(stderr, "content error: %s\n", e.c_str());
  });
  rh::SceneManager::LoadScene("Loading");
  return true;
}

void GameBoot::Stop() {
  rh::Prefs().Save();
}
