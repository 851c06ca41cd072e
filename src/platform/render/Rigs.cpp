/*
 * Keeps one table from rig name to shared, read-only skeleton data and fills it from JSON text, a
 * single file or a folder. LoadDirectory passes each path to LoadFile, which derives the rig name
 * and hands the text to Load, the one place that adds an entry. Faults come back up this chain as
 * text, and an empty string means success.
 */
#include "platform/render/Rigs.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/anim/RigLoader.h"
#include "platform/render/Image.h"

namespace rh {

namespace {
// Built on first use, so it does not depend on the order in which other statics are initialised.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Table() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> table;
  return table;
}
constexpr const char* kSuffix = ".rig.json";
}  // namespace

std::string Rigs::Load(const std::string& name, const std::string& jsonText) {
  RigLoadResult r = LoadRig(jsonText, name);
  if (!r) return r.error;
  // A second load under the same name replaces the entry; whoever holds the old pointer keeps the
  // old data.
  Table()[name] = r.data;
  return "";
}

std::string Rigs::LoadFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::string file = fs::path(path).filename().string();
  const std::string suffix = kSuffix;
  // The <= also turns away a file called just ".rig.json", which would give an empty rig name.
  // "hero.rig.json" has 13 characters, less 9 for the suffix, which leaves "hero".
  if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
    return "rig " + path + ": the file name must end in " + suffix;
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why)) return "rig " + path + " " + why;
  return Load(file.substr(0, file.size() - suffix.size()), std::string(bytes.begin(), bytes.end()));
}

std::string Rigs::LoadDirectory(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "rigs " + dir + ": not a folder";
  std::vector<std::string> files;
  const std::string suffix = kSuffix;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
      files.push_back(it->path().string());
  }
  if (ec) return "rigs " + dir + ": " + ec.message();
  // Folder order is unspecified; sorting makes the same fault come first on every run. Rigs loaded
  // before that fault stay registered.
  std::sort(files.begin(), files.end());
  for (auto& f : files)
    if (std::string err = LoadFile(f); !err.empty()) return err;
  return "";
}

std::shared_ptr<const SkeletonData> Rigs::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

void Rigs::Clear() { Table().clear(); }

}  // namespace rh
