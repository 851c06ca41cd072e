/*
 * Loads sprite atlases and single pictures and checks what ends up in the global sprite registry.
 * An atlas is JSON text plus PNG pages: LoadAtlas takes the JSON as a string and fetches the pages
 * through a reader callback, served here from a map in memory. It answers with an empty string on
 * success and a message otherwise, so the tests compare with "" or search the text. The fixture
 * clears the registry before a test, so counts start from zero.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "RenderFixtures.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Template.h"

using namespace rh;

namespace {

std::vector<uint8_t> Png(int w, int h) {
  Image img(w, h);
  for (int i = 0; i < w * h; ++i) img.rgba[size_t(i) * 4 + 3] = 255;
  return EncodePng(img);
}

// An atlas whose pages are served from memory.
struct AtlasFiles {
  std::map<std::string, std::vector<uint8_t>> files{{"ui-0.png", Png(64, 32)}};
  Sprites::PageReader reader() {
    // The lambda keeps a pointer to this object, so the AtlasFiles must outlive the reader. An
    // unknown file name returns false and leaves `out` as it was.
    return [this](const std::string& f, std::vector<uint8_t>& out) {
      auto it = files.find(f);
      if (it == files.end()) return false;
      out = it->second;
      return true;
    };
  }
};

// The two sprites leave out different keys to bring the defaults into play: button gives no
// pixelsPerUnit, and dot gives no page, pivot or border.
const char* kAtlas = R"({"version": 1, "name": "ui", "pages": [{"file": "ui-0.png", "width": 64, "height": 32}],
  "sprites": {"button": {"page": 0, "rect": [0, 0, 32, 32], "pivot": [0.5, 0], "border": [4, 4, 4, 4]},
              "dot": {"rect": [40, 8, 8, 8], "pixelsPerUnit": 16}}})";

class SpritesTest : public rhtest::SceneTest {};

TEST_F(SpritesTest, AtlasRegistersItsSpritesByAtlasAndName) {
  AtlasFiles files;
  ASSERT_EQ(Sprites::LoadAtlas(kAtlas, files.reader(), "ui.atlas.json"), "");
  Sprite button = Sprites::Find("ui/button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button.data()->pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(button.data()->border, (SpriteBorder{4, 4, 4, 4}));
  EXPECT_EQ(button.size(), (Vec2{0.25f, 0.25f}));  // 128 px per unit unless said
  Sprite dot = Sprites::Find("ui/dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot.size(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(dot.data()->textureData, button.data()->textureData);  // one page
  EXPECT_FALSE(Sprites::Find("ui/nothing"));
}

TEST_F(SpritesTest, DamagedAtlasesAreRefusedWholeWithTheReason) {
  struct Case {
    const char* what;
    std::string json;
    const char* reason;
  };
  const std::string pages = R"("pages": [{"file": "ui-0.png"}])";
  // Where a number is at fault it oversteps by little: 60 + 8 = 68 on a page 64 wide, borders of 5
  // + 5 = 10 in a rect of 8, a declared width of 65 for a page of 64.
  const Case cases[] = {
      {"not JSON", "{", "not valid JSON"},
      {"no name", "{" + pages + R"(, "sprites": {}})", "needs a \"name\""},
      {"missing page file", R"({"name": "ui", "pages": [{"file": "gone.png"}], "sprites": {}})", "cannot read page 'gone.png'"},
      {"rect off the page", R"({"name": "ui", )" + pages + R"(, "sprites": {"a": {"rect": [60, 0, 8, 8]}}})",
       "sprite 'a' has a rect outside its page"},
      {"bad border", R"({"name": "ui", )" + pages + R"(, "sprites": {"a": {"rect": [0, 0, 8, 8], "border": [5, 0, 5, 0]}}})",
       "borders larger"},
      {"typo in a key", R"({"name": "ui", )" + pages + R"(, "sprites": {"a": {"rect": [0, 0, 8, 8], "pivt": [0, 0]}}})",
       "unknown key 'pivt'"},
      {"page size differs", R"({"name": "ui", "pages": [{"file": "ui-0.png", "width": 65}], "sprites": {}})",
       "not the size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtlasFiles files;
    const std::string err = Sprites::LoadAtlas(c.json, files.reader(), "ui.atlas.json");
    EXPECT_NE(err.find("ui.atlas.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    // The registry is not cleared between cases, so a sprite left behind by a refused atlas would
    // show here.
    EXPECT_EQ(Sprites::count(), 0u);
  }
  // A page is refused at load, though its pixels are decoded only when drawn: not a PNG, cut
  // short, or one byte of its pixel data changed.
  const std::vector<uint8_t> good = Png(64, 32);
  // The closing IEND chunk of a PNG is 12 bytes long, so losing 20 also takes the tail of the
  // chunk before it.
  std::vector<uint8_t> cut(good.begin(), good.end() - 20), flipped = good;
  flipped[good.size() / 2] ^= 0x40;
  for (const std::vector<uint8_t>& page : {std::vector<uint8_t>{1, 2, 3}, cut, flipped}) {
    AtlasFiles bad;
    bad.files["ui-0.png"] = page;
    EXPECT_NE(Sprites::LoadAtlas(kAtlas, bad.reader(), "ui.atlas.json").find("page 'ui-0.png'"), std::string::npos);
    EXPECT_EQ(Sprites::count(), 0u);
  }
}

TEST_F(SpritesTest, PagesDecodeWhenFirstNeededAndAgainAfterTheirPixelsAreLetGo) {
  Image picture(64, 32);
  // A row is 64 × 4 = 256 bytes. Since 7 is odd, i * 7 takes 256 different byte values along a
  // row, and i / 256 shifts the next row by one (byte 256 is 1, not 0), so swapped rows or
  // channels would not compare equal.
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = uint8_t(i * 7 + i / 256);
  AtlasFiles files;
  files.files["ui-0.png"] = EncodePng(picture);
  ASSERT_EQ(Sprites::LoadAtlas(kAtlas, files.reader(), "ui.atlas.json"), "");
  const Texture page = Sprites::Find("ui/button").data()->textureData;
  ASSERT_TRUE(page);
  EXPECT_EQ(page->width(), 64);
  EXPECT_EQ(page->height(), 32);
  EXPECT_FALSE(page->pixelsInMemory());
  EXPECT_EQ(page->image().rgba, picture.rgba);
  EXPECT_TRUE(page->pixelsInMemory());
  page->ReleasePixels();
  EXPECT_FALSE(page->pixelsInMemory());
  EXPECT_EQ(page->image().rgba, picture.rgba);
}

TEST_F(SpritesTest, ContentNamingAnUnknownSpriteIsAnErrorNamingIt) {
  AtlasFiles files;
  ASSERT_EQ(Sprites::LoadAtlas(kAtlas, files.reader(), "ui"), "");
  const Json tree = Json::parse(R"({"name": "door", "components": [
      {"type": "SpriteRenderer", "sprite": "ui/button"}],
    "children": [{"name": "frame", "components": [{"type": "SpriteRenderer", "sprite": "ui/buton"}]}]})");
  // A wrong sprite name does not stop the build: the error is collected and the object still comes
  // back, with its good sprite set.
  BuildResult r = BuildTree(tree, "template 'door'");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("unknown sprite 'ui/buton'"), std::string::npos) << r.errors[0];
  EXPECT_NE(r.errors[0].find("frame"), std::string::npos) << r.errors[0];
  ASSERT_TRUE(r.object);
  EXPECT_EQ(r.object->GetComponent<SpriteRenderer>()->sprite, Sprites::Find("ui/button"));
  const Json saved = SaveTree(r.object.get());
  EXPECT_EQ(saved["components"][0]["sprite"], "ui/button");
}

TEST_F(SpritesTest, PicturesFromPngBytesAreWholeBottomLeftOnePixelPerUnit) {
  const std::vector<uint8_t> png = Png(48, 20);
  std::string error;
  Sprite avatar = Sprites::FromPng(png.data(), png.size(), error);
  ASSERT_TRUE(avatar) << error;
  EXPECT_EQ(avatar.size(), (Vec2{48, 20}));
  EXPECT_EQ(avatar.data()->pivot, (Vec2{0, 0}));
  // The first four bytes match the PNG signature and the next two do not, so looking at the
  // opening letters alone is not enough.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 0};
  EXPECT_FALSE(Sprites::FromPng(junk, sizeof junk, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
