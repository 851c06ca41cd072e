// The home screen, room and popup art: every drawing loads with librsvg through the atlas
// tool and fits a page, holds no text or pictures of its own and is not cut off at its edges;
// the decoration catalogue prices real choices of the right slot, the defaults are free and
// every other choice has a price; every room choice stays on screen where the room puts it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/atlas/SvgRaster.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kArt = std::string(ROLLHOME_SOURCE_DIR) + "/content/art/";
const std::string kCatalogue = std::string(ROLLHOME_SOURCE_DIR) + "/content/catalogue/decor.json";
const char* const kFolders[] = {"room", "homeui", "popups"};
constexpr int kCanvasW = 1920, kCanvasH = 1080;

struct Slot {
  const char* key;     // catalogue key
  const char* folder;  // content/art/room/<folder>, also the room node's name
  const char* fallback;  // the choice a fresh profile shows ("" = nothing)
};
constexpr Slot kSlots[] = {{"wall", "wall", "Tuong1"},         {"bed", "bed", "Giuong1"},
                           {"curtains", "curtains", ""},       {"deco", "deco", ""},
                           {"deco_left", "deco-left", ""},     {"deco_right", "deco-right", ""},
                           {"paint", "paint", ""}};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> SpritesUnder(const std::string& folder) {
  std::vector<std::string> out;
  const fs::path dir = kArt + folder;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".svg")
      out.push_back(fs::relative(e.path(), kArt).replace_extension().generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> AllSprites() {
  std::vector<std::string> out;
  for (const char* folder : kFolders)
    for (auto& s : SpritesUnder(folder)) out.push_back(s);
  return out;
}

struct Drawn {
  bool ok = false;
  std::string error;
  std::string text;
  rhtool::atlas::RasterSprite sprite;
};

// Each file is drawn once for the whole program, exactly as the atlas build draws it.
const Drawn& Draw(const std::string& sprite) {
  static std::map<std::string, Drawn> cache;
  if (auto it = cache.find(sprite); it != cache.end()) return it->second;
  Drawn d;
  const std::string path = kArt + sprite + ".svg";
  if (!fs::exists(path)) {
    d.error = "missing";
  } else {
    d.text = ReadFile(path);
    d.ok = rhtool::atlas::RasterizeSvg(d.text, d.sprite, d.error);
  }
  return cache.emplace(sprite, std::move(d)).first->second;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += "\n  " + l;
  return s;
}

// ---------------------------------------------------------------- the drawings

TEST(HomeArtTest, EveryDrawingLoadsFitsAPageAndShowsSomething) {
  const auto sprites = AllSprites();
  ASSERT_GT(sprites.size(), 150u) << "the home, room and popup folders look empty";
  std::vector<std::string> faults;
  for (auto& name : sprites) {
    const Drawn& d = Draw(name);
    if (!d.ok) {
      faults.push_back(name + ": " + d.error);
      continue;
    }
    const auto& img = d.sprite.image;
    size_t visible = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) visible += img.rgba[i] > 0;
    if (visible * 50 < size_t(img.width) * size_t(img.height)) faults.push_back(name + ": almost nothing is drawn");
  }
  EXPECT_TRUE(faults.empty()) << Join(faults);
}

TEST(HomeArtTest, DrawingsHoldNoTextBitmapsOrEditorData) {
  // Lettering is drawn as paths: a text element would depend on the fonts of the build machine.
  const char* const forbidden[] = {"<text", "<tspan", "<image", "data:", "<metadata", "inkscape:", "sodipodi:",
                                   "<font", "<script", "<foreignObject"};
  std::vector<std::string> faults;
  for (auto& name : AllSprites())
    for (const char* token : forbidden)
      if (Draw(name).text.find(token) != std::string::npos) faults.push_back(name + " holds " + token);
  EXPECT_TRUE(faults.empty()) << Join(faults);
}

// Pictures meant to run to their edges: full-screen pieces, the floor, the bar fill, and the
// lamp that hangs from the top of the screen.
bool MayTouchEdges(const std::string& name) {
  return name.rfind("room/wall/", 0) == 0 || name == "room/floor" || name == "room/sunlight" ||
         name == "room/ceiling-lamp" || name == "popups/advert-card" || name == "homeui/boss-bar-fill" ||
         name == "popups/decor-fade";  // a gradient sheet laid over the end of a list, edge to edge
}

TEST(HomeArtTest, DrawingsAreNotCutAtTheirEdges) {
  // An outline running past the viewBox is cut off in the atlas; a few touching pixels are
  // tolerated, a cut shape leaves a row of solid pixels along the edge.
  std::vector<std::string> faults;
  for (auto& name : AllSprites()) {
    const Drawn& d = Draw(name);
    if (!d.ok || MayTouchEdges(name)) continue;
    const auto& img = d.sprite.image;
    auto solid = [&](int x, int y) { return img.pixel(x, y)[3] >= 128; };
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int x = 0; x < img.width; ++x) top += solid(x, 0), bottom += solid(x, img.height - 1);
    for (int y = 0; y < img.height; ++y) left += solid(0, y), right += solid(img.width - 1, y);
    const int worst = std::max({top, bottom, left, right});
    if (worst > 3) faults.push_back(name + ": " + std::to_string(worst) + " solid pixels on an edge");
  }
  EXPECT_TRUE(faults.empty()) << Join(faults);
}

TEST(HomeArtTest, WallPapersFillTheCanvasAndNineSlicesKeepACentre) {
  for (auto& name : SpritesUnder("room/wall")) {
    const Drawn& d = Draw(name);
    ASSERT_TRUE(d.ok) << name << ": " << d.error;
    // Stretched over the whole screen: the screen's shape, drawn at no less than half density.
    EXPECT_EQ(d.sprite.image.width * kCanvasH, d.sprite.image.height * kCanvasW) << name;
    EXPECT_GE(d.sprite.image.width, kCanvasW / 2) << name;
  }
  // A nine-slice whose borders meet leaves nothing to stretch.
  int sliced = 0;
  for (auto& name : AllSprites()) {
    const Drawn& d = Draw(name);
    if (!d.ok || !d.sprite.border.any()) continue;
    ++sliced;
    const auto& b = d.sprite.border;
    EXPECT_LT(b.left + b.right, float(d.sprite.image.width)) << name;
    EXPECT_TRUE(b.bottom + b.top == 0 || b.bottom + b.top < float(d.sprite.image.height)) << name;
  }
  EXPECT_GE(sliced, 8) << "the frames, plates and ribbons are nine-slices";
}

TEST(HomeArtTest, TheSpritesTheScreensNameExist) {
  // Names the home scene and the popups look up (the boss portraits are named after the boss
  // levels; the wheel's result icons after the prize table).
  const char* const names[] = {
      "homeui/boss1", "homeui/boss2", "homeui/boss3", "homeui/boss4", "homeui/boss5", "homeui/boss6",
      "homeui/key-slot-full", "homeui/key-slot-empty", "homeui/button-play", "homeui/ribbon-complete",
      "homeui/ribbon-failed", "homeui/button-x2-free", "homeui/button-x2-video", "homeui/button-nothanks",
      "homeui/hand", "homeui/notice-no-video", "homeui/shower-coin", "popups/frame", "popups/button-close",
      "popups/day-1", "popups/day-7", "popups/day-glow", "popups/day-check", "popups/wheel", "popups/wheel-pointer",
      "popups/icon-heart", "popups/icon-heart-big", "popups/icon-coin", "popups/icon-coin-big",
      "popups/icon-coin-heart", "popups/icon-skin-frame", "popups/gift-heart", "popups/gift-hearts",
      "popups/gift-coins", "popups/star-white", "popups/star-black", "popups/decor-nothing", "popups/decor-check",
      "popups/advert-card", "popups/advert-ring", "popups/advert-close", "popups/spinner"};
  std::vector<std::string> missing;
  for (const char* n : names)
    if (!fs::exists(kArt + n + ".svg")) missing.push_back(n);
  EXPECT_TRUE(missing.empty()) << Join(missing);
}

// ---------------------------------------------------------------- the decoration catalogue

using Choices = std::map<std::string, std::set<std::string>>;  // slot folder -> choice names

Choices ChoicesOnDisk() {
  Choices c;
  for (const Slot& s : kSlots)
    for (auto& sprite : SpritesUnder(std::string("room/") + s.folder))
      c[s.folder].insert(fs::path(sprite).filename().string());
  return c;
}

// Everything wrong with a catalogue against the drawn choices, one line each.
std::vector<std::string> CatalogueFaults(const json& doc, const Choices& choices) {
  std::vector<std::string> faults;
  if (!doc.is_object()) return {"the catalogue is not an object"};
  std::set<std::string> keys;
  for (const Slot& s : kSlots) keys.insert(s.key);
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!keys.count(it.key())) faults.push_back("unknown slot " + it.key());
  for (const Slot& s : kSlots) {
    const auto drawn = choices.count(s.folder) ? choices.at(s.folder) : std::set<std::string>{};
    if (*s.fallback && !drawn.count(s.fallback)) faults.push_back(std::string("default ") + s.fallback + " is not drawn");
    if (!doc.contains(s.key)) {
      faults.push_back(std::string("missing slot ") + s.key);
      continue;
    }
    const json& list = doc.at(s.key);
    if (!list.is_array()) {
      faults.push_back(std::string(s.key) + " is not a list");
      continue;
    }
    std::set<std::string> priced;
    for (const json& e : list) {
      if (!e.is_object() || !e.contains("sprite_name") || !e["sprite_name"].is_string() || !e.contains("price") ||
          !e["price"].is_number_integer() || e.size() != 2) {
        faults.push_back(std::string(s.key) + ": entry " + e.dump() + " needs a sprite_name text and an integer price");
        continue;
      }
      const std::string name = e["sprite_name"];
      const long long price = e["price"];
      if (!drawn.count(name)) faults.push_back(name + " is not a choice of " + s.key);
      if (!priced.insert(name).second) faults.push_back(name + " is priced twice in " + s.key);
      if (name == s.fallback && price != 0) faults.push_back("default " + name + " must be free");
      else if (price != 0 && (price < 300 || price > 3000))
        faults.push_back(name + " costs " + std::to_string(price) + ", outside 300 to 3000");
    }
    for (auto& name : drawn)
      if (name != s.fallback && !priced.count(name)) faults.push_back(name + " has no price, so it would be free");
  }
  return faults;
}

bool HasFault(const std::vector<std::string>& faults, const std::string& part) {
  return std::any_of(faults.begin(), faults.end(), [&](auto& f) { return f.find(part) != std::string::npos; });
}

TEST(DecorCatalogueTest, TheCheckFindsEachKindOfFault) {
  const Choices drawn = {{"wall", {"Tuong1", "Tuong2"}}, {"bed", {"Giuong1", "Giuong2"}}, {"curtains", {"Rem1"}},
                         {"deco", {"Deco1"}},           {"deco-left", {"DecoLeft1"}},   {"deco-right", {"DecoRight1"}},
                         {"paint", {"Paint1"}}};
  const json good = json::parse(R"({
    "wall": [{"sprite_name": "Tuong2", "price": 600}], "bed": [{"sprite_name": "Giuong2", "price": 0}],
    "curtains": [{"sprite_name": "Rem1", "price": 300}], "deco": [{"sprite_name": "Deco1", "price": 3000}],
    "deco_left": [{"sprite_name": "DecoLeft1", "price": 500}], "deco_right": [{"sprite_name": "DecoRight1", "price": 500}],
    "paint": [{"sprite_name": "Paint1", "price": 900}]})");
  ASSERT_TRUE(CatalogueFaults(good, drawn).empty()) << Join(CatalogueFaults(good, drawn));

  struct Case {
    const char* what;
    std::string pointer;  // JSON pointer to change
    json value;           // new value there (null removes the key)
    const char* expect;   // part of the fault line
  } cases[] = {
      {"slot left out", "/paint", nullptr, "missing slot paint"},
      {"slot nobody knows", "/floor", json::array(), "unknown slot floor"},
      {"choice of another slot", "/bed/0/sprite_name", "Tuong2", "Tuong2 is not a choice of bed"},
      {"price as text", "/wall/0/price", "600", "needs a sprite_name text and an integer price"},
      {"misspelt field", "/curtains/0", json{{"sprite_name", "Rem1"}, {"prise", 300}}, "integer price"},
      {"price out of range", "/deco/0/price", 30000, "costs 30000"},
      {"priced twice", "/wall/-", json{{"sprite_name", "Tuong2"}, {"price", 700}}, "Tuong2 is priced twice"},
      {"default sold", "/wall/-", json{{"sprite_name", "Tuong1"}, {"price", 500}}, "default Tuong1 must be free"},
      {"choice without a price", "/paint", json::array(), "Paint1 has no price"},
  };
  for (const Case& c : cases) {
    json doc = good;
    if (c.value.is_null())
      doc.erase(c.pointer.substr(1));
    else
      doc[json::json_pointer(c.pointer)] = c.value;
    EXPECT_TRUE(HasFault(CatalogueFaults(doc, drawn), c.expect)) << c.what << Join(CatalogueFaults(doc, drawn));
  }
  Choices noDefault = drawn;
  noDefault["bed"].erase("Giuong1");
  EXPECT_TRUE(HasFault(CatalogueFaults(good, noDefault), "default Giuong1 is not drawn"));
}

TEST(DecorCatalogueTest, TheShippedCatalogueMatchesTheDrawnChoices) {
  const std::string text = ReadFile(kCatalogue);
  ASSERT_FALSE(text.empty()) << kCatalogue;
  const json doc = json::parse(text, nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << kCatalogue << " is not JSON";
  const Choices drawn = ChoicesOnDisk();
  const auto faults = CatalogueFaults(doc, drawn);
  EXPECT_TRUE(faults.empty()) << Join(faults);
  // Each slot offers a real choice, and a few are offered for a video only.
  int adsOnly = 0;
  for (const Slot& s : kSlots) {
    EXPECT_GE(drawn.count(s.folder) ? drawn.at(s.folder).size() : 0u, 5u) << s.folder;
    for (const json& e : doc.value(s.key, json::array()))
      if (e.value("price", -1) == 0) ++adsOnly;
  }
  EXPECT_GE(adsOnly, 3);
}

// ---------------------------------------------------------------- the room layout

TEST(RoomLayoutTest, EveryChoiceStaysOnTheScreenWhereTheRoomPutsIt) {
  const json lay = json::parse(ReadFile(kArt + "room/layout.json"), nullptr, false);
  ASSERT_TRUE(lay.is_object()) << "room/layout.json";
  const Choices drawn = ChoicesOnDisk();
  std::map<std::string, int> slotNodes;
  std::vector<std::string> faults;
  for (const json& n : lay.at("nodes")) {
    std::vector<std::string> sprites;
    if (n.contains("slot")) {
      const std::string slot = n.at("slot");
      ++slotNodes[slot];
      if (!drawn.count(slot)) faults.push_back(slot + ": no such slot folder");
      else
        for (auto& c : drawn.at(slot)) sprites.push_back("room/" + slot + "/" + c);
    } else {
      std::string sprite = n.at("sprite");
      sprites.push_back(sprite);
    }
    const double ax = n.at("at")[0], ay = n.at("at")[1], px = n.at("pivot")[0], py = n.at("pivot")[1];
    for (auto& sprite : sprites) {
      const Drawn& d = Draw(sprite);
      if (!d.ok) {
        faults.push_back(sprite + ": " + d.error);
        continue;
      }
      const double w = d.sprite.image.width, h = d.sprite.image.height;
      const double x0 = ax - px * w, y0 = ay - (1 - py) * h;
      if (x0 < 0 || y0 < 0 || x0 + w > kCanvasW || y0 + h > kCanvasH)
        faults.push_back(sprite + " at " + std::string(n.at("node")) + " runs off the screen");
    }
  }
  EXPECT_TRUE(faults.empty()) << Join(faults);
  for (const Slot& s : kSlots) EXPECT_EQ(slotNodes[s.folder], std::string(s.folder) == "curtains" ? 2 : 1) << s.folder;
  for (const Slot& s : kSlots) EXPECT_EQ(lay.at("defaults").value(s.folder, "?"), s.fallback) << s.folder;
}

}  // namespace
