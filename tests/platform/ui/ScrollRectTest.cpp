#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

using namespace rh;

namespace {

// A 400 × 400 viewport at the screen centre holding a list 1000 tall, its top at the top.
class ScrollRectTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    UIImage* view = MakeImage("viewport", canvas->gameObject(), {0, 0}, {400, 400});
    view->gameObject()->AddComponent<RectMask2D>();
    list = MakeRect("content", view->gameObject(), {0, 0}, {400, 1000});
    list->SetAnchors({0, 1}, {1, 1});
    list->SetPivot({0.5f, 1});
    // MakeRect set a width of 400, which under stretched anchors would add to the viewport's 400
    // and give 800; 0 makes the list exactly as wide as the viewport.
    list->SetSizeDelta({0, 1000});
    list->SetAnchoredPosition({0, 0});
    UIImage* first = MakeImage("row", list->gameObject(), {0, 0}, {400, 100});
    first->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    first->rectTransform()->SetAnchoredPosition({0, -50});  // the top 100 units of the list
    row = first->gameObject()->AddComponent<Button>();
    row->onClick.AddListener(row, [this] { ++clicks; });
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = list;
    scroll->horizontal = false;
    UpdateCanvases();
  }
  // A finger lands at the top row's height and moves by dy (canvas units, up) over some
  // frames, and stays down.
  void DragBy(float dy, int frames = 10) {
    // With the list at its top the row covers heights 100 to 200 above the centre, so 140 lands on
    // it.
    Frame({{0, At(0, 140)}});
    for (int i = 1; i <= frames; ++i) Frame({{0, At(0, 140 + dy * float(i) / float(frames))}});
  }
  static void Lift(int frames = 1) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  float Top() const { return list->anchoredPosition().y; }

  RectTransform* list = nullptr;
  Button* row = nullptr;
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, ClampedListStopsAtBothEnds) {
  scroll->movementType = MovementType::Clamped;
  DragBy(300);
  EXPECT_NEAR(Top(), 300, 1e-3f) << "follows the finger";
  // 300 frames are five seconds, time enough for the inertia to play out.
  Lift(300);
  EXPECT_LE(Top(), 600 + 1e-3f);
  DragBy(2000);  // far past the bottom of the list
  EXPECT_NEAR(Top(), 600, 1e-3f) << "the list's end meets the viewport's bottom";
  Lift(300);
  EXPECT_NEAR(Top(), 600, 1e-3f) << "inertia does not carry it past the end";
  DragBy(-2000);
  EXPECT_NEAR(Top(), 0, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f) << "showing the top";
  Lift();
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndSlowsDown) {
  scroll->movementType = MovementType::Clamped;
  // 40 units a frame, so the list still has speed when the finger lifts.
  DragBy(200, 5);
  const float released = Top();
  Lift(2);
  const float after = Top();
  EXPECT_GT(after, released) << "keeps moving after the finger lifts";
  for (int i = 0; i < 600; ++i) Frame();
  // An exact comparison: the speed has to be set to zero at some point, not just shrink towards
  // it.
  EXPECT_EQ(scroll->velocity().y, 0) << "comes to rest";
  EXPECT_LE(Top(), 600 + 1e-3f);
}

TEST_F(ScrollRectTest, ElasticListOvershootsWhileHeldAndSpringsBack) {
  scroll->movementType = MovementType::Elastic;
  // With inertia off, only the spring can move the list after release.
  scroll->inertia = false;
  DragBy(-200);  // pulling the top down past its place
  EXPECT_LT(Top(), 0);
  EXPECT_GT(Top(), -200) << "resists the pull";
  Lift(120);
  EXPECT_NEAR(Top(), 0, 0.5f);
}

TEST_F(ScrollRectTest, DraggingTheListCancelsTheRowPressButATapClicks) {
  DragBy(150);
  EXPECT_FALSE(row->isPointerDown()) << "the drag took the press";
  Lift();
  EXPECT_EQ(clicks, 0);
  Lift(300);
  // Back to the top, so that the tap at height 150 falls on the row again; layout runs before the
  // press is aimed.
  scroll->SetNormalizedPosition({0, 1});
  UpdateCanvases();
  Frame({{0, At(0, 150)}});
  // The click comes with the release, which is this frame without touches.
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, TheMouseWheelOverTheListScrollsItWithinItsEnds) {
  scroll->movementType = MovementType::Elastic;
  scroll->scrollSensitivity = 120;
  auto turn = [](Vec2 at, float notches) {
    Input::SetMouse(at, {0, notches});
    Frame();
    Input::SetMouse(at, {0, 0});
  };
  turn(At(0, 0), -2);  // two notches towards the player: what is below comes up
  EXPECT_NEAR(Top(), 240, 1e-3f);
  turn(At(0, 0), 1);
  EXPECT_NEAR(Top(), 120, 1e-3f);
  turn(At(0, 0), -20);
  EXPECT_NEAR(Top(), 600, 1e-3f) << "held at the list's end, no spring past it";
  turn(At(0, 0), 50);
  EXPECT_NEAR(Top(), 0, 1e-3f);
  turn(At(500, 0), -2);  // beside the list
  EXPECT_NEAR(Top(), 0, 1e-3f);
  // Over something drawn on top of the list, the wheel is that thing's.
  Canvas* popup = MakeCanvas("popup", 5);
  MakeImage("card", popup->gameObject(), {0, 0}, {200, 200});
  turn(At(0, 0), -2);
  EXPECT_NEAR(Top(), 0, 1e-3f);
}

}  // namespace
