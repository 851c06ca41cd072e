/*
 * Draws small canvases with Renderer::RenderFrame and checks what reaches the backend. Three tests
 * give Render a recording backend and then read its batches: vertices in screen pixels, their
 * opacity and their textures. The last one rasterises in software and samples the finished
 * picture. The test that renders twice clears the batches in between, so that it counts one frame
 * and not two.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

using namespace rh;

namespace {

class CanvasDrawTest : public uitest::UiTest {
 protected:
  void Render(RenderBackend& backend) { Renderer::RenderFrame(scene(), nullptr, backend); }
};

TEST_F(CanvasDrawTest, GroupsMultiplyTheirOpacityDownTheBranch) {
  Canvas* canvas = MakeCanvas();
  UIImage* panel = MakeImage("panel", canvas->gameObject(), {0, 0}, {100, 100});
  UIImage* icon = MakeImage("icon", panel->gameObject(), {0, 0}, {50, 50});
  UIImage* fresh = MakeImage("fresh", panel->gameObject(), {0, 0}, {50, 50});
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  icon->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  icon->color = {1, 1, 1, 0.8f};
  auto* own = fresh->gameObject()->AddComponent<CanvasGroup>();
  own->alpha = 0.4f;
  own->ignoreParentGroups = true;
  uitest::RecordingBackend backend;
  Render(backend);
  const std::vector<Vertex> v = backend.AllVertices();
  // Three images of four vertices in drawing order, panel, icon, fresh, so 0, 4 and 8 are the
  // first corner of an image. Opacity arrives as a byte: 0.5 × 255 = 127.5 is rounded to 128, 0.2
  // × 255 is 51 and 0.4 × 255 is 102.
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].a, 128) << "panel: 0.5";
  EXPECT_EQ(v[4].a, 51) << "icon: 0.5 × 0.5 × 0.8";
  EXPECT_EQ(v[8].a, 102) << "fresh: its own 0.4 only";

  // At zero opacity the panel and its icon must leave the vertex list altogether, not come through
  // as transparent quads.
  panel->gameObject()->GetComponent<CanvasGroup>()->alpha = 0;
  backend.batches.clear();
  Render(backend);
  EXPECT_EQ(backend.AllVertices().size(), 4u) << "only the branch that ignores its parents still shows";
}

TEST_F(CanvasDrawTest, RectMaskCutsChildrenToItsRectangle) {
  Canvas* canvas = MakeCanvas();
  RectTransform* view = MakeRect("viewport", canvas->gameObject(), {0, 0}, {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  MakeImage("wide", view->gameObject(), {50, 0}, {400, 100});  // from -150 to 250
  MakeImage("outside", view->gameObject(), {0, 400}, {100, 100});
  uitest::RecordingBackend backend;
  Render(backend);
  float area = 0;
  for (const auto& b : backend.batches) {
    for (const Vertex& p : b.vertices) {
      // The canvas centre is at x = 960, so a mask 200 wide runs from 860 to 1060.
      EXPECT_GE(p.x, 860 - 1e-3f);
      EXPECT_LE(p.x, 1060 + 1e-3f);
    }
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
      const Vertex &p = b.vertices[size_t(b.indices[i])], &q = b.vertices[size_t(b.indices[i + 1])],
                   &r = b.vertices[size_t(b.indices[i + 2])];
      // Half the cross product of two sides is the triangle's area, and fabs makes it independent
      // of the winding. The wide image keeps the 200 units inside the mask, times its height of
      // 100; overlapping triangles would raise the sum.
      area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
  }
  EXPECT_NEAR(area, 200 * 100, 1e-1f) << "the part inside the mask, and nothing of the one outside";
}

TEST_F(CanvasDrawTest, CanvasesDrawBySortingOrderAndElementsInHierarchyOrder) {
  // The popup canvas is created first, so creation order alone would fail. Different sprites give
  // different texture keys by which the batches are told apart.
  Canvas* popups = MakeCanvas("popups", 10);
  Canvas* hud = MakeCanvas("hud", 0);
  MakeImage("popup", popups->gameObject(), {0, 0}, {10, 10})->sprite = uitest::SolidSprite("popup", 2, 2, {1, 0, 0, 1});
  UIImage* back = MakeImage("back", hud->gameObject(), {0, 0}, {10, 10});
  back->sprite = uitest::SolidSprite("back", 2, 2, {0, 1, 0, 1});
  MakeImage("front", back->gameObject(), {0, 0}, {10, 10})->sprite = uitest::SolidSprite("front", 2, 2, {0, 0, 1, 1});
  uitest::RecordingBackend backend;
  Render(backend);
  std::vector<std::string> order;
  for (const auto& b : backend.batches) order.push_back(b.texture ? b.texture->key() : "(flat)");
  EXPECT_EQ(order, (std::vector<std::string>{"back", "front", "popup"}));
}

bool Near(const uint8_t* px, int r, int g, int b) {
  return std::abs(px[0] - r) <= 8 && std::abs(px[1] - g) <= 8 && std::abs(px[2] - b) <= 8;
}

TEST_F(CanvasDrawTest, SoftwareBackEndDrawsASmallCanvas) {
  std::string error;
  auto backend = SoftwareBackend::Create(192, 108, error);
  ASSERT_TRUE(backend) << error;
  SetScreen(192, 108);  // one tenth of the reference size
  Canvas* canvas = MakeCanvas();
  UIImage* back = MakeImage("back", canvas->gameObject(), {0, 0}, {0, 0});
  back->rectTransform()->SetAnchors({0, 0}, {1, 1});
  back->sprite = uitest::SolidSprite("red", 4, 4, {1, 0, 0, 1});
  RectTransform* view = MakeRect("viewport", canvas->gameObject(), {-400, 0}, {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  MakeImage("blue", view->gameObject(), {0, 0}, {400, 400})->color = {0, 0, 1, 1};
  UIImage* half = MakeImage("half", canvas->gameObject(), {400, 0}, {200, 200});
  half->color = {0, 1, 0, 1};
  half->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  UIImage* bar = MakeImage("bar", canvas->gameObject(), {0, -400}, {400, 100});
  bar->color = {1, 1, 1, 1};
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  Text* label = MakeRect("label", canvas->gameObject(), {0, 300}, {600, 200})->gameObject()->AddComponent<Text>();
  label->text = "HI";
  label->fontSize = 150;
  label->color = {1, 1, 1, 1};

  Render(*backend);
  Image frame;
  ASSERT_TRUE(backend->ReadPixels(frame));
  WriteFileBytes(std::string(ROLLHOME_BINARY_DIR) + "/test_ui_canvas.png", EncodePng(frame));
  // A canvas unit is 0.1 pixel and y points down in the frame, so the viewport is centred on ((960
  // - 400) / 10, 540 / 10) = (56, 54). Its mask reaches 10 pixels each way and the blue image 20:
  // a sample 15 pixels off the centre is within blue but outside the mask.
  EXPECT_TRUE(Near(frame.pixel(5, 5), 255, 0, 0)) << "background";
  EXPECT_TRUE(Near(frame.pixel(56, 54), 0, 0, 255)) << "inside the mask";
  EXPECT_TRUE(Near(frame.pixel(56 - 15, 54), 255, 0, 0)) << "blue cut off beyond the mask's left edge";
  EXPECT_TRUE(Near(frame.pixel(56 + 15, 54), 255, 0, 0)) << "and beyond its right edge";
  EXPECT_TRUE(Near(frame.pixel(136, 54), 128, 128, 0)) << "green at half opacity over red";
  EXPECT_TRUE(Near(frame.pixel(86, 94), 255, 255, 255)) << "left half of the bar filled";
  EXPECT_TRUE(Near(frame.pixel(106, 94), 255, 0, 0)) << "right half empty";
  // The ranges are the label's rectangle, 60 × 20 pixels around (96, 24). Counting near-white
  // pixels avoids tying the test to exact glyph shapes.
  int white = 0;
  for (int y = 14; y < 34; ++y)
    for (int x = 66; x < 126; ++x) white += Near(frame.pixel(x, y), 255, 255, 255);
  EXPECT_GT(white, 20) << "the label's glyphs";
}

}  // namespace
