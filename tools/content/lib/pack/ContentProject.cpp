/*
 * Loads the game's content folder, checks it and packs it into the files the game reads.
 * LoadContentProject parses settings, templates, the level order and levels into a ContentProject,
 * and also fills process-wide registries for layers, sprites, rigs and templates. CheckContent and
 * PackContent work on that project afterwards, though scenes, rigs and catalogues are read from
 * disk again when needed. Faults are gathered as text lines instead of stopping the work, so one
 * run can report many.
 */
#include "pack/ContentProject.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/content/TiledLevel.h"
#include "atlas/SvgRaster.h"
#include "platform/content/Bundle.h"
#include "platform/render/Image.h"
#include "platform/render/Rigs.h"
#include "platform/render/Sprites.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/ResourceCipher.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace rhtool {

// An unreadable file and an empty one both return ""; only `ok`, which may be null, tells them
// apart.
std::string ReadFileText(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return "";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes to a temporary file beside the target and renames it, so a failed write leaves the
// earlier file as it was. A folder that could not be made shows up as a failed open.
bool WriteFileText(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // The inner block closes the stream before the rename, so buffered text has reached the file and
  // no open handle gets in the way.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) return false;
  }
  fs::rename(tmp, path, ec);
  return !ec;
}

// Keys are layer names and values their numbers, so {"Front": 5} names layer 5 "Front". Entries
// whose value is not an integer are skipped.
void ApplyLayerSettings(const json& settings) {
  if (!settings.contains("layers") || !settings["layers"].is_object()) return;
  for (auto it = settings["layers"].begin(); it != settings["layers"].end(); ++it)
    if (it.value().is_number_integer()) rh::Layers::Define(it.value().get<int>(), it.key());
}

namespace {

// Returns null after reporting a fault, and callers take null as "skip this file". A file that
// holds just the word null gives the same result without an error.
json ParseJsonFile(const std::string& path, std::vector<std::string>& errors) {
  bool ok = false;
  std::string text = ReadFileText(path, &ok);
  if (!ok) {
    errors.push_back(path + ": cannot be read");
    return nullptr;
  }
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // The library's message starts with a bracketed exception id; the text is cut two characters
    // after the ']' to keep only the readable part.
    errors.push_back(path + ": not valid JSON (" + what.substr(what.find(']') + 2) + ")");
    return nullptr;
  }
}

std::string OrderFile(const ContentProject& p) { return (fs::path(p.root) / "levels" / "order.json").string(); }

std::string LevelFile(const ContentProject& p, const std::string& level) {
  return (fs::path(p.root) / "levels" / (level + ".tmj")).string();
}

// The names of the campaign order, after checking it is a list of distinct names.
std::vector<std::string> OrderNames(const ContentProject& p, std::vector<std::string>* errors) {
  // Faulty entries are reported and dropped while the rest keep their order: ["1", "", "2", "1"]
  // yields "1" and "2". `errors` may be null for callers that only want the names, which keeps the
  // same fault from being reported again by each of them.
  std::vector<std::string> names;
  if (p.levelOrder.is_null()) return names;  // unreadable: already reported
  if (!p.levelOrder.is_array()) {
    if (errors) errors->push_back(OrderFile(p) + ": not a list of level names (like [\"1\", \"2\"])");
    return names;
  }
  for (const json& n : p.levelOrder) {
    if (!n.is_string() || n.get<std::string>().empty()) {
      if (errors) errors->push_back(OrderFile(p) + ": " + n.dump() + " is not a level name");
      continue;
    }
    const std::string name = n.get<std::string>();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      if (errors) errors->push_back(OrderFile(p) + ": level '" + name + "' is listed twice");
      continue;
    }
    names.push_back(name);
  }
  return names;
}

// A folder that does not exist gives an empty list and no error. The search includes subfolders,
// and the sort makes results independent of directory order.
std::vector<fs::path> FilesWithExtension(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The rig files: hand-written ones in content/rigs, then the built ones.
std::vector<fs::path> RigFiles(const ContentProject& p) {
  // Order matters: the first file to use a rig name wins when loading, so a built rig that clashes
  // with a hand-written one is the one reported.
  std::vector<fs::path> files = FilesWithExtension(fs::path(p.root) / "rigs", ".json");
  for (const std::string& dir : p.rigDirs) {
    const std::vector<fs::path> built = FilesWithExtension(dir, ".json");
    files.insert(files.end(), built.begin(), built.end());
  }
  return files;
}

// "ball.json" and "ball.rig.json" both give "ball", and so count as the same rig. The length test
// keeps a bare ".rig" from turning into an empty name.
std::string RigName(const fs::path& file) {
  std::string stem = file.stem().string();  // "ball" or "ball.rig"
  if (stem.size() > 4 && stem.ends_with(".rig")) stem.resize(stem.size() - 4);
  return stem;
}

}  // namespace

// Faults land in p.errors and loading continues with the next item, so the returned project may be
// incomplete; CheckContent passes those errors on.
ContentProject LoadContentProject(const std::string& contentDir, const std::vector<std::string>& extraLevels,
                                  bool includeContentLevels, const std::string& atlasDir,
                                  const std::vector<std::string>& rigDirs) {
  ContentProject p;
  p.root = contentDir;
  p.rigDirs = rigDirs;
  const fs::path root(contentDir);
  if (!atlasDir.empty()) {
    if (std::string e = rh::Sprites::LoadAtlasDirectory(atlasDir); !e.empty()) p.errors.push_back(e);
  }
  // Remembers which file claimed each rig name, so that the error can point to both.
  std::map<std::string, fs::path> rigFileOf;
  for (auto& f : RigFiles(p)) {
    bool ok = false;
    std::string text = ReadFileText(f.string(), &ok);
    const std::string name = RigName(f);
    // The tests run in order: a duplicate is reported and not loaded, then an unreadable file, and
    // only then is the rig handed to the registry. An unreadable file still claims its name.
    if (auto [it, fresh] = rigFileOf.emplace(name, f); !fresh)
      p.errors.push_back(f.string() + ": rig '" + name + "' is also made by " + it->second.string());
    else if (!ok) p.errors.push_back(f.string() + ": cannot be read");
    else if (std::string e = rh::Rigs::Load(name, text); !e.empty()) p.errors.push_back(f.string() + ": " + e);
  }
  p.settings = ParseJsonFile((root / "settings.json").string(), p.errors);
  // Missing settings were reported just above; an empty object lets the rest of the load carry on.
  if (p.settings.is_null()) p.settings = json::object();
  ApplyLayerSettings(p.settings);

  // The registry outlives a project, so it is emptied before this project's templates go in.
  rh::Templates::ClearRegistered();
  for (const char* group : {"common", "home", "level"}) {
    for (auto& f : FilesWithExtension(root / "templates" / group, ".json")) {
      json t = ParseJsonFile(f.string(), p.errors);
      if (t.is_null()) continue;
      const std::string name = f.stem().string();
      // Names must be unique across all three groups, because both the registry and the bundle
      // entries use the name without the group. The first file found keeps it.
      auto dup = std::find_if(p.templates.begin(), p.templates.end(), [&](auto& x) { return x.name == name; });
      if (dup != p.templates.end()) {
        p.errors.push_back(f.string() + ": a template named '" + name + "' already exists (" + dup->file + ")");
        continue;
      }
      // Must come before the next statement, which moves the tree out of t.
      rh::Templates::Register(name, t);
      p.templates.push_back({name, group, f.string(), std::move(t)});
    }
  }

  p.levelOrder = ParseJsonFile((root / "levels" / "order.json").string(), p.errors);
  // Tells CheckContent whether to compare the campaign order with the files in the levels folder.
  p.allLevels = includeContentLevels;
  std::vector<fs::path> levelFiles;
  if (includeContentLevels) levelFiles = FilesWithExtension(root / "levels", ".tmj");
  // Extra levels go last, so that they take over from shipped levels of the same name in the loop
  // below.
  for (auto& e : extraLevels) levelFiles.emplace_back(e);
  for (auto& f : levelFiles) {
    json map = ParseJsonFile(f.string(), p.errors);
    if (map.is_null()) continue;
    const std::string name = f.stem().string();
    rh::LevelConversion conv = rh::ConvertTiledLevel(map, name, f.string());
    p.errors.insert(p.errors.end(), conv.errors.begin(), conv.errors.end());
    // Without a tree there is nothing to keep; the converter's errors have already been added.
    if (conv.tree.is_null()) continue;
    // Levels are matched by file name without extension. A replacement takes the earlier level's
    // slot, so the list holds each name once.
    auto same = std::find_if(p.levels.begin(), p.levels.end(), [&](auto& l) { return l.name == name; });
    if (same != p.levels.end()) *same = {name, f.string(), conv.tree};  // an extra level replaces a shipped one
    else p.levels.push_back({name, f.string(), conv.tree});
  }
  return p;
}

// Starts from the load errors and adds its own, so the result is the full list. It relies on the
// registries that LoadContentProject filled, so the project checked should be the one loaded last.
std::vector<std::string> CheckContent(const ContentProject& p) {
  std::vector<std::string> errors = p.errors;
  for (auto& t : p.templates) {
    rh::BuildResult r = rh::BuildTree(t.tree, t.file);
    errors.insert(errors.end(), r.errors.begin(), r.errors.end());
    // Required fields are looked up on the built object, so a template that produced none is left
    // with its build errors.
    if (r.object)
      for (auto& e : rh::MissingRequiredFields(*r.object, t.file, rh::RequiredScope::Template)) errors.push_back(e);
  }
  for (auto& l : p.levels) {
    auto e = rh::CheckLevelRules(l.tree, l.name, l.file);
    errors.insert(errors.end(), e.begin(), e.end());
    for (auto& m : rh::MissingRequiredFields(l.tree, l.file)) errors.push_back(m);
  }
  const std::vector<std::string> order = OrderNames(p, &errors);
  // Compared in both directions: "3" in the order needs levels/3.tmj, and a file 3.tmj needs "3"
  // in the order. Skipped when the project was loaded without the shipped levels.
  if (p.allLevels) {
    std::error_code ec;
    for (const std::string& name : order)
      if (!fs::is_regular_file(LevelFile(p, name), ec))
        errors.push_back(OrderFile(p) + ": level '" + name + "' has no level file (" + LevelFile(p, name) + ")");
    for (auto& f : FilesWithExtension(fs::path(p.root) / "levels", ".tmj"))
      if (std::find(order.begin(), order.end(), f.stem().string()) == order.end())
        errors.push_back(f.string() + ": the level is not in the campaign order (" + OrderFile(p) + ")");
  }
  // Each scene is read and built from its file here, since the project does not hold scenes.
  for (const char* scene : {"Loading", "Home", "Level"}) {
    const std::string path = (fs::path(p.root) / "scenes" / (std::string(scene) + ".scene")).string();
    std::vector<std::string> perr;
    json j = ParseJsonFile(path, perr);
    errors.insert(errors.end(), perr.begin(), perr.end());
    if (j.is_null()) continue;
    rh::Scene s(scene);
    auto e = rh::BuildScene(s, j, path);
    errors.insert(errors.end(), e.begin(), e.end());
    // The returned text is dropped; the call is made for its errors, so the faults that packing
    // would meet are found here first.
    if (std::string(scene) == "Level") LevelSceneWithOrder(p, j.dump(), path, errors);
    for (auto& m : rh::MissingRequiredFields(s, path)) errors.push_back(m);
  }
  return errors;
}

// Level "1" needs "1.script" in the replay folder. Only the file's presence is tested, not its
// contents, and faults in the order itself are left to CheckContent.
std::vector<std::string> CheckReplays(const ContentProject& p, const std::string& replayDir) {
  std::vector<std::string> errors;
  std::error_code ec;
  for (const std::string& name : OrderNames(p, nullptr)) {
    const std::string replay = (fs::path(replayDir) / (name + ".script")).string();
    if (!fs::is_regular_file(replay, ec))
      errors.push_back(OrderFile(p) + ": level '" + name + "' has no replay (" + replay + ")");
  }
  return errors;
}

namespace {

// The object trees of a scene or template that hold a component of `type`.
void CollectComponents(nlohmann::ordered_json& tree, const std::string& type,
                       std::vector<nlohmann::ordered_json*>& out) {
  // Collects pointers to the component nodes themselves, not to the objects holding them. They
  // point into `tree`, so they last only as long as it does and its lists are not resized.
  if (!tree.is_object()) return;
  if (tree.contains("components") && tree["components"].is_array())
    for (auto& comp : tree["components"])
      if (comp.is_object() && comp.value("type", "") == type) out.push_back(&comp);
  for (const char* list : {"objects", "children"})
    if (tree.contains(list) && tree[list].is_array())
      for (auto& child : tree[list]) CollectComponents(child, type, out);
}

}  // namespace

// Returns the scene text with the campaign order written into its LevelManager, or "" after adding
// an error. The scene file on disk is not touched.
std::string LevelSceneWithOrder(const ContentProject& p, const std::string& sceneText, const std::string& sceneFile,
                                std::vector<std::string>& errors) {
  // The ordered type keeps the scene's keys in their written order. Text that does not parse
  // leaves the list of managers empty and is reported as having 0 of them.
  nlohmann::ordered_json scene = nlohmann::ordered_json::parse(sceneText, nullptr, false);
  std::vector<nlohmann::ordered_json*> managers;
  if (!scene.is_discarded()) CollectComponents(scene, "LevelManager", managers);
  if (managers.size() != 1) {
    errors.push_back(sceneFile + ": needs one LevelManager to take the campaign order (it has " +
                     std::to_string(managers.size()) + ")");
    return "";
  }
  // The order file is the single source of the campaign order, so a second list in the scene is
  // refused rather than overwritten.
  if (managers[0]->contains("m_levelsSortDefault")) {
    errors.push_back(sceneFile + ": the LevelManager's m_levelsSortDefault comes from " + OrderFile(p) +
                     "; leave it out of the scene");
    return "";
  }
  (*managers[0])["m_levelsSortDefault"] = OrderNames(p, nullptr);
  // The manager pointer refers into `scene`, so the order just set through it is part of this
  // output.
  return scene.dump(1);
}

namespace {

// Base64 comes first and encryption second, so a reader has to decrypt and then decode.
std::string EncryptBytes(const std::string& bytes, const std::string& pass) {
  std::vector<uint8_t> b(bytes.begin(), bytes.end());
  return rh::crypto::EncryptResource(rh::crypto::Base64Encode(b), pass);
}

// Builds one bundle in memory and returns its bytes, unencrypted. Each entry added is also noted
// in the manifest, which maps names to entry paths.
std::string BundleOf(const ContentProject& p, const std::string& scene, const std::vector<std::string>& groups,
                     bool withLevels, std::vector<std::string>& errors) {
  rh::BundleWriter w;
  json manifest = {{"scenes", json::array()}, {"templates", json::object()}, {"texts", json::object()}};
  // An empty scene name means a bundle without a scene, as for the levels.
  if (!scene.empty()) {
    const std::string path = (fs::path(p.root) / "scenes" / (scene + ".scene")).string();
    bool ok = false;
    std::string text = ReadFileText(path, &ok);
    if (!ok) errors.push_back(path + ": cannot be read");
    else if (scene == "Level") text = LevelSceneWithOrder(p, text, path, errors);
    const std::string entry = "scenes/" + scene + ".scene";
    w.Add(entry, text);
    manifest["scenes"].push_back(entry);
  }
  for (auto& t : p.templates) {
    // Only templates of the requested groups go in.
    if (std::find(groups.begin(), groups.end(), t.group) == groups.end()) continue;
    const std::string entry = "templates/" + t.name + ".json";
    w.Add(entry, t.tree.dump());
    manifest["templates"][t.name] = entry;
  }
  if (withLevels)
    for (auto& l : p.levels) {
      // Levels are listed among the templates with a prefix, so level "1" is found as "level-1".
      const std::string entry = "levels/level-" + l.name + ".json";
      w.Add(entry, l.tree.dump());
      manifest["templates"]["level-" + l.name] = entry;
    }
  // Text assets of the scene (catalogues).
  if (scene == "Home") {
    // The decor catalogue is optional here: without the file, the bundle has neither the entry nor
    // its manifest line, and no error is raised.
    const std::string decor = (fs::path(p.root) / "catalogue" / "decor.json").string();
    bool ok = false;
    std::string text = ReadFileText(decor, &ok);
    if (ok) {
      w.Add("texts/decor.json", text);
      manifest["texts"]["decor"] = "texts/decor.json";
    }
  }
  // Added last, because the steps above are still filling it.
  w.Add("manifest.json", manifest.dump());
  auto bytes = w.Finish();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Writes everything it can even after a fault. It does not look at p.errors, so load faults have
// to be taken from CheckContent.
bool PackContent(const ContentProject& p, const std::string& outDir, const std::string& pass,
                 std::vector<std::string>& errors) {
  const fs::path out(outDir);
  // Templates of the "common" group go into both scene bundles, while the levels get a bundle of
  // their own.
  struct B {
    const char* resource;
    std::string scene;
    std::vector<std::string> groups;
    bool levels;
  } bundles[] = {
      {"bundles/scene-main", "Home", {"common", "home"}, false},
      {"bundles/scene-level", "Level", {"common", "level"}, false},
      {"bundles/levels", "", {}, true},
  };
  for (auto& b : bundles) {
    std::string bytes = BundleOf(p, b.scene, b.groups, b.levels, errors);
    if (!WriteFileText((out / b.resource).string(), EncryptBytes(bytes, pass)))
      errors.push_back((out / b.resource).string() + ": cannot be written");
  }
  // These files are copied as they are, without encryption, and some change name on the way:
  // store.json becomes loading/store-config.json.
  struct Copy {
    fs::path from;
    const char* to;
  } copies[] = {
      {fs::path(p.root) / "scenes" / "Loading.scene", "loading/Loading.scene"},
      {fs::path(p.root) / "catalogue" / "store.json", "loading/store-config.json"},
      {fs::path(p.root) / "settings.json", "settings.json"},
  };
  for (auto& c : copies) {
    bool ok = false;
    std::string text = ReadFileText(c.from.string(), &ok);
    if (!ok) {
      errors.push_back(c.from.string() + ": cannot be read");
      continue;
    }
    if (!WriteFileText((out / c.to).string(), text)) errors.push_back((out / c.to).string() + ": cannot be written");
  }
  // Avatars: each skin's face rasterised to a PNG of its own, encrypted like the bundles.
  const fs::path avatars = fs::path(p.root) / "art" / "avatars";
  for (auto& f : FilesWithExtension(avatars, ".svg")) {
    bool ok = false;
    std::string svg = ReadFileText(f.string(), &ok);
    // A fresh sprite for each file, so settings from one avatar cannot carry over to the next.
    // Only its image is used; pivot and border are dropped.
    rhtool::atlas::RasterSprite sprite;
    std::string error;
    if (!ok || !rhtool::atlas::RasterizeSvg(svg, sprite, error)) {
      errors.push_back(f.string() + ": " + (ok ? error : "cannot be read"));
      continue;
    }
    std::vector<uint8_t> png = rh::EncodePng(sprite.image);
    const std::string resource = (out / "avatars" / (f.stem().string() + ".png")).string();
    // An empty result from the encoder counts as a failure, so no empty picture is written.
    if (png.empty() || !WriteFileText(resource, EncryptBytes(std::string(png.begin(), png.end()), pass)))
      errors.push_back(resource + ": cannot be written");
  }
  // Rigs are plain resources, loaded by name.
  for (auto& f : RigFiles(p)) {
    bool ok = false;
    std::string text = ReadFileText(f.string(), &ok);
    // The output name is built from RigName, so "ball.json" and "ball.rig.json" would both be
    // written as "ball.rig.json".
    if (!ok || !WriteFileText((out / "rigs" / (RigName(f) + ".rig.json")).string(), text))
      errors.push_back(f.string() + ": cannot be copied");
  }
  // The list belongs to the caller, so entries it already held also make the result false; pass an
  // empty list to learn about this call alone.
  return errors.empty();
}

}  // namespace rhtool
