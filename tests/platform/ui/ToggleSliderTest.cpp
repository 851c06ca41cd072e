/*
 * Drives toggles and sliders with simulated fingers and direct calls, and checks their values,
 * their visuals and the notifications they send. Toggle tests collect changes as text in
 * `changes`, so that order as well as count can be compared; slider tests read the fill's anchors,
 * which carry the value. Work such as a group's start or a destroy takes effect in a frame, so
 * Frame has to run before the result is checked.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTweens.h"

using namespace rh;

namespace {

class ToggleTest : public uitest::UiTest {
 protected:
  Toggle* MakeToggle(const std::string& name, Vec2 at, bool on, ToggleGroup* group = nullptr) {
    UIImage* back = MakeImage(name, canvas->gameObject(), at, {100, 100});
    UIImage* check = MakeImage(name + "-check", back->gameObject(), {0, 0}, {60, 60});
    // The checkmark covers the spot that Click presses, so it must let the touch through to the
    // toggle's own image.
    check->raycastTarget = false;
    auto* t = back->gameObject()->AddComponent<Toggle>();
    t->graphic = check;
    // State and group are set before the listener is added, so setting up leaves nothing in
    // `changes`.
    t->SetIsOnWithoutNotify(on);
    if (group) t->SetGroup(group);
    t->onValueChanged.AddListener(t, [this, name](bool v) { changes.push_back(name + (v ? " on" : " off")); });
    return t;
  }
  // One frame with the finger down and one without, since the click needs the release. The toggle
  // must have a point on screen, as the result is dereferenced unchecked.
  void Click(Toggle* t) {
    Frame({{0, *ScreenPointOf(t->gameObject())}});
    Frame();
  }
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Canvas* canvas = nullptr;
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClickFlipsAndTheCheckmarkFollows) {
  Toggle* music = MakeToggle("music", {0, 0}, true);
  UIImage* check = static_cast<UIImage*>(music->graphic.get());
  EXPECT_EQ(check->visibility(), 1.0f);
  Click(music);
  EXPECT_FALSE(music->isOn());
  EXPECT_EQ(check->visibility(), 0.0f);
  Click(music);
  EXPECT_TRUE(music->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"music off", "music on"}));
  music->SetIsOnWithoutNotify(false);
  // Already off, so this changes nothing and must not notify.
  music->SetIsOn(false);
  EXPECT_EQ(changes.size(), 2u) << "quiet changes and non-changes tell nobody";
  music->interactable = false;
  Click(music);
  EXPECT_FALSE(music->isOn());
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  Toggle* skins = MakeToggle("skins", {-200, 0}, true, group);
  Toggle* coins = MakeToggle("coins", {0, 0}, false, group);
  Toggle* hearts = MakeToggle("hearts", {200, 0}, false, group);
  Click(coins);
  // The toggle that loses its place reports before the one that takes it.
  EXPECT_EQ(changes, (std::vector<std::string>{"skins off", "coins on"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{coins}));
  changes.clear();
  Click(coins);
  EXPECT_TRUE(coins->isOn()) << "the one that is on stays on";
  EXPECT_TRUE(changes.empty());
  // Setting a toggle from code follows the group's rule just as a click does.
  hearts->SetIsOn(true);
  EXPECT_FALSE(coins->isOn());
  EXPECT_FALSE(skins->isOn());

  group->allowSwitchOff = true;
  Click(hearts);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, GroupWithNoneOnTurnsTheFirstOnWhenItStarts) {
  auto* group = GameObject::Create("tabs", canvas->transform())->AddComponent<ToggleGroup>();
  Toggle* first = MakeToggle("first", {-200, 0}, false, group);
  MakeToggle("second", {0, 0}, false, group);
  // The group picks its toggle when it starts, in this first frame, so its members have to be in
  // place before it.
  Frame();
  EXPECT_TRUE(first->isOn());
}

class SliderTest : public uitest::UiTest {
 protected:
  // A bar 400 × 40 with a fill stretched over it.
  Slider* MakeSlider(SliderDirection direction) {
    Canvas* canvas = MakeCanvas();
    UIImage* back = MakeImage("bar", canvas->gameObject(), {0, 0}, {400, 40});
    RectTransform* fill = MakeRect("fill", back->gameObject(), {0, 0}, {0, 0});
    // With a size delta of zero the fill is exactly its anchor span, so moving the anchors is
    // enough to show a value.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->gameObject()->AddComponent<UIImage>()->raycastTarget = false;
    auto* s = back->gameObject()->AddComponent<Slider>();
    s->direction = direction;
    s->fillRect = fill;
    return s;
  }
};

TEST_F(SliderTest, ValueSetsTheFillRect) {
  struct Case {
    SliderDirection direction;
    float value;
    Vec2 anchorMin, anchorMax;
  };
  // The fill grows from the side the direction starts at: right to left at 0.25 covers 1 - 0.25 =
  // 0.75 up to 1.
  const Case cases[] = {
      {SliderDirection::LeftToRight, 0.75f, {0, 0}, {0.75f, 1}},
      {SliderDirection::LeftToRight, 0, {0, 0}, {0, 1}},
      {SliderDirection::LeftToRight, 2, {0, 0}, {1, 1}},  // clamped
      {SliderDirection::RightToLeft, 0.25f, {0.75f, 0}, {1, 1}},
      {SliderDirection::BottomToTop, 0.5f, {0, 0}, {1, 0.5f}},
      {SliderDirection::TopToBottom, 0.5f, {0, 0.5f}, {1, 1}},
  };
  for (const Case& c : cases) {
    Slider* s = MakeSlider(c.direction);
    s->SetValue(c.value);
    EXPECT_EQ(s->fillRect->anchorMin(), c.anchorMin) << c.value;
    EXPECT_EQ(s->fillRect->anchorMax(), c.anchorMax) << c.value;
    // Destroys the canvas, the bar's parent, since MakeSlider creates a new one for each case.
    Destroy(s->gameObject()->parentObject());
    Frame();
  }
  Slider* s = MakeSlider(SliderDirection::LeftToRight);
  s->SetValue(0.5f);
  EXPECT_NEAR(s->fillRect->size().x, 200, 1e-3f);
  s->maxValue = 10;
  s->wholeNumbers = true;
  s->SetValue(3.4f);
  // 3.4 rounds to 3, and 3 of 10 puts the fill's edge at 0.3.
  EXPECT_EQ(s->value(), 3);
  EXPECT_NEAR(s->fillRect->anchorMax().x, 0.3f, 1e-6f);
}

TEST_F(SliderTest, InteractableSliderTakesTheFingerAndBarsDoNot) {
  Slider* s = MakeSlider(SliderDirection::LeftToRight);
  std::vector<float> seen;
  s->onValueChanged.AddListener(s, [&](float v) { seen.push_back(v); });
  // The bar runs from -200 to 200, so -100 is (200 - 100) / 400 = 0.25 and, below, 100 is 0.75.
  Frame({{0, At(-100, 0)}});  // a quarter of the way along
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  Frame({{0, At(100, 0)}});  // dragged on
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
  Frame();
  // One notification for each new value; the release adds none.
  EXPECT_EQ(seen.size(), 2u);
  s->interactable = false;
  // The bar's left end would give 0 if the slider still took the finger.
  Frame({{0, At(-200, 0)}});
  Frame();
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
}

TEST_F(SliderTest, ValueTweenMovesTheBarAndDiesWithIt) {
  Slider* s = MakeSlider(SliderDirection::LeftToRight);
  DOValue(s, 1.0f, 0.5f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s, half of the tween. One frame moves the value by about 0.033, so the 0.02
  // tolerance would catch a tween that is a frame off.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_NEAR(s->value(), 0.5f, 0.02f);
  EXPECT_NEAR(s->fillRect->anchorMax().x, s->value(), 1e-6f);
  EXPECT_TRUE(Tweens::IsTweening(s));
  // Only the component is destroyed, not its object; that alone has to end the tween, which would
  // otherwise go on writing to a slider that is gone.
  Destroy(s);
  Frame();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
