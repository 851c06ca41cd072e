/*
 * Plays scripted finger frames through the engine and compares the exact order of pointer
 * callbacks with an expected list. The fixture places two 200-unit squares 300 units left and
 * right of the canvas centre, each with a recorder that appends to one shared log, so the order
 * between objects is checked too. A Frame call gives the full set of fingers that are down, so
 * leaving a finger out lifts it. Some tests clear the log midway to look at one phase alone.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/ui/EventSystem.h"

using namespace rh;

namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    a = Logged("a", {-300, 0});
    b = Logged("b", {300, 0});
  }
  // The position is measured from the parent's centre. The recorder keeps a pointer to the
  // fixture's log, so nested objects write into the same sequence.
  GameObject* Logged(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    UIImage* img = MakeImage(name, parent ? parent : canvas->gameObject(), at, {200, 200});
    img->gameObject()->AddComponent<uitest::PointerLog>()->log = &log;
    return img->gameObject();
  }
  static Touch Finger(int id, Vec2 at) { return {id, uitest::UiTest::At(at.x, at.y)}; }

  Canvas* canvas = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  Log log;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExit) {
  Frame({Finger(1, {-300, 0})});
  EXPECT_EQ(log, (Log{"enter:a#1", "down:a#1"}));
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(1));
  Frame({Finger(1, {-290, 5})});
  EXPECT_EQ(log.size(), 2u) << "moving inside sends nothing";
  Frame();
  EXPECT_EQ(log, (Log{"enter:a#1", "down:a#1", "up:a#1", "click:a#1", "exit:a#1"}));
  EXPECT_EQ(EventSystem::current().pointerCount(), 0u);
}

TEST_F(EventSystemTest, CancellingLiftsEveryFingerWithoutAClick) {
  // The game lost focus with two fingers down: nothing stays pressed or entered, nothing clicks.
  Frame({Finger(1, {-300, 0}), Finger(2, {300, 0})});
  log.clear();
  EventSystem::current().CancelAll();
  EXPECT_EQ(log, (Log{"up:a#1", "exit:a#1", "up:b#2", "exit:b#2"}));
  EXPECT_EQ(EventSystem::current().pointerCount(), 0u);
  log.clear();
  Frame();  // the fingers are gone from the input as well: nothing more
  EXPECT_EQ(log, Log{});
}

TEST_F(EventSystemTest, FingerSlidingOntoAnotherButtonMovesEnterAndClicksNothing) {
  Frame({Finger(1, {-300, 0})});
  // The squares cover x from -400 to -200 and from 200 to 400, so x = 0 yields an exit with no
  // matching enter.
  Frame({Finger(1, {0, 0})});  // between the buttons
  Frame({Finger(1, {300, 0})});
  Frame();
  EXPECT_EQ(log, (Log{"enter:a#1", "down:a#1", "exit:a#1", "enter:b#1", "up:a#1", "exit:b#1"}));
}

TEST_F(EventSystemTest, SlidingOffAndBackStillClicks) {
  // The recorder adds "#id" only for non-zero ids, so finger 0 logs plain names.
  Frame({Finger(0, {-300, 0})});
  Frame({Finger(0, {300, 0})});
  Frame({Finger(0, {-300, 0})});
  Frame();
  EXPECT_EQ(log, (Log{"enter:a", "down:a", "exit:a", "enter:b", "exit:b", "enter:a", "up:a", "click:a", "exit:a"}));
}

TEST_F(EventSystemTest, TwoFingersOnTwoButtonsAreIndependent) {
  Frame({Finger(1, {-300, 0})});
  Frame({Finger(1, {-300, 0}), Finger(2, {300, 0})});
  EXPECT_EQ(log, (Log{"enter:a#1", "down:a#1", "enter:b#2", "down:b#2"}));
  log.clear();
  Frame({Finger(2, {300, 0})});  // the first finger lifts
  EXPECT_EQ(log, (Log{"up:a#1", "click:a#1", "exit:a#1"}));
  log.clear();
  Frame({Finger(2, {-300, 0})});  // the second slides onto the first button
  EXPECT_EQ(log, (Log{"exit:b#2", "enter:a#2"}));
  log.clear();
  Frame();
  // The up goes to b, where this finger was pressed, although it now rests on a. Press and release
  // differ, so neither is clicked.
  EXPECT_EQ(log, (Log{"up:b#2", "exit:a#2"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlingAncestor) {
  GameObject* row = Logged("row", {0, -300});
  // These images have no recorder, so the row is the nearest ancestor that can answer.
  MakeImage("icon", row, {-50, 0}, {80, 80});
  MakeImage("label", row, {50, 0}, {80, 80});
  Frame({Finger(1, {-50, -300})});
  Frame({Finger(1, {50, -300})});  // icon to label: still inside the row
  EXPECT_EQ(log, (Log{"enter:row#1", "down:row#1"}));
  Frame({Finger(1, {50, -300})});
  Frame();
  EXPECT_EQ(log, (Log{"enter:row#1", "down:row#1", "up:row#1", "click:row#1", "exit:row#1"}));
}

TEST_F(EventSystemTest, EnterReachesEveryEnteredAncestorButOnlyUpToTheCommonOne) {
  GameObject* panel = Logged("panel", {0, -300});
  // Widened from 200 to 600 so that both children, spanning -250 to -50 and 50 to 250, lie inside
  // it.
  RectOf(panel)->SetSizeDelta({600, 200});
  Logged("left", {-150, 0}, panel);
  Logged("right", {150, 0}, panel);
  Frame({Finger(1, {-150, -300})});
  Frame({Finger(1, {150, -300})});
  Frame({Finger(1, {150, 0})});  // off the panel, onto nothing
  // The down stops at the first handler, left, while enter also reaches the panel. Moving to right
  // leaves the shared panel entered.
  EXPECT_EQ(log, (Log{"enter:left#1", "enter:panel#1", "down:left#1", "exit:left#1", "enter:right#1", "exit:right#1",
                      "exit:panel#1"}));
}

TEST_F(EventSystemTest, HiddenAndDisabledHandlersHearNothing) {
  a->GetComponent<uitest::PointerLog>()->SetEnabled(false);
  Frame({Finger(1, {-300, 0})});
  Frame();
  EXPECT_TRUE(log.empty());
  b->SetActive(false);
  Frame({Finger(1, {300, 0})});
  Frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ADestroyedElementUnderTheFingerIsForgottenSafely) {
  Frame({Finger(1, {-300, 0})});
  Destroy(a);
  Frame({Finger(1, {300, 0})});
  Frame();
  // No up or exit arrives for the destroyed a. The finger was already down when it reached b, so b
  // gets no down or click.
  EXPECT_EQ(log, (Log{"enter:a#1", "down:a#1", "enter:b#1", "exit:b#1"}));
}

}  // namespace
