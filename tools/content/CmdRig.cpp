// rollhome-content rig: builds the rigs drawn as SVG (docs/formats/rig-source.md) into rig
// files and atlas pictures.
#include <cstdio>
#include <set>
#include <string>

#include "Command.h"
#include "lib/rig/RigBuild.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "rig --in DIR [--art DIR] [--rigs-out DIR] [--pictures-out DIR] [--only RIG | --prune]   build DIR/<rig>.svg + "
    "<rig>.anim into rigs and atlas pictures";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "rollhome-content rig: %s (usage: %s)\n", problem.c_str(), kUsage);
  return 2;
}

// --only RIG builds one rig and leaves the other rigs' files alone; --prune builds none and
// removes the files of rigs whose source is gone. So the build can draw each rig's pictures in a
// step of its own, as it makes each atlas.
int Run(const std::vector<std::string>& args) {
  std::string in, art, rigsOut, picturesOut, only;
  bool prune = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::printf("usage: rollhome-content %s\n", kUsage);
      return 0;
    }
    if (a == "--prune") {
      prune = true;
      continue;
    }
    std::string* target = a == "--in" ? &in : a == "--art" ? &art : a == "--rigs-out" ? &rigsOut
                                          : a == "--pictures-out" ? &picturesOut : a == "--only" ? &only : nullptr;
    if (!target) return Usage("unknown option '" + a + "'");
    if (i + 1 >= args.size()) return Usage(a + " needs a value");
    *target = args[++i];
  }
  if (in.empty()) return Usage("--in is required");
  if (rigsOut.empty() && picturesOut.empty()) return Usage("give --rigs-out, --pictures-out or both");
  if (prune && !only.empty()) return Usage("--only and --prune do not go together");
  if (art.empty()) art = (fs::path(in) / ".." / "art").lexically_normal().string();

  // Everything is read and checked before anything is written, so a fault leaves the old files.
  std::vector<std::string> errors;
  std::set<std::string> keep;
  if (prune || !only.empty()) {
    std::error_code ec;
    if (!fs::is_directory(in, ec)) return std::fprintf(stderr, "%s: not a folder\n", in.c_str()), 1;
    keep = rhtool::rig::RigSourceNames(in);
    keep.erase(only);
  }
  std::vector<rhtool::rig::BuiltRig> rigs;
  if (!prune) rigs = rhtool::rig::BuildRigFolder(in, art, !rigsOut.empty(), errors, only);
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty()) return 1;
  size_t pictures = 0;
  for (const auto& r : rigs) pictures += r.pictures.size();
  for (const auto& [dir, write] : {std::pair{rigsOut, &rhtool::rig::WriteRigFiles},
                                   std::pair{picturesOut, &rhtool::rig::WriteRigPictures}}) {
    if (dir.empty()) continue;
    if (std::string err = write(rigs, dir, keep); !err.empty()) {
      std::fprintf(stderr, "rollhome-content rig: %s\n", err.c_str());
      return 1;
    }
  }
  if (!prune)
    std::printf("rollhome-content rig: %zu rigs%s%s\n", rigs.size(), rigsOut.empty() ? "" : (" into " + rigsOut).c_str(),
                picturesOut.empty() ? "" : (", " + std::to_string(pictures) + " pictures into " + picturesOut).c_str());
  return 0;
}

const rhtool::RegisterCommand reg("rig", kUsage, Run);

}  // namespace
