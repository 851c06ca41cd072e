#pragma once
// The source content of the game (content/) as the content tool sees it: settings,
// templates, scenes, levels and catalogues, and the shipped resources built from them.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rhtool {

struct ContentProject {
  std::string root;                                  // the content folder
  nlohmann::json settings;                           // settings.json
  struct Template {
    std::string name, group, file;                   // group: "common", "home" or "level"
    nlohmann::json tree;
  };
  std::vector<Template> templates;
  struct Level {
    std::string name, file;                          // "1", "content/levels/1.tmj"
    nlohmann::json tree;                             // converted level template
  };
  std::vector<Level> levels;
  bool allLevels = false;                            // every level of content/levels was read
  // The campaign: level names in the order a player meets them (levels/order.json), written
  // into the level scene's LevelManager by the pack.
  nlohmann::json levelOrder;
  std::vector<std::string> rigDirs;                  // folders of built rigs, beside content/rigs
  std::vector<std::string> errors;
};

// Reads settings and templates (and installs them as the process's layers and templates);
// then converts the levels (every .tmj under content/levels, plus `extraLevels`).
// Sprite names are checked against the atlases in `atlasDir` (the built ones); rigs are
// read from content/rigs and from `rigDirs` (the rigs built from rig sources).
ContentProject LoadContentProject(const std::string& contentDir, const std::vector<std::string>& extraLevels = {},
                                  bool includeContentLevels = true, const std::string& atlasDir = "",
                                  const std::vector<std::string>& rigDirs = {});

// Checks every template, level (rules and references) and scene, that none of them leaves a
// required component field unset, and, when every level was read, that the campaign order and
// the level files agree; returns the problems found.
std::vector<std::string> CheckContent(const ContentProject& project);

// Every level of the campaign order has a replay that wins it (<replayDir>/<level>.script).
std::vector<std::string> CheckReplays(const ContentProject& project, const std::string& replayDir);

// The level scene's text with the campaign order in its LevelManager, or "" (with errors).
std::string LevelSceneWithOrder(const ContentProject& project, const std::string& sceneText,
                                const std::string& sceneFile, std::vector<std::string>& errors);

// Writes the shipped resources into outDir: bundles/scene-main, bundles/scene-level,
// bundles/levels and avatars/avatar-N.png (encrypted), loading/Loading.scene,
// loading/store-config.json and settings.json. Returns false (with errors) on failure.
bool PackContent(const ContentProject& project, const std::string& outDir, const std::string& passPhrase,
                 std::vector<std::string>& errors);

// Helpers shared with tests.
std::string ReadFileText(const std::string& path, bool* ok = nullptr);
bool WriteFileText(const std::string& path, const std::string& text);
// Installs layer names from settings.json ({"layers": {"Ground": 8, ...}}).
void ApplyLayerSettings(const nlohmann::json& settings);

}  // namespace rhtool
