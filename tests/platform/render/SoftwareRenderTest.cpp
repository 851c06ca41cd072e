#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "platform/render/IrisMask.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"

using namespace rh;

namespace {

constexpr uint8_t kRed[4] = {255, 0, 0, 255};
constexpr uint8_t kBlue[4] = {0, 0, 255, 255};

// Renders the active scene at 160 × 90 in software and decodes the PNG it gives back, so the
// whole path (draw, read back, encode) is what is checked.
class SoftwareRenderTest : public rhtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Device::Info().screenWidth = 160;
    Device::Info().screenHeight = 90;
    std::string error;
    backend = SoftwareBackend::Create(160, 90, error);
    ASSERT_TRUE(backend) << error;
    Camera* cam = MakeCamera({0, 0}, 4.5f);  // 10 px per unit
    cam->backgroundColor = {0, 1, 0, 1};     // green
  }
  Image Frame() {
    Renderer::RenderFrame(scene(), nullptr, *backend);
    std::vector<uint8_t> png = ReadFramePng(*backend);
    EXPECT_FALSE(png.empty());
    Image img;
    std::string error;
    EXPECT_TRUE(DecodePng(png.data(), png.size(), img, error)) << error;
    return img;
  }
  static std::array<int, 3> Rgb(const Image& img, int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  SpriteRenderer* Square(const char* name, const uint8_t rgba[4], Vec2 at, float units) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = rhtest::SolidSprite(name, 16, 16, rgba, 16 / units);
    return r;
  }
  std::unique_ptr<SoftwareBackend> backend;
};

using Rgb3 = std::array<int, 3>;

TEST_F(SoftwareRenderTest, RedSpriteAtTheCentreOverTheBackground) {
  Square("red", kRed, {0, 0}, 2);  // 20 × 20 px around (80, 45)
  const Image img = Frame();
  ASSERT_EQ(img.width, 160);
  ASSERT_EQ(img.height, 90);
  EXPECT_EQ(Rgb(img, 80, 45), (Rgb3{255, 0, 0}));
  EXPECT_EQ(Rgb(img, 71, 36), (Rgb3{255, 0, 0}));
  EXPECT_EQ(Rgb(img, 88, 54), (Rgb3{255, 0, 0}));
  EXPECT_EQ(Rgb(img, 67, 45), (Rgb3{0, 255, 0}));
  EXPECT_EQ(Rgb(img, 80, 58), (Rgb3{0, 255, 0}));
  EXPECT_EQ(Rgb(img, 5, 5), (Rgb3{0, 255, 0}));
}

TEST_F(SoftwareRenderTest, AlphaBlendsAndLaterLayersCover) {
  SpriteRenderer* red = Square("red", kRed, {0, 0}, 4);
  SpriteRenderer* blue = Square("blue", kBlue, {2, 0}, 4);  // overlaps red's right half
  red->sortingLayerName = "Foreground";
  blue->sortingLayerName = "Background";
  blue->color = {1, 1, 1, 0.5f};
  const Image img = Frame();
  EXPECT_EQ(Rgb(img, 90, 45), (Rgb3{255, 0, 0}));  // red is in front
  const Rgb3 mixed = Rgb(img, 110, 45);            // half blue over green
  EXPECT_NEAR(mixed[1], 128, 3);
  EXPECT_NEAR(mixed[2], 128, 3);
}

TEST_F(SoftwareRenderTest, IrisWindowIsClearInsideAndDarkOutside) {
  Square("red", kRed, {0, 0}, 9);  // the whole screen height
  GameObject* g = GameObject::Create("iris");
  auto* iris = g->AddComponent<IrisMask>();
  iris->center = {2, 0, 0};  // (100, 45) on screen
  iris->referenceHeight = 0;  // side in world units: 4 units = 40 px across
  iris->side = 4;
  Image img = Frame();
  EXPECT_EQ(Rgb(img, 100, 45), (Rgb3{255, 0, 0}));  // inside the window
  EXPECT_EQ(Rgb(img, 100, 28), (Rgb3{255, 0, 0}));  // 17 px up, still inside the 20 px radius
  EXPECT_EQ(Rgb(img, 100, 22), (Rgb3{0, 0, 0}));    // 23 px up: outside
  EXPECT_EQ(Rgb(img, 75, 45), (Rgb3{0, 0, 0}));     // inside the red square but outside the window
  EXPECT_EQ(Rgb(img, 2, 2), (Rgb3{0, 0, 0}));       // far corner
  iris->side = 0;
  img = Frame();
  EXPECT_EQ(Rgb(img, 100, 45), (Rgb3{0, 0, 0}));  // closed: all dark
  iris->referenceHeight = 1080;
  iris->side = 3000;
  img = Frame();
  EXPECT_EQ(Rgb(img, 2, 2), (Rgb3{0, 255, 0}));  // wide open: nothing darkened
}

TEST_F(SoftwareRenderTest, MaskedSpriteShowsOnlyInsideOrOutsideTheMask) {
  SpriteRenderer* red = Square("red", kRed, {0, 0}, 6);  // 60 × 60 px
  GameObject* m = GameObject::Create("mask");
  m->transform()->SetPosition({-1.5f, 0, 0});
  auto* mask = m->AddComponent<SpriteMask>();
  mask->size = {3, 6};  // covers the left half of the red square
  red->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  Image img = Frame();
  EXPECT_EQ(Rgb(img, 65, 45), (Rgb3{255, 0, 0}));
  EXPECT_EQ(Rgb(img, 95, 45), (Rgb3{0, 255, 0}));
  red->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  img = Frame();
  EXPECT_EQ(Rgb(img, 65, 45), (Rgb3{0, 255, 0}));
  EXPECT_EQ(Rgb(img, 95, 45), (Rgb3{255, 0, 0}));
  red->maskInteraction = SpriteMaskInteraction::None;
  img = Frame();
  EXPECT_EQ(Rgb(img, 65, 45), (Rgb3{255, 0, 0}));
  EXPECT_EQ(Rgb(img, 95, 45), (Rgb3{255, 0, 0}));
}

TEST_F(SoftwareRenderTest, WorldTextDrawsTintedGlyphsAroundItsOrigin) {
  GameObject* g = GameObject::Create("label");
  auto* text = g->AddComponent<TextMesh>();
  text->text = "HH";
  text->fontSize = 3;
  text->color = {0, 0, 1, 1};
  Image img = Frame();
  ASSERT_GT(text->textSize().x, 1.0f);
  // Some blue pixels near the centre, none far from the text's box.
  const Bounds b = text->bounds();
  int blue = 0, stray = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgb3 c = Rgb(img, x, y);
      if (c[2] > 200 && c[1] < 60) {
        const float wx = (x - 80) / 10.0f, wy = (45 - y) / 10.0f;
        if (std::fabs(wx - b.center.x) <= b.extents.x + 0.1f && std::fabs(wy - b.center.y) <= b.extents.y + 0.1f) ++blue;
        else ++stray;
      }
    }
  EXPECT_GT(blue, 50);
  EXPECT_EQ(stray, 0);
  EXPECT_NEAR(b.center.x, 0, 0.1f);  // centred on the origin
}

}  // namespace
