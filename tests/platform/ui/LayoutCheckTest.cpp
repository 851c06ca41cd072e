// The layout check: which controls and labels it finds off the screen, over one another or
// under something that takes their taps, and which arrangements it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixtures.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

using namespace rh;

namespace {

class LayoutCheckTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    return MakeImage(name, parent, at, size)->gameObject()->AddComponent<Button>();
  }
  Text* MakeLabel(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text) {
    auto* t = MakeRect(name, parent, at, size)->gameObject()->AddComponent<Text>();
    t->text = text;
    t->raycastTarget = false;
    return t;
  }
  // Each fault as "kind element other".
  static std::vector<std::string> Faults() {
    std::vector<std::string> out;
    for (const LayoutFault& f : CheckLayout(1920, 1080)) {
      const char* kind = f.kind == LayoutFault::Kind::OffScreen ? "off" : f.kind == LayoutFault::Kind::Overlap ? "overlap" : "covered";
      out.push_back(std::string(kind) + " " + f.element + (f.other.empty() ? "" : " " + f.other));
    }
    return out;
  }
  GameObject* root() const { return canvas->gameObject(); }
  Canvas* canvas = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(LayoutCheckTest, ControlsApartAndOnScreenPass) {
  MakeButton("play", root(), {0, -400}, {460, 190});
  MakeButton("shop", root(), {-800, 0}, {150, 150});
  Button* x2 = MakeButton("x2", root(), {0, -150}, {380, 160});
  MakeLabel("label", x2->gameObject(), {0, 0}, {300, 100}, "x2");  // a control's own label
  MakeButton("touching", root(), {0, -150 + 160}, {380, 160});      // shares an edge only
  EXPECT_EQ(Faults(), Lines{});
}

TEST_F(LayoutCheckTest, APartlyOffScreenControlIsCaughtAndAParkedOneIsNot) {
  MakeButton("close", root(), {940, 500}, {110, 110});       // sticks out of the top-right corner
  MakeButton("skip", root(), {960 + 200, 0}, {140, 140});    // slid out of sight, waiting
  EXPECT_EQ(Faults(), Lines{"off Canvas/close"});
}

TEST_F(LayoutCheckTest, OverlappingControlsAndLabelsAreCaught) {
  MakeButton("coin-ads", root(), {800, 450}, {128, 128});
  MakeButton("lucky-spin", root(), {760, 360}, {172, 172});
  MakeLabel("result", root(), {0, 0}, {700, 160}, "YOU GOT\n+500 COINS\n+2 HEARTS")->fontSize = 60;
  MakeButton("claim", root(), {0, -90}, {400, 120});
  const Lines faults = Faults();
  auto has = [&](const std::string& f) { return std::find(faults.begin(), faults.end(), f) != faults.end(); };
  EXPECT_TRUE(has("overlap Canvas/coin-ads Canvas/lucky-spin")) << testing::PrintToString(faults);
  EXPECT_TRUE(has("overlap Canvas/result Canvas/claim")) << testing::PrintToString(faults);
}

TEST_F(LayoutCheckTest, AControlUnderAStripFromAHigherCanvasIsCovered) {
  MakeButton("play", root(), {0, -440}, {460, 190});
  Canvas* banner = MakeCanvas("banner", 100);
  MakeImage("strip", banner->gameObject(), {0, -465}, {1100, 150});  // takes pointers, no control
  EXPECT_EQ(Faults(), Lines{"covered Canvas/play banner/strip"});
}

TEST_F(LayoutCheckTest, ControlsBehindAModalLayerAndScrolledOutOfViewAreLeftAlone) {
  // A list whose rows run past its edge is cut by its mask.
  UIImage* view = MakeImage("list", root(), {0, 0}, {400, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  MakeButton("row-1", view->gameObject(), {0, 50}, {380, 90});
  MakeButton("row-2", view->gameObject(), {0, -50}, {380, 90});
  MakeButton("row-9", view->gameObject(), {0, -500}, {380, 90});  // scrolled out of view
  MakeButton("under-the-list", root(), {0, -300}, {200, 100});
  // Then a popup with a dimmer over everything, and its own close button.
  Canvas* popups = MakeCanvas("popups", 2);
  UIImage* dimmer = MakeImage("dimmer", popups->gameObject(), {0, 0}, {0, 0});
  dimmer->rectTransform()->SetAnchors({0, 0}, {1, 1});
  dimmer->rectTransform()->SetSizeDelta({0, 0});
  MakeButton("close", popups->gameObject(), {0, -300}, {110, 110});  // where a control lies behind
  EXPECT_EQ(Faults(), Lines{});

  dimmer->gameObject()->SetActive(false);  // no popup: the list and the control count again
  const Lines faults = Faults();
  EXPECT_EQ(faults, (Lines{"overlap Canvas/under-the-list popups/close", "covered Canvas/under-the-list popups/close"}));
}

TEST_F(LayoutCheckTest, AnInvisibleBranchIsNotChecked) {
  GameObject* faded = MakeRect("faded", root(), {0, 0}, {800, 800})->gameObject();
  faded->AddComponent<CanvasGroup>()->alpha = 0;
  MakeButton("a", faded, {0, 0}, {200, 200});
  MakeButton("b", faded, {50, 0}, {200, 200});
  EXPECT_EQ(Faults(), Lines{});
}

}  // namespace
