#pragma once
// Builds the game's atlases from a folder of SVG art. The first folder level names the
// atlas ("ball/1-body.svg" is sprite "1-body" of atlas "ball"; deeper folders stay in the
// sprite name: "home/sofa/red.svg" is "home/sofa/red"); SVGs directly in the folder go to
// atlas "common". Each atlas is written as <atlas>.atlas.json and <atlas>-<page>.png
// (docs/formats/atlas.md).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/atlas/Packer.h"
#include "lib/atlas/SvgRaster.h"

namespace rhtool::atlas {

constexpr int kMaxPageSide = 2048;
constexpr int kPadding = 2;

struct AtlasPage {
  rh::Image image;
};

struct BuiltAtlas {
  std::string name;
  std::vector<RasterSprite> sprites;
  PackResult pack;
  std::vector<AtlasPage> pages;
};

// Copies each sprite into its page and repeats its edge pixels into the padding around it,
// so filtering at a sprite's edge never picks up a neighbour.
void ComposePages(BuiltAtlas& atlas, int padding);

// The atlas JSON for `atlas` (page files named <name>-<page>.png).
std::string AtlasJson(const BuiltAtlas& atlas);

// One SVG of the art: the file and its sprite name within its atlas.
struct AtlasSource {
  std::filesystem::path file;
  std::string sprite;
};

// The SVG files under the folders by the atlas they belong to (each folder's sorted), without
// reading them. An atlas may take sprites from several folders (the art, and the pictures drawn
// from rig sources).
std::map<std::string, std::vector<AtlasSource>> FindAtlasSources(const std::vector<std::string>& inDirs,
                                                                 std::vector<std::string>& errors);

// Reads every SVG under the folders (only those of atlas `only` when it is not empty) and builds
// the atlases; no sprite may come from two files. On faults `errors` gets one line per bad file
// ("<path>: <reason>") and nothing is built.
std::vector<BuiltAtlas> BuildAtlases(const std::vector<std::string>& inDirs, std::vector<std::string>& errors,
                                     const std::string& only = "");
inline std::vector<BuiltAtlas> BuildAtlases(const std::string& inDir, std::vector<std::string>& errors,
                                            const std::string& only = "") {
  return BuildAtlases(std::vector<std::string>{inDir}, errors, only);
}

// Writes the atlases into `outDir` and clears the files of every other atlas found there except
// those named in `keep` (atlases built on their own, whose files stay as they are); returns "" or
// the fault. Writing no atlas with `keep` = the atlases that have art removes the ones that lost it.
std::string WriteAtlases(const std::vector<BuiltAtlas>& atlases, const std::string& outDir,
                         const std::set<std::string>& keep = {});

}  // namespace rhtool::atlas
