/*
 * Turns SVG art into packed texture atlases and puts them on disk. BuildAtlases takes the file
 * list from FindAtlasSources, rasterises each SVG, lets Pack choose the places and has
 * ComposePages paint the pages; WriteAtlases then encodes those pages beside the text from
 * AtlasJson. The parts of a BuiltAtlas are tied by index: sprites[i] belongs to
 * pack.placements[i], whose page number indexes both pack.pages and pages. Sprites must therefore
 * not be added, removed or reordered once packed.
 */
#include "lib/atlas/AtlasBuild.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace rhtool::atlas {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Both the JSON and the file writer take page names from here, so they agree: page 0 of "ball" is
// "ball-0.png".
std::string PageFile(const std::string& atlas, size_t page) { return atlas + "-" + std::to_string(page) + ".png"; }

// Reads in binary, so the bytes arrive unchanged. An empty file counts as read and gives empty
// text.
bool ReadText(const fs::path& p, std::string& out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  out = s.str();
  return !f.bad();
}

// The pages an atlas file written earlier refers to (to clear them away when they go).
std::vector<std::string> OldPages(const fs::path& json) {
  std::string text;
  std::vector<std::string> pages;
  if (!ReadText(json, text)) return pages;
  // Parsing with exceptions off gives a discarded value for broken JSON; that is no object, so
  // such a file simply names no pages.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_object() && j.contains("pages") && j["pages"].is_array())
    for (const auto& p : j["pages"])
      if (p.is_object() && p.contains("file") && p["file"].is_string()) pages.push_back(p["file"].get<std::string>());
  return pages;
}

}  // namespace

// Needs atlas.pack to come from the same sprites in the same order, with cells at least this much
// padding wide; less room would let one sprite's border overwrite its neighbour.
void ComposePages(BuiltAtlas& atlas, int padding) {
  atlas.pages.clear();
  for (const PackSize& s : atlas.pack.pages) atlas.pages.push_back({rh::Image(s.width, s.height)});
  for (size_t i = 0; i < atlas.sprites.size(); ++i) {
    const rh::Image& src = atlas.sprites[i].image;
    const PackPlacement& at = atlas.pack.placements[i];
    rh::Image& page = atlas.pages[size_t(at.page)].image;
    // Walks the whole cell, not just the picture: a 10x6 sprite with padding 2 fills 14x10 pixels.
    for (int dy = -padding; dy < src.height + padding; ++dy)
      for (int dx = -padding; dx < src.width + padding; ++dx) {
        const int px = at.x + dx, py = at.y + dy;
        if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
        // Clamping maps padding positions to the nearest edge pixel: dx = -2 reads column 0, and
        // dx = width + 1 reads column width - 1. The sprite needs at least one pixel each way,
        // which Pack demands too.
        const uint8_t* s = src.pixel(std::clamp(dx, 0, src.width - 1), std::clamp(dy, 0, src.height - 1));
        std::copy(s, s + 4, page.pixel(px, py));
      }
  }
}

// The ordered JSON type keeps keys as inserted, so the same atlas gives the same text on each
// build.
std::string AtlasJson(const BuiltAtlas& atlas) {
  ordered_json j;
  j["version"] = 1;
  j["name"] = atlas.name;
  j["pages"] = ordered_json::array();
  for (size_t p = 0; p < atlas.pack.pages.size(); ++p)
    j["pages"].push_back(
        {{"file", PageFile(atlas.name, p)}, {"width", atlas.pack.pages[p].width}, {"height", atlas.pack.pages[p].height}});
  ordered_json sprites = ordered_json::object();
  for (size_t i = 0; i < atlas.sprites.size(); ++i) {
    const RasterSprite& s = atlas.sprites[i];
    const PackPlacement& at = atlas.pack.placements[i];
    ordered_json e;
    e["page"] = at.page;
    // The rectangle is the picture without its padding, in page pixels from the top left.
    e["rect"] = {at.x, at.y, s.image.width, s.image.height};
    e["pivot"] = {s.pivot.x, s.pivot.y};
    e["pixelsPerUnit"] = kPixelsPerUnit;
    // The order is left, bottom, right, top, as in data-border; the key is left out when there is
    // no border.
    if (s.border.any()) e["border"] = {s.border.left, s.border.bottom, s.border.right, s.border.top};
    sprites[s.name] = e;
  }
  j["sprites"] = sprites;
  return j.dump(1) + "\n";
}

std::map<std::string, std::vector<AtlasSource>> FindAtlasSources(const std::vector<std::string>& inDirs,
                                                                 std::vector<std::string>& errors) {
  std::map<std::string, std::vector<AtlasSource>> byAtlas;
  for (const std::string& inDir : inDirs) {
    std::error_code ec;
    if (!fs::is_directory(inDir, ec)) {
      errors.push_back(inDir + ": not a folder");
      continue;
    }
    std::vector<fs::path> files;
    // A failed step sets ec and ends the walk; the files found up to then are still sorted into
    // atlases, and the error below reports the rest.
    for (auto it = fs::recursive_directory_iterator(inDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
    if (ec) errors.push_back(inDir + ": " + ec.message());
    // Directory order is unspecified, and the packer breaks ties by position, so sorting keeps the
    // layout and the JSON repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      const fs::path rel = fs::relative(f, inDir);
      // "ball/1-body.svg" has two parts, so the first names the atlas; "logo.svg" has one and goes
      // to "common", together with the contents of a folder that is itself called "common".
      const bool nested = std::distance(rel.begin(), rel.end()) > 1;
      fs::path inner;
      for (auto it = nested ? std::next(rel.begin()) : rel.begin(); it != rel.end(); ++it) inner /= *it;
      // Only the last extension goes, so "a.b.svg" becomes "a.b"; generic_string keeps '/' as the
      // separator on every platform.
      byAtlas[nested ? rel.begin()->string() : "common"].push_back({f, inner.replace_extension().generic_string()});
    }
  }
  return byAtlas;
}

std::vector<BuiltAtlas> BuildAtlases(const std::vector<std::string>& inDirs, std::vector<std::string>& errors,
                                     const std::string& only) {
  const std::map<std::string, std::vector<AtlasSource>> sources = FindAtlasSources(inDirs, errors);
  if (!errors.empty()) return {};
  if (!only.empty() && !sources.count(only)) {
    std::string folders;
    for (const std::string& d : inDirs) folders += (folders.empty() ? "" : ", ") + d;
    errors.push_back(folders + ": no art for the atlas '" + only + "'");
    return {};
  }

  std::map<std::string, BuiltAtlas> byName;
  for (const auto& [atlasName, files] : sources) {
    if (!only.empty() && atlasName != only) continue;
    // The clash can also arise inside one folder: "x.svg" and "common/x.svg" are both sprite "x"
    // of atlas "common".
    std::map<std::string, fs::path> fileOfSprite;  // a sprite may come from one file only
    for (const AtlasSource& src : files) {
      const fs::path& f = src.file;
      if (auto [it, fresh] = fileOfSprite.emplace(src.sprite, f); !fresh) {
        errors.push_back(f.string() + ": sprite " + atlasName + "/" + src.sprite + " is also made by " +
                         it->second.string());
        continue;
      }
      std::string text, why;
      RasterSprite rs;
      if (!ReadText(f, text)) {
        errors.push_back(f.string() + ": cannot read the file");
        continue;
      }
      // The limit leaves room for padding on both sides: 2048 - 2 * 2 = 2044, so the largest
      // sprite makes a cell of exactly one page.
      if (!RasterizeSvg(text, rs, why, kMaxPageSide - 2 * kPadding)) {
        errors.push_back(f.string() + ": " + why);
        continue;
      }
      rs.name = src.sprite;
      BuiltAtlas& a = byName[atlasName];
      a.name = atlasName;
      a.sprites.push_back(std::move(rs));
    }
  }
  // Checked after the loop, so one run reports each bad file rather than just the first.
  if (!errors.empty()) return {};

  std::vector<BuiltAtlas> out;
  for (auto& [name, a] : byName) {
    std::vector<PackSize> sizes;
    for (const RasterSprite& s : a.sprites) sizes.push_back({s.image.width, s.image.height});
    // Sizes go in sprite order and placements come back in that order, which ComposePages relies
    // on.
    if (!Pack(sizes, kMaxPageSide, kPadding, a.pack)) {
      errors.push_back("atlas " + name + ": a sprite does not fit a page");
      return {};
    }
    ComposePages(a, kPadding);
    out.push_back(std::move(a));
  }
  return out;
}

std::string WriteAtlases(const std::vector<BuiltAtlas>& atlases, const std::string& outDir,
                         const std::set<std::string>& keep) {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // Tests for the folder itself, so one that was already there passes.
  if (!fs::is_directory(outDir, ec)) return outDir + ": cannot make the folder";
  // Names this call is about to write; the clearing below spares them.
  std::set<std::string> written;
  for (const BuiltAtlas& a : atlases) {
    written.insert(a.name + ".atlas.json");
    for (size_t p = 0; p < a.pages.size(); ++p) written.insert(PageFile(a.name, p));
  }
  // Files of atlases or pages that no longer exist would be loaded by the game: clear them.
  for (auto& e : fs::directory_iterator(outDir, ec)) {
    const std::string n = e.path().filename().string();
    // 11 is the length of ".atlas.json"; other files in the folder are left alone.
    if (n.size() <= 11 || n.compare(n.size() - 11, 11, ".atlas.json") != 0) continue;
    if (!written.count(n) && keep.count(n.substr(0, n.size() - 11))) continue;
    // Runs before any writing, because the old JSON is the record of the old pages. If "ball"
    // shrinks from three pages to one, "ball-1.png" and "ball-2.png" go while "ball-0.png" stays
    // to be overwritten. A listed name with a '/' is left alone.
    for (const std::string& page : OldPages(e.path()))
      if (!written.count(page) && page.find('/') == std::string::npos) fs::remove(fs::path(outDir) / page, ec);
    if (!written.count(n)) fs::remove(e.path(), ec);
  }
  for (const BuiltAtlas& a : atlases) {
    for (size_t p = 0; p < a.pages.size(); ++p) {
      const std::vector<uint8_t> png = rh::EncodePng(a.pages[p].image);
      const std::string path = (fs::path(outDir) / PageFile(a.name, p)).string();
      if (png.empty() || !rh::WriteFileBytes(path, png)) return path + ": cannot write";
    }
    // The JSON follows its pages, so a page that fails to write stops the call before a new JSON
    // can name it.
    const std::string json = AtlasJson(a);
    const std::string path = (fs::path(outDir) / (a.name + ".atlas.json")).string();
    if (!rh::WriteFileBytes(path, std::vector<uint8_t>(json.begin(), json.end()))) return path + ": cannot write";
  }
  return "";
}

}  // namespace rhtool::atlas
