#pragma once
// Builds the game's atlases from a folder of SVG art. The first folder level names the
// atlas ("ball/1-body.svg" is sprite "1-body" of atlas "ball"; deeper folders stay in the
// sprite name: "home/sofa/red.svg" is "home/sofa/red"); SVGs directly in the folder go to
// atlas "common". Each atlas is written as <atlas>.atlas.json and <atlas>-<page>.png
// (docs/formats/atlas.md).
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

// Reads every SVG under the folders and builds the atlases; an atlas may take sprites from
// several folders, but no sprite may come from two. On faults `errors` gets one line per bad
// file ("<path>: <reason>") and nothing is built.
std::vector<BuiltAtlas> BuildAtlases(const std::vector<std::string>& inDirs, std::vector<std::string>& errors);
inline std::vector<BuiltAtlas> BuildAtlases(const std::string& inDir, std::vector<std::string>& errors) {
  return BuildAtlases(std::vector<std::string>{inDir}, errors);
}

// Writes the atlases into `outDir`; returns "" or the fault.
std::string WriteAtlases(const std::vector<BuiltAtlas>& atlases, const std::string& outDir);

}  // namespace rhtool::atlas
