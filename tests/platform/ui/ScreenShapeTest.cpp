// Screen shapes: how big a canvas is on 4:3, 16:9, 19.5:9 and 21:9 in each match mode, and
// the safe area that keeps controls above a strip drawn over the bottom of the screen.
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/ui/SafeArea.h"

using namespace rh;

namespace {

class ScreenShapeTest : public uitest::UiTest {
 protected:
  void TearDown() override {
    SafeArea::SetBottomInset(0);
    UiTest::TearDown();
  }
};

TEST_F(ScreenShapeTest, AnExpandingCanvasHoldsTheWholeReferenceOnEveryShape) {
  struct Case {
    int w, h;
    Vec2 matched, expanded;  // canvas size in units
  } cases[] = {
      {1440, 1080, {1662.8f, 1247.1f}, {1920, 1440}},
      {1920, 1080, {1920, 1080}, {1920, 1080}},
      {2340, 1080, {2119.7f, 978.3f}, {2340, 1080}},
      {2520, 1080, {2199.7f, 942.8f}, {2520, 1080}},
      {1280, 720, {1920, 1080}, {1920, 1080}},
  };
  Canvas* matched = MakeCanvas("matched");
  Canvas* expanded = MakeCanvas("expanded");
  expanded->screenMatchMode = ScreenMatchMode::Expand;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    UpdateCanvases(c.w, c.h);
    const Vec2 m = matched->rectTransform()->size(), e = expanded->rectTransform()->size();
    EXPECT_NEAR(m.x, c.matched.x, 0.5f);
    EXPECT_NEAR(m.y, c.matched.y, 0.5f);
    EXPECT_NEAR(e.x, c.expanded.x, 0.5f);
    EXPECT_NEAR(e.y, c.expanded.y, 0.5f);
    EXPECT_GE(e.x + 0.5f, 1920);
    EXPECT_GE(e.y + 0.5f, 1080);
  }
}

TEST_F(ScreenShapeTest, ASafeAreaLiftsElementsOverTheBottomStripAndBringsThemBack) {
  SetScreen(2400, 1080);  // expanded: 2400 × 1080 units, one pixel each
  Canvas* canvas = MakeCanvas();
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  RectTransform* panel = MakeRect("panel", canvas->gameObject(), {0, 0}, {0, 0});
  panel->SetAnchors({0, 0}, {1, 1});
  panel->SetSizeDelta({0, 0});
  panel->gameObject()->AddComponent<SafeArea>();
  RectTransform* play = MakeRect("play", panel->gameObject(), {0, 14}, {460, 190});
  play->SetAnchors({0.5f, 0}, {0.5f, 0});
  play->SetPivot({0.5f, 0});
  play->SetAnchoredPosition({0, 14});
  RectTransform* ball = MakeRect("ball", canvas->gameObject(), {0, 450}, {300, 300});
  ball->SetAnchors({0.5f, 0}, {0.5f, 0});
  ball->SetAnchoredPosition({0, 450});
  ball->gameObject()->AddComponent<SafeArea>();
  Frame();
  auto bottomOf = [](RectTransform* rt) {
    Vec3 c[4];
    rt->GetWorldCorners(c);
    return c[0].y;
  };
  const float playBottom = bottomOf(play), panelTop = panel->rect().height / 2;

  SafeArea::SetBottomInset(150);  // a banner 150 pixels high
  Frame();
  EXPECT_NEAR(bottomOf(play) - playBottom, 150, 0.01f) << "the panel's bottom edge rose, and Play with it";
  EXPECT_NEAR(panel->rect().height / 2 + panel->anchoredPosition().y, panelTop, 0.01f) << "its top stayed";
  EXPECT_NEAR(ball->anchoredPosition().y, 600, 0.01f);

  ball->SetAnchoredPosition({0, 500});  // moved meanwhile (a tween): the shift keeps its part
  SafeArea::SetBottomInset(0);
  Frame();
  EXPECT_NEAR(bottomOf(play), playBottom, 0.01f);
  EXPECT_NEAR(ball->anchoredPosition().y, 350, 0.01f);

  SetScreen(1200, 540);  // half the pixels: the same strip is half the units... of a smaller screen
  SafeArea::SetBottomInset(150);
  Frame();
  EXPECT_NEAR(ball->anchoredPosition().y, 350 + 300, 0.01f) << "150 pixels are 300 units at half scale";
}

}  // namespace
