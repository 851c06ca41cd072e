#pragma once
// Builds rigs from their sources (docs/formats/rig-source.md): each <rig>.svg with its
// <rig>.anim becomes a rig file in the game's format (docs/formats/rig.md) and one SVG
// picture per drawn attachment, named "<rig>/<slot>[/<attachment>]" for the atlas step.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace rhtool::rig {

struct RigPicture {
  std::string sprite;  // "rescue-ball/eyes/eyes-sad": atlas "rescue-ball"
  std::string svg;
};

struct BuiltRig {
  std::string name;
  std::string json;  // the rig file; empty when only the pictures were built
  std::vector<RigPicture> pictures;
};

struct RigSourceFiles {
  std::string name;
  std::filesystem::path svg, anim;
};

// The sources of a folder: every <rig>.svg, which must have its <rig>.anim beside it (and
// the other way round); only the rig `only` when it is not empty. Faults go to `errors`, one
// line each.
std::vector<RigSourceFiles> FindRigSources(const std::filesystem::path& dir, std::vector<std::string>& errors,
                                           const std::string& only = "");

// The names of the drawings of a folder (every <rig>.svg), whether or not they build.
std::set<std::string> RigSourceNames(const std::filesystem::path& dir);

// Builds one rig from the texts of its files. Without `animText` only the pictures are
// made. The rig file is loaded back with the game's own loader, and every animation marked
// `loop` must end in the pose it starts in. False with one `error` line on a fault.
bool BuildRig(const std::string& name, const std::string& svgText, const std::string& svgFile,
              const std::string* animText, const std::string& animFile, const std::filesystem::path& artDir,
              BuiltRig& out, std::string& error);

// Every source of `dir` (only the rig `only` when it is not empty), read from disk; `artDir` is
// where <image> links must point.
std::vector<BuiltRig> BuildRigFolder(const std::filesystem::path& dir, const std::filesystem::path& artDir,
                                     bool withAnimations, std::vector<std::string>& errors,
                                     const std::string& only = "");

// Writes <outDir>/<rig>.json for each rig and removes the other rig files left there by earlier
// builds, except those of the rigs named in `keep` (built on their own). Returns "" or the fault.
std::string WriteRigFiles(const std::vector<BuiltRig>& rigs, const std::filesystem::path& outDir,
                          const std::set<std::string>& keep = {});

// Writes <outDir>/<sprite>.svg for every picture (so <outDir>/<rig>/..., one folder per rig, which
// is that rig's atlas) and removes the pictures no rig makes any more; the folders of the rigs
// named in `keep` (built on their own) are left as they are, not even looked into. Files whose
// text is unchanged are left untouched. Writing no rig with `keep` = the rigs that have sources
// removes the pictures of the rigs that lost theirs. Returns "" or the fault.
std::string WriteRigPictures(const std::vector<BuiltRig>& rigs, const std::filesystem::path& outDir,
                             const std::set<std::string>& keep = {});

}  // namespace rhtool::rig
