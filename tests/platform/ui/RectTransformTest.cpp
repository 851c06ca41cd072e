/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle and a local
 * position, and back again. Test bodies build elements under a canvas with MakeCanvas and
 * MakeRect, change one thing (the screen, the Transform, the parent, the content tree) and compare
 * the numbers through ExpectNear. SetScreen only writes the device's size, so UpdateCanvases has
 * to follow it before sizes are read. Canvas positions count from the canvas centre with y up,
 * which puts the corners of a 1920 × 1080 canvas at (±960, ±540).
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixtures.h"
#include "platform/scene/Template.h"

using namespace rh;

namespace {

class RectTransformTest : public uitest::UiTest {};

// Compares each axis by itself within a thousandth of a unit, since the expected values come from
// float arithmetic; `what` tells the cases of a loop apart in the failure output.
void ExpectNear(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Vec2 size;   // expected rectangle size
  Vec2 local;  // expected local position in the 1920 × 1080 canvas (origin at its centre)
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
  // The size is the anchor span plus sizeDelta, and the position is the pivot's point within the
  // span plus the anchored offset. For "stretched, pivot bottom-left" the width is 1920 - 100 =
  // 1820 and x is -960 + 50 = -910. For "left half" the span runs from -960 to 0, so a centred
  // pivot lands at -480.
  const LayoutCase cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {100, 50}, {10, 20}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}, {200, 100}, {940, 510}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {80, 80}, {5, 5}, {80, 80}, {-955, -535}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {1880, 1060}, {0, 0}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {1920, 120}, {0, 540}},
      {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {-100, -100}, {50, 50}, {1820, 980}, {-910, -490}},
      {"left half, pivot centre", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {960, 1080}, {-480, 0}},
  };
  Canvas* canvas = MakeCanvas();
  for (const LayoutCase& c : cases) {
    GameObject* g = GameObject::Create(c.name, canvas->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    // Read straight after the setters with no UpdateCanvases between, so the setters themselves
    // have to leave size and position current.
    ExpectNear(rt->size(), c.size, c.name);
    ExpectNear(g->transform()->localPosition().xy(), c.local, c.name);
    const Rect r = rt->rect();
    // The rectangle is measured from the pivot, so its minimum is minus pivot times size: the top
    // bar, with pivot (0.5, 1) and size (1920, 120), starts at (-960, -120).
    ExpectNear(r.min(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y}, std::string(c.name) + " rect");
    ExpectNear(rt->anchoredPosition(), c.anchored, std::string(c.name) + " anchored");
  }
}

TEST_F(RectTransformTest, CornerAnchoredElementStaysAtItsCornerWhenTheScreenChangesShape) {
  Canvas* canvas = MakeCanvas();
  RectTransform* badge = MakeRect("badge", canvas->gameObject(), {0, 0}, {200, 100});
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  badge->SetAnchoredPosition({-20, -30});
  // Made with width 0 on purpose: once the anchors span the parent's width, a size delta of 0
  // means exactly as wide as the canvas.
  RectTransform* bar = MakeRect("bar", canvas->gameObject(), {0, 0}, {0, 120});
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});

  // Wider, then narrower, then back to the starting shape, so an error that builds up from one
  // layout to the next would show in the last round.
  for (auto [w, h] : {std::pair{2400, 1080}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
    SetScreen(w, h);
    UpdateCanvases();
    // Taken from the canvas and not from w and h, because canvas units need not equal screen
    // pixels at these sizes.
    const Vec2 half = canvas->rectTransform()->size() * 0.5f;
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    ExpectNear(badge->transform()->localPosition().xy(), {half.x - 20, half.y - 30}, "badge " + at);
    ExpectNear(badge->anchoredPosition(), {-20, -30}, "badge anchored " + at);
    EXPECT_NEAR(bar->size().x, half.x * 2, 1e-3f) << at;
    ExpectNear(bar->transform()->localPosition().xy(), {0, -half.y}, "bar " + at);
  }
}

TEST_F(RectTransformTest, MovingTheTransformBecomesTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* icon = MakeRect("icon", canvas->gameObject(), {0, 0}, {50, 50});
  icon->SetAnchors({1, 0}, {1, 0});  // bottom-right corner
  // The corner is at (960, -540), so the icon starts at local (860, -440).
  icon->SetAnchoredPosition({-100, 100});
  // A tween or a world position moves the Transform directly.
  icon->transform()->SetLocalPosition({800, -400, 0});
  // Checked before a layout pass: the getter has to notice the moved Transform by itself. 800 -
  // 960 gives -160 and -400 + 540 gives 140.
  ExpectNear(icon->anchoredPosition(), {-160, 140}, "read back at once");
  SetScreen(2400, 1080);
  // The new offset must survive this pass; a layout still working from (-100, 100) would undo the
  // move.
  UpdateCanvases();
  const Vec2 half = canvas->rectTransform()->size() * 0.5f;
  ExpectNear(icon->transform()->localPosition().xy(), {half.x - 160, -half.y + 140}, "kept at its corner");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* left = MakeRect("left", canvas->gameObject(), {-500, 0}, {300, 300});
  RectTransform* corner = MakeRect("corner", canvas->gameObject(), {0, 0}, {100, 100});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-200, -200});
  RectTransform* icon = MakeRect("icon", left->gameObject(), {0, 0}, {20, 20});
  icon->SetAnchors({0, 0}, {0, 0});  // measured from the parent's bottom-left corner
  // The parent's bottom-left is (-500 - 150, 0 - 150) = (-650, -150), which puts the icon at
  // (-620, -110) in the canvas.
  icon->SetAnchoredPosition({30, 40});
  UpdateCanvases();
  const Vec3 before = icon->transform()->position();
  // The true asks for the world position to be kept, so the anchored position has to be worked out
  // afresh against the new parent.
  icon->transform()->SetParent(corner->transform(), true);
  // Layout runs again before the comparison, to show that it does not put the old offset of (30,
  // 40) back under the new parent.
  UpdateCanvases();
  ExpectNear(icon->transform()->position().xy(), before.xy(), "same place on screen");
  // At (-620, -110) in the canvas; the corner's bottom-left is at (710, 290).
  ExpectNear(icon->anchoredPosition(), {-620 - 710, -110 - 290}, "measured from the new parent");
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndEdgeInsets) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("panel", canvas->gameObject(), {0, 0}, {10, 10});
  // Spans half the width and the full height, 960 × 1080, so the size delta for a wanted size is
  // that size minus the span.
  rt->SetAnchors({0, 0}, {0.5f, 1});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200);
  ExpectNear(rt->size(), {300, 200}, "size");
  ExpectNear(rt->sizeDelta(), {300 - 960, 200 - 1080}, "sizeDelta");

  // Both calls place the far edge first and measure the size inwards. The right edge is at 1920 -
  // 40 = 1880 and the left at 1780; the top is at 1070 and the bottom at 1010.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 40, 100);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 60);
  Vec3 c[4];
  rt->GetWorldCorners(c);  // overlay canvas: world is screen pixels, y up
  // Corner 2 is the top right and corner 0 the bottom left.
  ExpectNear(c[2].xy(), {1920 - 40, 1080 - 10}, "top-right corner");
  ExpectNear(c[0].xy(), {1920 - 140, 1080 - 70}, "bottom-left corner");
}

TEST_F(RectTransformTest, ContentTreesKeepAnchoredPositionsAndCopiesKeepThem) {
  // The label carries both a position and an anchoredPosition that disagree, while "free" has only
  // a position; the two cover both ways of placing an element from content.
  const Json tree = Json::parse(R"({
    "name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "label", "position": [0, 0],
                  "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                  "pivot": [1, 1], "sizeDelta": [300, 80], "anchoredPosition": [-10, -10]}]},
                 {"name": "free", "position": [25, -40],
                  "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]}]})");
  GameObject* canvas = Instantiate(tree);
  ASSERT_NE(canvas, nullptr);
  UpdateCanvases();
  RectTransform* label = RectOf(canvas->transform()->Find("label")->gameObject());
  // The top-right corner (960, 540) less 10 on each axis; the authored position [0, 0] would have
  // given the centre.
  ExpectNear(label->transform()->localPosition().xy(), {950, 530}, "authored anchoredPosition wins");
  ExpectNear(RectOf(canvas->transform()->Find("free")->gameObject())->anchoredPosition(), {25, -40},
             "authored position becomes the anchored position");

  GameObject* copy = Instantiate(label->gameObject(), canvas->transform());
  UpdateCanvases();
  RectTransform* c = RectOf(copy);
  ExpectNear(c->anchorMin(), {1, 1}, "copied anchors");
  ExpectNear(c->transform()->localPosition().xy(), {950, 530}, "copy sits where the original does");

  // Placed at a world position right after copying (flying icons): the move is kept.
  GameObject* flying = Instantiate(label->gameObject(), Vec3{100, 200, 0}, canvas->transform());
  // Layout must take the world placement over as the new anchored position, or this pass would
  // send the copy back to the label's corner.
  UpdateCanvases();
  ExpectNear(flying->transform()->position().xy(), {100, 200}, "world placement survives layout");
}

TEST_F(RectTransformTest, BadRectFieldsAreReported) {
  const Json tree = Json::parse(R"({"name": "x", "components": [{"type": "RectTransform", "pivot": "middle",
                                    "anchoredPosition": [1], "sizeDelta": [10, 10]}]})");
  BuildResult r = BuildTree(tree, "test");
  // One error each for the pivot, which is a word, and the anchored position, which has one number
  // instead of two; the good sizeDelta adds none. Building goes on past the first bad field.
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_NE(r.errors[0].find("RectTransform"), std::string::npos) << r.errors[0];
}

}  // namespace
