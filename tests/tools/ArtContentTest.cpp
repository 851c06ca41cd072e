// The level art under content/art (ground, backgrounds, pickups, level objects, HUD): every drawing must load
// and draw with librsvg, fit an atlas page, keep the sizes the game places it at, and the pieces
// that repeat (ground textures, parallax layers) must repeat without a visible seam.
#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kArt = std::string(ROLLHOME_SOURCE_DIR) + "/content/art/";
const char* const kFolders[] = {"ground", "bg", "items", "objects", "hud", "tiled"};
const char* const kThemes[] = {"spring", "summer", "autumn", "winter"};
constexpr int kMaxSide = 2044;  // an atlas page (2048) less its padding

// A drawing rendered at one SVG unit per pixel, premultiplied ARGB as cairo keeps it.
struct Drawing {
  std::string error;  // empty when it loaded and drew
  std::string text;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  int alpha(int x, int y) const { return int(at(x, y) >> 24); }
};

Drawing DrawText(const std::string& text) {
  Drawing d;
  d.text = text;
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
  if (!h) {
    d.error = err ? err->message : "unreadable";
    if (err) g_error_free(err);
    return d;
  }
  gboolean hasW = false, hasH = false, hasBox = false;
  RsvgLength lw{}, lh{};
  RsvgRectangle box{};
  rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasBox, &box);
  if (!hasBox || box.width <= 0 || box.height <= 0) {
    d.error = "no viewBox";
    g_object_unref(h);
    return d;
  }
  d.width = int(std::ceil(box.width - 1e-6));
  d.height = int(std::ceil(box.height - 1e-6));
  if (d.width > kMaxSide || d.height > kMaxSide) {
    d.error = "larger than an atlas page: " + std::to_string(d.width) + "x" + std::to_string(d.height);
    g_object_unref(h);
    return d;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width, d.height);
  cairo_t* cr = cairo_create(s);
  const RsvgRectangle viewport{0, 0, double(d.width), double(d.height)};
  if (!rsvg_handle_render_document(h, cr, &viewport, &err)) {
    d.error = err ? err->message : "cannot draw";
    if (err) g_error_free(err);
  }
  cairo_destroy(cr);
  g_object_unref(h);
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  d.pixels.resize(size_t(d.width) * size_t(d.height));
  for (int y = 0; y < d.height; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)), d.width,
                d.pixels.begin() + std::ptrdiff_t(y) * d.width);
  cairo_surface_destroy(s);
  return d;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Cached, so each file is drawn once for the whole program.
const Drawing& Draw(const std::string& sprite) {
  static std::map<std::string, Drawing> cache;
  auto it = cache.find(sprite);
  if (it != cache.end()) return it->second;
  const std::string path = kArt + sprite + ".svg";
  Drawing d;
  if (!fs::exists(path))
    d.error = "missing";
  else
    d = DrawText(ReadFile(path));
  return cache.emplace(sprite, std::move(d)).first->second;
}

std::vector<std::string> AllSprites() {
  std::vector<std::string> out;
  for (const char* folder : kFolders) {
    const fs::path dir = kArt + folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".svg")
        out.push_back(fs::relative(e.path(), kArt).replace_extension().generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

int ChannelJump(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return most;
}

int PairJumps(const Drawing& d, bool horizontal, int a, int b) {
  const int n = horizontal ? d.height : d.width;
  int jumps = 0;
  for (int i = 0; i < n; ++i)
    if (ChannelJump(horizontal ? d.at(a, i) : d.at(i, a), horizontal ? d.at(b, i) : d.at(i, b)) > 64) ++jumps;
  return jumps;
}

// Whether the drawing repeats without a visible seam: its last and first column (or row) may
// differ no more than neighbouring columns inside it usually do (outlines crossing them make
// some jumps), and a seam in a silhouette or a colour band makes far more.
struct Seam {
  int jumps = 0;    // sharp changes across the seam
  int typical = 0;  // what 9 of 10 neighbouring pairs inside stay below
  bool ok() const { return jumps <= std::max(2, 2 * typical); }
};

Seam SeamOf(const Drawing& d, bool horizontal) {
  const int n = horizontal ? d.width : d.height;
  std::vector<int> inside;
  for (int i = 0; i + 1 < n; ++i) inside.push_back(PairJumps(d, horizontal, i, i + 1));
  std::sort(inside.begin(), inside.end());
  Seam s;
  s.jumps = PairJumps(d, horizontal, n - 1, 0);
  s.typical = inside.empty() ? 0 : inside[size_t(double(inside.size() - 1) * 0.9)];
  return s;
}

// The same for the part between a drawing's nine-slice borders, which is what Tiled drawing
// repeats: its last column (or row) must lead into its first. Borders are left, bottom, right,
// top in SVG units, the rows counted from the top.
Seam MiddleSeamOf(const Drawing& d, bool horizontal, const std::vector<double>& border) {
  const int lo = horizontal ? int(border[0]) : int(border[3]);
  const int hi = (horizontal ? d.width - int(border[2]) : d.height - int(border[1])) - 1;
  std::vector<int> inside;
  for (int i = lo; i < hi; ++i) inside.push_back(PairJumps(d, horizontal, i, i + 1));
  std::sort(inside.begin(), inside.end());
  Seam s;
  s.jumps = PairJumps(d, horizontal, hi, lo);
  s.typical = inside.empty() ? 0 : inside[size_t(double(inside.size() - 1) * 0.9)];
  return s;
}

bool Opaque(const Drawing& d, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (d.alpha(x, y) != 255) return false;
  return true;
}

bool AnyTransparent(const Drawing& d, int y) {
  for (int x = 0; x < d.width; ++x)
    if (d.alpha(x, y) == 0) return true;
  return false;
}

// Four numbers "a b c d" of a root attribute, or none.
std::vector<double> RootNumbers(const std::string& text, const std::string& attr) {
  const size_t end = text.find('>', text.find("<svg"));
  const std::string root = text.substr(0, end);
  std::smatch m;
  std::vector<double> out;
  if (std::regex_search(root, m, std::regex(" " + attr + "=\"([^\"]*)\""))) {
    std::istringstream in(m[1].str());
    double v;
    while (in >> v) out.push_back(v);
  }
  return out;
}

struct SizeCase {
  std::string sprite;
  int width, height;
};

std::vector<SizeCase> ThemeSet() {
  std::vector<SizeCase> out;
  for (const char* t : kThemes) {
    const std::string g = std::string("ground/") + t, b = std::string("bg/") + t;
    out.push_back({g + "-fill", 256, 256});
    out.push_back({g + "-top", 256, 64});
    out.push_back({g + "-ledge", 256, 64});
    out.push_back({g + "-ledge-left", 64, 64});
    out.push_back({g + "-ledge-right", 64, 64});
    out.push_back({g + "-island", 384, 192});
    for (const char* layer : {"sky", "far", "mid", "near"}) out.push_back({b + "-" + layer, 960, 540});
  }
  return out;
}

}  // namespace

TEST(ArtContent, EveryDrawingLoadsCleanAndFitsAnAtlasPage) {
  const std::vector<std::string> sprites = AllSprites();
  ASSERT_GT(sprites.size(), 90u) << "the level art is missing from " << kArt;
  const char* const forbidden[] = {"<image", "<text", "<metadata", "sodipodi:", "inkscape:", "base64,", "<script"};
  for (const std::string& s : sprites) {
    const Drawing& d = Draw(s);
    EXPECT_EQ(d.error, "") << s;
    if (!d.error.empty()) continue;
    for (const char* word : forbidden) EXPECT_EQ(d.text.find(word), std::string::npos) << s << " contains " << word;
    const bool drawsSomething = std::any_of(d.pixels.begin(), d.pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
    EXPECT_TRUE(drawsSomething) << s << " draws nothing";
    // Sprite settings the atlas tool reads: borders must leave a middle to stretch.
    const std::vector<double> border = RootNumbers(d.text, "data-border");
    if (!border.empty()) {
      ASSERT_EQ(border.size(), 4u) << s;
      EXPECT_TRUE(*std::min_element(border.begin(), border.end()) >= 0) << s;
      EXPECT_LE(border[0] + border[2], d.width) << s << ": left + right border";
      EXPECT_LE(border[1] + border[3], d.height) << s << ": bottom + top border";
      EXPECT_GT(border[0] + border[1] + border[2] + border[3], 0) << s;
    }
    const std::vector<double> pivot = RootNumbers(d.text, "data-pivot");
    if (!pivot.empty()) {
      ASSERT_EQ(pivot.size(), 2u) << s;
      EXPECT_TRUE(pivot[0] >= 0 && pivot[0] <= 1 && pivot[1] >= 0 && pivot[1] <= 1) << s;
    }
  }
}

TEST(ArtContent, EveryThemeHasItsGroundAndBackgroundSet) {
  for (const SizeCase& c : ThemeSet()) {
    const Drawing& d = Draw(c.sprite);
    ASSERT_EQ(d.error, "") << c.sprite;
    EXPECT_EQ(d.width, c.width) << c.sprite;
    EXPECT_EQ(d.height, c.height) << c.sprite;
  }
}

TEST(ArtContent, RepeatingPiecesHaveNoSeam) {
  for (const char* t : kThemes) {
    const std::string theme = t;
    std::vector<std::string> across = {"ground/" + theme + "-fill", "ground/" + theme + "-top",
                                       "ground/" + theme + "-ledge"};
    for (const char* layer : {"sky", "far", "mid", "near"}) across.push_back("bg/" + theme + "-" + layer);
    for (const std::string& s : across) {
      const Drawing& d = Draw(s);
      ASSERT_EQ(d.error, "") << s;
      const Seam seam = SeamOf(d, true);
      EXPECT_TRUE(seam.ok()) << s << " shows a seam when repeated sideways: " << seam.jumps << " jumps, "
                             << seam.typical << " usual";
    }
    const Seam stacked = SeamOf(Draw("ground/" + theme + "-fill"), false);
    EXPECT_TRUE(stacked.ok()) << theme << " fill shows a seam when stacked: " << stacked.jumps;
    // A ledge is its caps with the middle piece repeated between them.
    const Drawing& left = Draw("ground/" + theme + "-ledge-left");
    const Drawing& mid = Draw("ground/" + theme + "-ledge");
    const Drawing& right = Draw("ground/" + theme + "-ledge-right");
    ASSERT_EQ(left.height, mid.height);
    ASSERT_EQ(right.height, mid.height);
    Seam joins;
    joins.typical = SeamOf(mid, true).typical;
    for (int y = 0; y < mid.height; ++y) {
      if (ChannelJump(left.at(left.width - 1, y), mid.at(0, y)) > 64) ++joins.jumps;
      if (ChannelJump(mid.at(mid.width - 1, y), right.at(0, y)) > 64) ++joins.jumps;
    }
    EXPECT_TRUE(joins.ok()) << theme << " ledge caps do not meet the middle: " << joins.jumps << " jumps";
  }
}

TEST(ArtContent, LevelObjectPiecesFitTogether) {
  // Sizes the object templates are laid out for (128 px a unit): the gate's halves meet at their
  // pivots and each slides 2.3, the door fills its frame's 0.75 x 4 opening and its mask, the
  // elevator floor runs between the shaft's girders, the cabin halves overlay exactly.
  const SizeCase cases[] = {
      {"objects/saw", 192, 192},          {"objects/mace-head", 192, 208},      {"objects/mace-chain", 40, 64},
      {"objects/spike-fall", 96, 192},    {"objects/pillar", 128, 256},         {"objects/gate-top", 128, 296},
      {"objects/gate-bottom", 128, 296},  {"objects/door", 104, 512},           {"objects/door-mask", 104, 512},
      {"objects/door-frame", 160, 576},   {"objects/lever-base", 160, 80},      {"objects/lever-arm", 48, 160},
      {"objects/plate", 160, 48},         {"objects/plate-housing", 192, 40},   {"objects/elevator-shaft", 320, 512},
      {"objects/elevator-floor", 256, 48}, {"objects/car-rail", 128, 24},       {"objects/car-cabin", 288, 224},
      {"objects/car-cabin-front", 288, 224}, {"items/spike-strip", 128, 64},
  };
  for (const SizeCase& c : cases) {
    const Drawing& d = Draw(c.sprite);
    ASSERT_EQ(d.error, "") << c.sprite;
    EXPECT_EQ(d.width, c.width) << c.sprite;
    EXPECT_EQ(d.height, c.height) << c.sprite;
  }
  for (const char* t : kThemes) {
    const Drawing& d = Draw(std::string("objects/island-") + t);
    ASSERT_EQ(d.error, "") << t;
    EXPECT_EQ(d.width, 320) << t;
    EXPECT_EQ(RootNumbers(d.text, "data-pivot"), RootNumbers(Draw("objects/island-spring").text, "data-pivot")) << t;
  }
  for (const char* c : {"blue", "orange", "green", "pink"})
    for (const char* part : {"teleport-", "teleport-swirl-", "teleport-glow-"})
      EXPECT_EQ(Draw(std::string("objects/") + part + c).error, "") << part << c;
  // Pieces that move together share their pivots, so a template places them at one point.
  EXPECT_EQ(RootNumbers(Draw("objects/door").text, "data-pivot"), RootNumbers(Draw("objects/door-frame").text, "data-pivot"));
  EXPECT_EQ(RootNumbers(Draw("objects/door").text, "data-pivot"), RootNumbers(Draw("objects/door-mask").text, "data-pivot"));
  EXPECT_EQ(RootNumbers(Draw("objects/car-cabin").text, "data-pivot"),
            RootNumbers(Draw("objects/car-cabin-front").text, "data-pivot"));
  EXPECT_EQ(RootNumbers(Draw("objects/gate-top").text, "data-pivot"), (std::vector<double>{0.5, 0}));
  EXPECT_EQ(RootNumbers(Draw("objects/gate-bottom").text, "data-pivot"), (std::vector<double>{0.5, 1}));
  EXPECT_EQ(RootNumbers(Draw("objects/mace-head").text, "data-pivot"), (std::vector<double>{0.5, 0}));
  EXPECT_EQ(RootNumbers(Draw("objects/mace-chain").text, "data-pivot"), (std::vector<double>{0.5, 1}));
}

TEST(ArtContent, ObjectPiecesThatRepeatHaveNoSeam) {
  // Drawn whole and repeated: the spike strip and the cable car's rail sideways, the chain and
  // the elevator cable downwards.
  for (const auto& [sprite, horizontal] : std::vector<std::pair<std::string, bool>>{
           {"items/spike-strip", true}, {"objects/car-rail", true}, {"objects/mace-chain", false},
           {"objects/elevator-cable", false}}) {
    const Drawing& d = Draw(sprite);
    ASSERT_EQ(d.error, "") << sprite;
    const Seam seam = SeamOf(d, horizontal);
    EXPECT_TRUE(seam.ok()) << sprite << " shows a seam when repeated: " << seam.jumps << " jumps, " << seam.typical
                           << " usual";
  }
  // Stretched in Tiled draw mode: the part between the borders repeats upwards.
  for (const char* sprite : {"objects/pillar", "objects/door", "objects/door-frame", "objects/elevator-shaft"}) {
    const Drawing& d = Draw(sprite);
    ASSERT_EQ(d.error, "") << sprite;
    const std::vector<double> border = RootNumbers(d.text, "data-border");
    ASSERT_EQ(border.size(), 4u) << sprite << " has no borders to keep its ends";
    EXPECT_GT(border[1] + border[3], 0) << sprite;
    const Seam seam = MiddleSeamOf(d, false, border);
    EXPECT_TRUE(seam.ok()) << sprite << " shows a seam where its middle repeats: " << seam.jumps << " jumps, "
                           << seam.typical << " usual";
  }
}

TEST(ArtContent, SeamCheckCatchesArtThatDoesNotRepeat) {
  // Hills whose ends stand at different heights, a cloud cut off at the right edge without its
  // other half at the left, and the same hill made periodic.
  const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)";
  const std::string hill = R"(<path d="M0 50Q50 20 100 50T200 50V100H0Z" fill="#6c4" stroke="#2b2140" stroke-width="5"/>)";
  const Drawing sloped = DrawText(head + R"(<path d="M0 30L200 70V100H0Z" fill="#6c4"/></svg>)");
  const Drawing cut = DrawText(head + hill + R"(<circle cx="200" cy="20" r="12" fill="#fff"/></svg>)");
  const Drawing wrapped =
      DrawText(head + hill + R"(<circle cx="200" cy="20" r="12" fill="#fff"/><circle cx="0" cy="20" r="12" fill="#fff"/></svg>)");
  for (const Drawing* d : {&sloped, &cut, &wrapped}) ASSERT_EQ(d->error, "");
  EXPECT_FALSE(SeamOf(sloped, true).ok());
  EXPECT_FALSE(SeamOf(cut, true).ok());
  EXPECT_TRUE(SeamOf(wrapped, true).ok());
  // A column with a band inside its repeating middle joins its repeats; one whose band runs into
  // the end of the middle shows a step where the middle repeats.
  const std::string column = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="100" viewBox="0 0 40 100">)"
                             R"(<rect x="10" y="0" width="20" height="100" fill="#889"/>)";
  const Drawing banded = DrawText(column + R"(<rect x="10" y="30" width="20" height="20" fill="#334"/></svg>)");
  const Drawing uneven = DrawText(column + R"(<rect x="10" y="70" width="20" height="10" fill="#334"/></svg>)");
  ASSERT_EQ(banded.error, "");
  ASSERT_EQ(uneven.error, "");
  EXPECT_TRUE(MiddleSeamOf(banded, false, {0, 20, 0, 20}).ok());
  EXPECT_FALSE(MiddleSeamOf(uneven, false, {0, 20, 0, 20}).ok());
  // Unreadable or oversized drawings are reported, not drawn.
  EXPECT_NE(DrawText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><path d=)").error, "");
  EXPECT_NE(DrawText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="3000" height="10" viewBox="0 0 3000 10"/>)").error,
            "");
}

TEST(ArtContent, LayersCoverWhatIsBehindThem) {
  for (const char* t : kThemes) {
    const std::string theme = t;
    // Nothing may show through the back layer or the ground fill.
    const Drawing& sky = Draw("bg/" + theme + "-sky");
    EXPECT_TRUE(Opaque(sky, 0, 0, sky.width, sky.height)) << theme << " sky";
    const Drawing& fill = Draw("ground/" + theme + "-fill");
    EXPECT_TRUE(Opaque(fill, 0, 0, fill.width, fill.height)) << theme << " fill";
    // The top edge meets the fill below it with solid ground and leaves sky above its tufts.
    const Drawing& top = Draw("ground/" + theme + "-top");
    EXPECT_TRUE(Opaque(top, 0, top.height - 16, top.width, top.height)) << theme << " top edge bottom";
    EXPECT_TRUE(AnyTransparent(top, 0)) << theme << " top edge top row";
    // Hill layers reach the bottom of the screen and let the layers behind show above them.
    for (const char* layer : {"far", "mid", "near"}) {
      const Drawing& d = Draw("bg/" + theme + "-" + layer);
      EXPECT_TRUE(Opaque(d, 0, d.height - 4, d.width, d.height)) << theme << " " << layer << " bottom";
      EXPECT_TRUE(AnyTransparent(d, d.height / 3)) << theme << " " << layer << " upper part";
    }
  }
}

TEST(ArtContent, PickupsAndControlsHaveTheirSizes) {
  // World art is 128 px per unit (coin 0.6 units, star and treasure key 0.8); HUD art is at its
  // size on the 1920x1080 canvas, and touch controls stay big enough for a thumb.
  const SizeCase cases[] = {
      {"items/coin", 77, 77},           {"items/star", 102, 102},         {"items/key-treasure", 102, 102},
      {"items/checkpoint-off", 96, 192}, {"items/checkpoint-on", 96, 192}, {"items/hint-1", 96, 160},
      {"items/hint-2", 96, 160},         {"items/hint-3", 96, 160},        {"items/level-sign", 384, 256},
      {"hud/control-left", 224, 224},    {"hud/control-right", 224, 224},  {"hud/control-jump", 256, 256},
      {"hud/avatar-frame", 184, 184},
  };
  for (const SizeCase& c : cases) {
    const Drawing& d = Draw(c.sprite);
    ASSERT_EQ(d.error, "") << c.sprite;
    EXPECT_EQ(d.width, c.width) << c.sprite;
    EXPECT_EQ(d.height, c.height) << c.sprite;
  }
  // Both states of a checkpoint and all hint frames line up, so switching them does not jump.
  EXPECT_EQ(RootNumbers(Draw("items/checkpoint-off").text, "data-pivot"),
            RootNumbers(Draw("items/checkpoint-on").text, "data-pivot"));
}

TEST(ArtContent, HudHasEveryPieceTheLevelScreenUses) {
  const char* const hud[] = {
      "button-pause", "button-restart", "button-home", "button-close", "button-skip", "music-on", "music-off",
      "sound-on", "sound-off", "vibration-on", "vibration-off", "health-frame", "health-fill", "progress-frame",
      "progress-fill", "boss-bar-frame", "boss-fill", "target-star", "target-ball", "icon-door-key", "icon-heart",
      "icon-coin", "icon-no-video", "key-slot-full", "key-slot-empty", "avatar-frame", "badge", "panel", "dimmer",
      "ribbon", "button-green", "button-orange", "banner", "boost-damage", "boost-health", "price-tag"};
  for (const char* name : hud) EXPECT_EQ(Draw(std::string("hud/") + name).error, "") << name;
  const char* const items[] = {"ads-bubble", "ads-heart", "ads-coin", "ads-magnet", "video-badge", "skin-pedestal",
                               "marker-zoom", "marker-border", "key-door"};
  for (const char* name : items) EXPECT_EQ(Draw(std::string("items/") + name).error, "") << name;
  // Pieces that stretch to their content say where they may stretch.
  for (const char* name : {"panel", "button-green", "button-orange", "banner", "ribbon", "health-frame",
                           "progress-frame", "boss-bar-frame", "price-tag"})
    EXPECT_EQ(RootNumbers(Draw(std::string("hud/") + name).text, "data-border").size(), 4u) << name;
  // Round buttons are all one size so rows of them line up.
  for (const char* name : {"button-pause", "button-restart", "button-home", "button-close", "button-skip", "music-on",
                           "music-off", "sound-on", "sound-off", "vibration-on", "vibration-off"}) {
    const Drawing& d = Draw(std::string("hud/") + name);
    EXPECT_EQ(d.width, 128) << name;
    EXPECT_EQ(d.height, 128) << name;
  }
}

TEST(ArtContent, TiledTilesetShowsEveryObjectDesignersPlace) {
  const std::string path = std::string(ROLLHOME_SOURCE_DIR) + "/content/levels/objects.tsj";
  const nlohmann::json ts = nlohmann::json::parse(ReadFile(path), nullptr, false);
  ASSERT_FALSE(ts.is_discarded()) << path << " is not JSON";
  ASSERT_TRUE(ts.contains("tiles") && ts["tiles"].is_array());
  EXPECT_EQ(ts.value("tilecount", 0), int(ts["tiles"].size()));
  std::map<std::string, std::string> imageOf;  // object kind -> icon
  std::vector<int> ids;
  for (const auto& t : ts["tiles"]) {
    ids.push_back(t.value("id", -1));
    imageOf[t.value("type", "")] = t.value("image", "");
    // Tiled resolves images beside the tileset; the icon must be one of the art drawings.
    const std::string image = t.value("image", "");
    const std::string prefix = "../art/";
    ASSERT_EQ(image.rfind(prefix, 0), 0u) << image;
    const Drawing& d = Draw(image.substr(prefix.size(), image.size() - prefix.size() - 4));
    EXPECT_EQ(d.error, "") << image;
    EXPECT_EQ(d.width, t.value("imagewidth", 0)) << image;
    EXPECT_EQ(d.height, t.value("imageheight", 0)) << image;
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "tile ids repeat";
  for (const char* kind : {"coin", "star", "key-treasure", "rescue-ball", "checkpoint", "hint", "zoom-zone", "level-sign", "home",
                           "ads-heart", "ads-coin", "ads-magnet", "ads-skin", "ground", "wall", "border", "box", "pillar",
                           "saw", "mace", "spike-strip", "spike-fall", "key-door", "gate", "door", "lever", "plate",
                           "elevator", "island", "cloud", "spring", "cable-car", "teleport"})
    EXPECT_TRUE(imageOf.count(kind)) << "no icon for " << kind;
}
