/*
 * Checks where layout groups put the children of a 600 × 400 box. Groups arrange when
 * UpdateCanvases runs, so the tests set the fields first, call it, and then read positions through
 * TopLeft, which counts from the box's top-left corner downward.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/ui/LayoutGroup.h"

using namespace rh;

namespace {

class LayoutGroupTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    box = MakeRect("box", canvas->gameObject(), {0, 0}, {600, 400});
  }
  std::vector<RectTransform*> Kids(std::vector<Vec2> sizes) {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < sizes.size(); ++i) out.push_back(MakeRect("k" + std::to_string(i), box->gameObject(), {0, 0}, sizes[i]));
    return out;
  }
  // Top-left corner of a child in the box's space, y downward from the box's top.
  Vec2 TopLeft(const RectTransform* k) const {
    const Rect outer = box->rect();
    const Vec2 local = k->transform()->localPosition().xy();
    const Rect r = k->rect();
    // A rect is relative to its own pivot, so the local position is added before comparing with
    // the box. A 100 × 50 child centred at (-240, 155) gives x = -240 - 50 + 300 = 10 and y = 200
    // - (155 + 25) = 20.
    return {local.x + r.x - outer.x, (outer.y + outer.height) - (local.y + r.y + r.height)};
  }
  Canvas* canvas = nullptr;
  RectTransform* box = nullptr;
};

TEST_F(LayoutGroupTest, RowsAndColumnsWithPaddingSpacingAndAlignment) {
  struct Case {
    bool horizontal;
    TextAnchor align;
    std::vector<Vec2> expected;  // top-left corners of three children 100 × 50, 50 × 80, 100 × 100
  };
  const Case cases[] = {
      {true, TextAnchor::UpperLeft, {{10, 20}, {120, 20}, {180, 20}}},
      {true, TextAnchor::MiddleCenter, {{160, 170}, {270, 155}, {330, 145}}},
      {false, TextAnchor::UpperLeft, {{10, 20}, {10, 80}, {10, 170}}},
      {false, TextAnchor::LowerRight, {{480, 120}, {530, 180}, {480, 270}}},
  };
  const std::vector<RectTransform*> kids = Kids({{100, 50}, {50, 80}, {100, 100}});
  for (const Case& c : cases) {
    LayoutGroup* g = c.horizontal ? static_cast<LayoutGroup*>(box->gameObject()->AddComponent<HorizontalLayoutGroup>())
                                  : box->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Padding is 10 on the left, 20 on the right and top and 30 at the bottom, which leaves 570 ×
    // 350. The centred row is 100 + 50 + 100 plus two gaps of 10, 270 wide, so it starts at 10 +
    // (570 - 270) / 2 = 160.
    g->padding = {10, 20, 20, 30};
    g->childAlignment = c.align;
    if (auto* h = dynamic_cast<HorizontalLayoutGroup*>(g)) h->spacing = 10;
    if (auto* v = dynamic_cast<VerticalLayoutGroup*>(g)) v->spacing = 10;
    UpdateCanvases();
    for (size_t i = 0; i < kids.size(); ++i) {
      EXPECT_NEAR(TopLeft(kids[i]).x, c.expected[i].x, 1e-3f) << "case " << int(c.align) << " child " << i;
      EXPECT_NEAR(TopLeft(kids[i]).y, c.expected[i].y, 1e-3f) << "case " << int(c.align) << " child " << i;
    }
    // The group has to be gone before the next case adds another, or two groups would arrange the
    // same children.
    Destroy(g);
    Frame();
  }
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlaceAndContentCanSizeTheGroup) {
  const std::vector<RectTransform*> kids = Kids({{100, 60}, {100, 60}, {100, 60}});
  auto* list = box->gameObject()->AddComponent<VerticalLayoutGroup>();
  list->spacing = 5;
  list->resizeToContent = true;
  kids[1]->gameObject()->SetActive(false);
  UpdateCanvases();
  EXPECT_NEAR(TopLeft(kids[2]).y, 65, 1e-3f);
  // Two active children and one gap: 60 + 5 + 60 = 125. The third adds another 65.
  EXPECT_NEAR(box->size().y, 125, 1e-3f);
  kids[1]->gameObject()->SetActive(true);
  UpdateCanvases();
  EXPECT_NEAR(box->size().y, 190, 1e-3f);
}

TEST_F(LayoutGroupTest, GridFillsRowsOfFixedCells) {
  const std::vector<RectTransform*> kids = Kids({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {150, 100};
  grid->spacing = {20, 10};
  UpdateCanvases();  // as many as fit: (600 + 20) / 170 = 3 columns
  EXPECT_EQ(kids[0]->size(), (Vec2{150, 100}));
  EXPECT_NEAR(TopLeft(kids[2]).x, 340, 1e-3f);
  EXPECT_NEAR(TopLeft(kids[3]).x, 0, 1e-3f);
  EXPECT_NEAR(TopLeft(kids[3]).y, 110, 1e-3f);
  // With a vertical start axis the count limits the cells per column: child 1 goes below child 0,
  // and child 2 starts the second column at 150 + 20 = 170.
  grid->constraintCount = 2;
  grid->startAxis = GridAxis::Vertical;  // two per column, columns first
  UpdateCanvases();
  EXPECT_NEAR(TopLeft(kids[1]).y, 110, 1e-3f);
  EXPECT_NEAR(TopLeft(kids[2]).x, 170, 1e-3f);
  EXPECT_NEAR(TopLeft(kids[4]).x, 340, 1e-3f);
}

}  // namespace
