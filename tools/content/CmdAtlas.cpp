// rollhome-content atlas: rasterises the SVG art of folders into atlas pages and files.
#include <cstdio>
#include <set>
#include <string>

#include "Command.h"
#include "lib/atlas/AtlasBuild.h"

namespace {

using namespace rhtool::atlas;

constexpr const char* kUsage =
    "atlas --in DIR [--in DIR ...] --out DIR [--only ATLAS [--allow-empty] | --prune]   rasterise DIR/**/*.svg into "
    "atlas PNG + JSON files";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "rollhome-content atlas: %s (usage: %s)\n", problem.c_str(), kUsage);
  return 2;
}

// Every --in folder gives sprites to the atlases named by its first folder level (the art, and
// the pictures drawn from rig sources). --only ATLAS builds one atlas and leaves the others'
// files alone; --prune builds none and removes the files of atlases whose art is gone in every
// folder. Either way the atlases are one build step each. --allow-empty is for an atlas whose art
// is made during the build (a rig's pictures; a rig may draw none): without art it is no fault,
// and the atlas's old files are cleared.
int Run(const std::vector<std::string>& args) {
  std::vector<std::string> in;
  std::string out, only;
  bool prune = false, allowEmpty = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::printf("usage: rollhome-content %s\n", kUsage);
      return 0;
    }
    if (a == "--prune" || a == "--allow-empty") {
      (a == "--prune" ? prune : allowEmpty) = true;
      continue;
    }
    if (a != "--in" && a != "--out" && a != "--only") return Usage("unknown option '" + a + "'");
    if (i + 1 >= args.size()) return Usage(a + " needs a value");
    if (a == "--in") in.push_back(args[++i]);
    else (a == "--out" ? out : only) = args[++i];
  }
  if (in.empty() || out.empty()) return Usage("--in and --out are required");
  if (prune && !only.empty()) return Usage("--only and --prune do not go together");
  if (allowEmpty && only.empty()) return Usage("--allow-empty goes with --only");

  // Every file is read and drawn before anything is written, so bad art leaves the old atlases.
  std::vector<std::string> errors;
  std::set<std::string> keep;
  bool hasArt = only.empty();
  if (prune || !only.empty())
    for (const auto& [name, files] : FindAtlasSources(in, errors)) {
      if (name == only) hasArt = true;
      else keep.insert(name);
    }
  std::vector<BuiltAtlas> atlases;
  if (!prune && errors.empty() && (hasArt || !allowEmpty)) atlases = BuildAtlases(in, errors, only);
  for (const std::string& e : errors) std::fprintf(stderr, "rollhome-content atlas: %s\n", e.c_str());
  if (!errors.empty()) return 1;
  if (std::string err = WriteAtlases(atlases, out, keep); !err.empty()) {
    std::fprintf(stderr, "rollhome-content atlas: %s\n", err.c_str());
    return 1;
  }
  size_t sprites = 0, pages = 0;
  for (const BuiltAtlas& a : atlases) {
    sprites += a.sprites.size();
    pages += a.pages.size();
  }
  if (!prune)
    std::printf("rollhome-content atlas: %zu atlases, %zu sprites, %zu pages in %s\n", atlases.size(), sprites,
                pages, out.c_str());
  return 0;
}

// Constructing this object at program start adds the command to the shared table.
const rhtool::RegisterCommand reg("atlas", kUsage, Run);

}  // namespace
