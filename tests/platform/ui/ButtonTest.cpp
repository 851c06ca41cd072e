/*
 * Drives buttons and event triggers with simulated fingers and checks the clicks, the pressed look
 * and the handlers that get called. Each Frame call lists the fingers that are down in that frame,
 * so a finger left out of the next call counts as lifted. Handlers notes each call as text, which
 * lets a test compare order and arguments in one go. Wiring is tried both from code, through
 * AddListener, and from JSON content that names objects and methods as strings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixtures.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/EventTrigger.h"

using namespace rh;

namespace {

// Stands in for a game screen with its handlers.
class Handlers final : public Component {
 public:
  RH_COMPONENT_TYPE(Handlers)
  std::vector<std::string> calls;
  void PlayOnclick() { calls.push_back("play"); }
  void LevelOnclick(int level) { calls.push_back("level " + std::to_string(level)); }
  void TabOnclick(const std::string& tab) { calls.push_back("tab " + tab); }
  // A null object is noted as "none", so a reference that was not filled in shows up in the
  // comparison instead of crashing the test.
  void TargetOnclick(GameObject* g) { calls.push_back(std::string("target ") + (g ? g->name() : "none")); }
  void MusicOnclick(bool on) { calls.push_back(on ? "music on" : "music off"); }
  void OnLeftPointerEnter(const PointerEventData& e) { calls.push_back("enter " + std::to_string(e.pointerId)); }
  void OnLeftPointerExit(const PointerEventData& e) { calls.push_back("exit " + std::to_string(e.pointerId)); }
};
// C++ cannot look up a method by its name at run time, so content finds only what is registered
// here. A handler added to the class needs its own RH_UI_METHOD line before JSON can name it.
RH_REGISTER_COMPONENT(Handlers);
RH_UI_METHOD(Handlers, PlayOnclick);
RH_UI_METHOD(Handlers, LevelOnclick);
RH_UI_METHOD(Handlers, TabOnclick);
RH_UI_METHOD(Handlers, TargetOnclick);
RH_UI_METHOD(Handlers, MusicOnclick);
RH_UI_METHOD(Handlers, OnLeftPointerEnter);
RH_UI_METHOD(Handlers, OnLeftPointerExit);

class ButtonTest : public uitest::UiTest {
 protected:
  // The button goes on the same object as its image, which is where the tint checks look for the
  // UIImage.
  Button* MakeButton(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    if (!parent) parent = MakeCanvas()->gameObject();
    UIImage* img = MakeImage(name, parent, at, {200, 100});
    return img->gameObject()->AddComponent<Button>();
  }
  // A finger down on the object's centre for a frame, then lifted.
  static void Click(const GameObject* g, int finger = 0) {
    // The result is dereferenced at once, so g must have a point on the screen.
    const Vec2 p = *ScreenPointOf(g);
    // Press and release need a frame each, as a finger is lifted by being absent from the
    // following frame.
    Frame({{finger, p}});
    Frame();
  }
};

TEST_F(ButtonTest, ClickRunsListenersOnlyWhenInteractable) {
  Button* button = MakeButton("button-play", {0, 0});
  int clicks = 0;
  button->onClick.AddListener(button, [&] { ++clicks; });
  Click(button->gameObject());
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  Click(button->gameObject());
  EXPECT_EQ(clicks, 1) << "not interactable";

  // The button's own flag is set back first, so that only the group on its parent can block the
  // next click.
  button->interactable = true;
  auto* group = button->gameObject()->parentObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Click(button->gameObject());
  EXPECT_EQ(clicks, 1) << "inside a group that is not interactable";
  group->interactable = true;
  Click(button->gameObject());
  EXPECT_EQ(clicks, 2);

  // A press that ends beside the button is no click.
  Frame({{0, *ScreenPointOf(button->gameObject())}});
  // The button is 100 high and centred on 0, so 400 is far outside it when the finger is lifted in
  // the next frame.
  Frame({{0, At(0, 400)}});
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressTintsAndShrinksUntilTheFingerLeaves) {
  Button* button = MakeButton("button", {0, 0});
  UIImage* image = button->GetComponent<UIImage>();
  // A starting scale other than 1 shows that the press multiplies the button's own scale and that
  // letting go brings back 2, not 1.
  button->transform()->SetLocalScale({2, 2, 1});
  Frame({{0, At(0, 0)}});
  EXPECT_EQ(image->tint(), button->pressedColor);
  EXPECT_NEAR(button->transform()->localScale().x, 2 * button->pressScale, 1e-6f);
  Frame({{0, At(0, 300)}});  // slid off: no longer pressed
  EXPECT_EQ(image->tint(), button->normalColor);
  EXPECT_EQ(button->transform()->localScale(), (Vec3{2, 2, 1}));
  // The finger was never lifted, so sliding back on must press the button again without a new
  // touch.
  Frame({{0, At(0, 0)}});  // back on
  EXPECT_EQ(image->tint(), button->pressedColor);
  Frame();
  EXPECT_EQ(image->tint(), button->normalColor);
  EXPECT_EQ(button->transform()->localScale(), (Vec3{2, 2, 1}));

  button->interactable = false;
  // No finger is involved here: a frame alone is enough for the tint to follow the interactable
  // flag.
  Frame();
  EXPECT_EQ(image->tint(), button->disabledColor);
  Frame({{0, At(0, 0)}});
  EXPECT_EQ(button->transform()->localScale(), (Vec3{2, 2, 1})) << "a disabled button gives no press feedback";
  Frame();
}

TEST_F(ButtonTest, HidingAPressedButtonRestoresIt) {
  Button* button = MakeButton("button", {0, 0});
  button->onClick.AddListener(button, [&] {});
  Frame({{0, At(0, 0)}});
  // No frame runs between hiding and the checks, so the scale and the pointer state must be
  // restored within SetActive itself.
  button->gameObject()->SetActive(false);
  EXPECT_EQ(button->transform()->localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(button->isPointerDown());
  Frame();
}

// The first button calls four handlers with no argument, a number, a text and an object. It refers
// to button-left, which stands later in the tree, so references can be resolved only once the
// objects they name exist.
const char* kScene = R"({
  "name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "controller", "components": [{"type": "Handlers"}]},
    {"name": "button-play", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [-400, 0]},
       {"type": "UIImage"},
       {"type": "Button", "onClick": [{"target": {"ref": "controller"}, "method": "PlayOnclick"},
                                      {"target": {"ref": "controller"}, "method": "LevelOnclick", "argument": 7},
                                      {"target": {"ref": "controller"}, "method": "TabOnclick", "argument": "skins"},
                                      {"target": {"ref": "controller"}, "method": "TargetOnclick",
                                       "argument": {"ref": "button-left"}}]}]},
    {"name": "button-left", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [400, 0]},
       {"type": "UIImage"},
       {"type": "EventTrigger", "triggers": [
          {"event": "PointerEnter", "calls": [{"target": {"ref": "controller"}, "method": "OnLeftPointerEnter"}]},
          {"event": "PointerExit", "calls": [{"target": {"ref": "controller"}, "method": "OnLeftPointerExit"}]}]}]}]})";

TEST_F(ButtonTest, ContentWiresButtonsAndTriggersToHandlersByName) {
  GameObject* root = Instantiate(Json::parse(kScene));
  ASSERT_NE(root, nullptr);
  UpdateCanvases();
  auto* handlers = root->transform()->Find("controller")->gameObject()->GetComponent<Handlers>();
  Click(FindClickable(scene(), "button-play"));
  // One click must run all four calls in the order in which the content lists them.
  EXPECT_EQ(handlers->calls, (std::vector<std::string>{"play", "level 7", "tab skins", "target button-left"}));
  handlers->calls.clear();

  // The arrow-button pattern: a finger landing on, sliding off and onto the control.
  const Vec2 left = *ScreenPointOf(FindClickable(scene(), "Canvas/button-left"));
  // Finger 3 instead of the usual 0 shows that the pointer id reaches the handler.
  Frame({{3, left}});
  // The middle of the canvas touches neither button: they are 200 wide and centred on -400 and
  // 400, so button-left begins at 300.
  Frame({{3, At(0, 0)}});
  Frame({{3, left}});
  // Lifting the finger while it is on the control counts as leaving it, which gives the second
  // exit.
  Frame();
  EXPECT_EQ(handlers->calls, (std::vector<std::string>{"enter 3", "exit 3", "enter 3", "exit 3"}));

  // A copy keeps its wiring (inside the copy or to the same outside objects).
  GameObject* copy = Instantiate(FindClickable(scene(), "button-play"), root->transform());
  // The copy starts with the original's anchored position, so it is moved away to keep the click
  // from landing where both lie. Its controller is outside the copied object, so the call must
  // still arrive at the same handlers.
  RectOf(copy)->SetAnchoredPosition({0, -300});
  handlers->calls.clear();
  Click(copy);
  EXPECT_EQ(handlers->calls.front(), "play");
}

TEST_F(ButtonTest, BadWiringIsReportedWithWhatIsWrong) {
  // The call is the JSON of a single onClick entry, and expected is a part of the message it must
  // produce.
  struct Case {
    const char* call;
    const char* expected;
  };
  // The cases cover an unknown method, a missing object, an object without the handler, an absent
  // argument, one of the wrong type, a component that lacks the method and an entry without a
  // target.
  const Case cases[] = {
      {R"({"target": {"ref": "controller"}, "method": "NoSuchOnclick"})", "no handler named 'NoSuchOnclick'"},
      {R"({"target": {"ref": "missing"}, "method": "PlayOnclick"})", "missing object 'missing'"},
      {R"({"target": {"ref": "plain"}, "method": "PlayOnclick"})", "has no component with a handler 'PlayOnclick'"},
      {R"({"target": {"ref": "controller"}, "method": "LevelOnclick"})", "takes a whole number but would get nothing"},
      {R"({"target": {"ref": "controller"}, "method": "LevelOnclick", "argument": "x"})", "but would get a text"},
      {R"({"target": {"ref": "controller"}, "component": "Button", "method": "PlayOnclick"})", "has no Button with"},
      {R"({"method": "PlayOnclick"})", "needs a \"target\" and a \"method\""},
  };
  for (const Case& c : cases) {
    // The tree around the call stays the same for each case. The object "plain" has no components
    // listed, so a reference to it resolves but finds no handler.
    const std::string tree = std::string(R"({"name": "root", "children": [
        {"name": "controller", "components": [{"type": "Handlers"}]}, {"name": "plain"},
        {"name": "b", "components": [{"type": "Button", "onClick": [)") + c.call + "]}]}]}";
    BuildResult r = BuildTree(Json::parse(tree), "menu");
    // This has to be an ASSERT, since the lines below read errors[0] and must not run on an empty
    // list. Exactly one error also shows that a single mistake is not reported twice.
    ASSERT_EQ(r.errors.size(), 1u) << c.call;
    EXPECT_NE(r.errors[0].find(c.expected), std::string::npos) << r.errors[0];
    // "menu" is the name given to BuildTree above, so the message must carry it through.
    EXPECT_NE(r.errors[0].find("menu"), std::string::npos) << "names where: " << r.errors[0];
  }
}

TEST_F(ButtonTest, EventTriggerListenersInCode) {
  Canvas* canvas = MakeCanvas();
  UIImage* arrow = MakeImage("button-right", canvas->gameObject(), {0, 0}, {100, 100});
  auto* trigger = arrow->gameObject()->AddComponent<EventTrigger>();
  bool over = false;
  // The two listeners keep the flag equal to whether a finger is on the arrow, so the checks after
  // each frame need no call counts.
  trigger->on(EventTriggerType::PointerEnter).AddListener(trigger, [&](const PointerEventData&) { over = true; });
  trigger->on(EventTriggerType::PointerExit).AddListener(trigger, [&](const PointerEventData&) { over = false; });
  Frame({{0, At(0, 0)}});
  EXPECT_TRUE(over);
  // The same finger at the same place must not raise an exit.
  Frame({{0, At(0, 0)}});
  EXPECT_TRUE(over) << "held";
  Frame();
  EXPECT_FALSE(over) << "lifted";
}

}  // namespace
