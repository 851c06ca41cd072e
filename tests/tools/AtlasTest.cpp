/*
 * Runs the atlas pipeline in stages: the packer on bare sizes, the page composer on hand-made
 * pixels, the SVG rasteriser on inline drawings, then the whole build on folders of files. Each
 * stage hands on to the next: a RasterSprite goes into a BuiltAtlas, Pack gives it a placement,
 * ComposePages copies its pixels there, and WriteAtlases saves what rh::Sprites loads. Placements
 * are matched to sprites by index, so both lists must keep the same order. The folder tests share
 * a temporary directory and the global sprite registry, which their fixture empties before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "lib/atlas/AtlasBuild.h"
#include "platform/render/Sprites.h"

using namespace rhtool::atlas;
namespace fs = std::filesystem;

namespace {

// Half-open on the right and bottom: boxes that only touch do not overlap. Cells 0 to 4 and 4 to 8
// share the edge 4, and 4 < 4 is false, so tightly packed neighbours pass.
struct Box {
  int x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Clearing the lowest set bit leaves 0 only for a power of two: 128 & 127 is 0, but 96 & 95 is 64.
// The v > 0 test is needed because 0 would pass the bit test.
bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST(AtlasPackTest, CellsWithPaddingNeverOverlapAndStayOnTheirPage) {
  // A fixed seed keeps the sizes the same from run to run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> side(1, 300);
  std::vector<PackSize> sizes;
  for (int i = 0; i < 400; ++i) sizes.push_back({side(rng), side(rng)});
  sizes.push_back({kMaxPageSide - 2 * kPadding, 10});  // as wide as a page can hold
  PackResult r;
  ASSERT_TRUE(Pack(sizes, kMaxPageSide, kPadding, r));
  ASSERT_EQ(r.placements.size(), sizes.size());
  EXPECT_GT(r.pages.size(), 1u);  // ~18 M pixels do not fit one 2048² page
  std::vector<std::vector<Box>> cells(r.pages.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const PackPlacement& p = r.placements[i];
    ASSERT_GE(p.page, 0);
    const PackSize page = r.pages[size_t(p.page)];
    // A placement is the corner of the sprite itself, so the cell grows from it by the padding on
    // all four sides. A sprite placed at less than kPadding from the page edge would give a
    // negative corner here.
    const Box cell{p.x - kPadding, p.y - kPadding, p.x + sizes[i].width + kPadding, p.y + sizes[i].height + kPadding};
    EXPECT_GE(cell.x0, 0);
    EXPECT_GE(cell.y0, 0);
    EXPECT_LE(cell.x1, page.width);
    EXPECT_LE(cell.y1, page.height);
    // Only cells of the same page are compared, since cells on different pages may have equal
    // coordinates.
    for (const Box& other : cells[size_t(p.page)]) ASSERT_FALSE(cell.Overlaps(other)) << "sprite " << i;
    cells[size_t(p.page)].push_back(cell);
  }
  for (const PackSize& p : r.pages) {
    EXPECT_TRUE(PowerOfTwo(p.width) && PowerOfTwo(p.height)) << p.width << "x" << p.height;
    EXPECT_LE(p.width, kMaxPageSide);
  }
}

TEST(AtlasPackTest, SmallSetsGetASmallPageAndOversizedOnesAreRefused) {
  PackResult r;
  // With a padding of 2 a 60 pixel square takes a 64 pixel cell, so two of them fill a width of
  // 128 exactly and the 30x20 sprite goes in the row below.
  ASSERT_TRUE(Pack({{60, 60}, {60, 60}, {30, 20}}, kMaxPageSide, kPadding, r));
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].width, 128);
  EXPECT_LE(r.pages[0].height, 128);
  // A side 3 short of the page leaves 3 pixels for two paddings, too few when each is 2. The next
  // call shows that an empty side is refused as well.
  EXPECT_FALSE(Pack({{kMaxPageSide - 3, 8}}, kMaxPageSide, kPadding, r));
  EXPECT_FALSE(Pack({{0, 8}}, kMaxPageSide, kPadding, r));
}

TEST(AtlasComposeTest, PaddingRepeatsTheEdgePixels) {
  BuiltAtlas a;
  a.name = "t";
  // Red is one shade throughout a sprite and tells the two apart; green holds the source position,
  // so pixel (2, 1) carries 21.
  for (uint8_t shade : {uint8_t(50), uint8_t(200)}) {
    RasterSprite s;
    s.name = "s" + std::to_string(shade);
    s.image = rh::Image(3, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        uint8_t* p = s.image.pixel(x, y);
        p[0] = shade;
        p[1] = uint8_t(x * 10 + y);  // which pixel it came from
        p[2] = 0;
        p[3] = 255;
      }
    a.sprites.push_back(std::move(s));
  }
  // Packing must come first: ComposePages needs the page sizes and placements that this call
  // stores in a.pack.
  ASSERT_TRUE(Pack({{3, 2}, {3, 2}}, 64, kPadding, a.pack));
  ComposePages(a, kPadding);
  for (size_t i = 0; i < a.sprites.size(); ++i) {
    const PackPlacement& at = a.pack.placements[i];
    const rh::Image& page = a.pages[size_t(at.page)].image;
    // Walks the sprite and its padding ring, so the offsets start below zero and run past the 3x2
    // image.
    for (int dy = -kPadding; dy < 2 + kPadding; ++dy)
      for (int dx = -kPadding; dx < 3 + kPadding; ++dx) {
        const uint8_t* p = page.pixel(at.x + dx, at.y + dy);
        // Clamping finds the nearest edge pixel, which the padding must repeat. Offset (-1, 2)
        // lies outside the bottom left corner and maps to (0, 1), so green must be 1.
        const int sx = std::clamp(dx, 0, 2), sy = std::clamp(dy, 0, 1);
        EXPECT_EQ(p[0], a.sprites[i].image.pixel(0, 0)[0]) << "no bleed from the neighbour";
        EXPECT_EQ(p[1], sx * 10 + sy) << "at " << dx << "," << dy;
      }
  }
}

TEST(SvgRasterTest, SizeIsTheViewBoxAtOnePixelPerUnitUnlessTheFileSaysOtherwise) {
  struct Case {
    const char* what;
    std::string svg;
    int width, height;
    rh::Vec2 pivot;
    rh::SpriteBorder border;
  };
  const std::string ns = R"(xmlns="http://www.w3.org/2000/svg")";
  // Without data attributes the pivot is the centre and the border is zero. In the third case
  // data-ppu="32" makes a 32x16 viewBox come out at 128x64, four pixels to a unit.
  const Case cases[] = {
      {"viewBox", "<svg " + ns + R"( viewBox="0 0 256 64"><rect width="256" height="64"/></svg>)", 256, 64, {0.5f, 0.5f}, {}},
      {"width and height without a viewBox", "<svg " + ns + R"( width="40" height="30"><rect width="40" height="30"/></svg>)", 40, 30, {0.5f, 0.5f}, {}},
      {"denser drawing", "<?xml version=\"1.0\"?>\n<svg " + ns + R"( viewBox="0 0 32 16" data-ppu="32"/>)", 128, 64, {0.5f, 0.5f}, {}},
      {"pivot and border", "<svg " + ns + R"( viewBox="0 0 96 96" data-pivot="0.5 0" data-border="24 8 24 8"/>)", 96, 96, {0.5f, 0}, {24, 8, 24, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RasterSprite s;
    std::string error;
    ASSERT_TRUE(RasterizeSvg(c.svg, s, error)) << error;
    EXPECT_EQ(s.image.width, c.width);
    EXPECT_EQ(s.image.height, c.height);
    EXPECT_EQ(s.pivot, c.pivot);
    EXPECT_EQ(s.border, c.border);
  }
}

TEST(SvgRasterTest, ColoursComeOutWithStraightAlpha) {
  RasterSprite s;
  std::string error;
  ASSERT_TRUE(RasterizeSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
      <rect width="4" height="2" fill="#ff8000"/><rect y="2" width="4" height="2" fill="#ff8000" fill-opacity="0.5"/></svg>)",
                           s, error))
      << error;
  // Row 0 lies in the opaque rectangle and row 3, read below, in the half transparent one.
  const uint8_t* solid = s.image.pixel(1, 0);
  EXPECT_EQ(solid[0], 255);
  EXPECT_EQ(solid[1], 128);
  EXPECT_EQ(solid[3], 255);
  const uint8_t* half = s.image.pixel(1, 3);
  // Straight alpha keeps the full colour under half opacity; premultiplied values would be near
  // 128 and 64. The tolerance allows for rounding, as 64 * 255 / 128 is 127.5.
  EXPECT_NEAR(half[0], 255, 2);
  EXPECT_NEAR(half[1], 128, 2);
  EXPECT_NEAR(half[3], 128, 2);
}

TEST(SvgRasterTest, BadFilesAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::string svg;
    const char* reason;
  };
  // Each reason is a fragment looked up in the message, so the words around it may change. The
  // border case asks for 3 + 3 units of a drawing 4 wide.
  const Case cases[] = {
      {"not XML", "<svg viewBox='0 0 4 4'><rect", "not a readable SVG"},
      {"not an SVG", "<html></html>", "no <svg> element"},
      {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)", "has no size"},
      {"bad pivot", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4" data-pivot="middle"/>)", "data-pivot"},
      {"border too big", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4" data-border="3 0 3 0"/>)", "larger than the drawing"},
      {"too large", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4000 10"/>)", "more than an atlas page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RasterSprite s;
    std::string error;
    EXPECT_FALSE(RasterizeSvg(c.svg, s, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

class AtlasBuildTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's folder.
  // Removing it first clears what an interrupted run with the same id left behind.
  void SetUp() override {
    tmp = fs::temp_directory_path() / ("rh-atlas-" + std::to_string(getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    rh::Sprites::Clear();
  }
  void TearDown() override {
    fs::remove_all(tmp);
    rh::Sprites::Clear();
  }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the next step reads it. An existing file is replaced.
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  fs::path tmp;
};

TEST_F(AtlasBuildTest, TheTestArtBuildsIntoAtlasesTheGameLoads) {
  // Only the placeholder art: the game's own art changes on its own schedule.
  fs::create_directories(tmp / "art");
  // Without options fs::copy takes the files directly in the folder but not its subfolders, and it
  // needs the parent of the target to exist already.
  fs::copy(std::string(ROLLHOME_SOURCE_DIR) + "/content/art/test", tmp / "art/test");
  std::vector<std::string> errors;
  auto atlases = BuildAtlases((tmp / "art").string(), errors);
  // errors[0] is evaluated only when the assertion fails, that is, when the list has an entry.
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(WriteAtlases(atlases, (tmp / "out").string()), "");
  ASSERT_EQ(rh::Sprites::LoadAtlasDirectory((tmp / "out").string()), "");
  const rh::Sprite red = rh::Sprites::Find("test/red-square");
  ASSERT_TRUE(red);
  EXPECT_EQ(red.size(), (rh::Vec2{1, 1}));
  const rh::Image& page = red.data()->textureData->image();
  // The sprite's rect gives its place on the page; 5 pixels further in is inside the red square
  // and clear of its edge.
  const uint8_t* p = page.pixel(int(red.data()->rect.x) + 5, int(red.data()->rect.y) + 5);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(rh::Sprites::Find("test/big-coin").size(), (rh::Vec2{1, 1}));
  EXPECT_EQ(rh::Sprites::Find("test/spikes").data()->pivot, (rh::Vec2{0.5f, 0}));
  EXPECT_TRUE(rh::Sprites::Find("test/panel").data()->border.any());
}

TEST_F(AtlasBuildTest, FolderLevelsNameAtlasAndSpriteAndStaleFilesGo) {
  const std::string box = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"/>)";
  // The first folder names the atlas and the whole path stays in the lookup name, home/sofa/red. A
  // file directly under art goes to the atlas "common".
  Write(tmp / "art/home/sofa/red.svg", box);
  Write(tmp / "art/loose.svg", box);
  Write(tmp / "out/gone.atlas.json", R"({"name": "gone", "pages": [{"file": "gone-0.png"}], "sprites": {}})");
  Write(tmp / "out/gone-0.png", "x");
  Write(tmp / "out/notes.txt", "kept");
  std::vector<std::string> errors;
  auto atlases = BuildAtlases((tmp / "art").string(), errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(WriteAtlases(atlases, (tmp / "out").string()), "");
  EXPECT_FALSE(fs::exists(tmp / "out/gone.atlas.json"));
  EXPECT_FALSE(fs::exists(tmp / "out/gone-0.png"));
  EXPECT_TRUE(fs::exists(tmp / "out/notes.txt"));
  ASSERT_EQ(rh::Sprites::LoadAtlasDirectory((tmp / "out").string()), "");
  EXPECT_TRUE(rh::Sprites::Find("home/sofa/red"));
  EXPECT_TRUE(rh::Sprites::Find("common/loose"));
}

// The build makes each atlas on its own (--only) and clears atlases whose art is gone (--prune):
// neither touches another atlas's files.
TEST_F(AtlasBuildTest, OneAtlasBuildsAloneAndAPruneClearsOnlyAtlasesWithoutArt) {
  const std::string box = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"/>)";
  Write(tmp / "art/hud/a.svg", box);
  Write(tmp / "art/ui/b.svg", box);
  const std::string out = (tmp / "out").string();
  std::vector<std::string> errors;
  ASSERT_EQ(WriteAtlases(BuildAtlases((tmp / "art").string(), errors), out), "");
  Write(tmp / "out/gone.atlas.json", R"({"name": "gone", "pages": [{"file": "gone-0.png"}], "sprites": {}})");
  Write(tmp / "out/gone-0.png", "x");
  const std::string uiBefore = R"({"name": "ui", "pages": [{"file": "ui-0.png"}], "sprites": {}})";
  Write(tmp / "out/ui.atlas.json", uiBefore);  // not what the build writes: it must stay

  std::vector<BuiltAtlas> hud = BuildAtlases((tmp / "art").string(), errors, "hud");
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(hud.size(), 1u);
  EXPECT_EQ(hud[0].name, "hud");
  // The third argument names atlases to keep though they are not in the list being written. "gone"
  // is in neither, so its files are removed.
  ASSERT_EQ(WriteAtlases(hud, out, {"ui"}), "");
  EXPECT_TRUE(fs::exists(tmp / "out/hud.atlas.json"));
  std::ifstream ui(tmp / "out/ui.atlas.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ui), {}), uiBefore) << "ui is left as it was";
  EXPECT_TRUE(fs::exists(tmp / "out/ui-0.png"));
  EXPECT_FALSE(fs::exists(tmp / "out/gone.atlas.json")) << "gone has no art";
  EXPECT_FALSE(fs::exists(tmp / "out/gone-0.png"));

  // errors was empty until here, so the comparison below also proves that an unknown atlas adds
  // exactly one line.
  EXPECT_TRUE(BuildAtlases((tmp / "art").string(), errors, "menu").empty());
  EXPECT_EQ(errors, std::vector<std::string>{(tmp / "art").string() + ": no art for the atlas 'menu'"});
}

TEST_F(AtlasBuildTest, ABadSvgIsOneLineNamingTheFileAndNothingIsBuilt) {
  Write(tmp / "art/ui/good.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"/>)");
  Write(tmp / "art/ui/broken.svg", "<svg><g></svg>");
  std::vector<std::string> errors;
  auto atlases = BuildAtlases((tmp / "art").string(), errors);
  EXPECT_TRUE(atlases.empty());
  // One bad drawing empties the whole result, good.svg included.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.svg"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find('\n'), std::string::npos);
}

}  // namespace
