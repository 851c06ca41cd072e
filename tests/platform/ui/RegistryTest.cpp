/*
 * Checks that UI components can be built from JSON and saved again without losing values. A tree
 * with non-default settings goes through BuildTree, SaveTree, BuildTree and SaveTree, and the two
 * saved trees must be equal; picked fields are then compared with what was authored. Handlers2
 * supplies the methods that the tree's event calls name, so it has to be registered, and attached
 * to the button, before the tree is built. A second test feeds in enum names that do not exist and
 * expects errors.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixtures.h"
#include "platform/scene/Template.h"
#include "platform/ui/UiMethods.h"

using namespace rh;

namespace {

class UiRegistryTest : public uitest::UiTest {};

// Every UI component with values other than its defaults.
const char* kTree = R"({
  "name": "Canvas",
  "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 50, "sortingOrder": 3,
                  "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "referencePixelsPerUnit": 100},
                 {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
                  "ignoreParentGroups": true},
                 {"type": "ToggleGroup", "allowSwitchOff": true}],
  "children": [
    {"name": "image", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1],
        "sizeDelta": [-10, 20], "anchoredPosition": [3, 4]},
       {"type": "UIImage", "sprite": "ui/frame", "color": [1, 0, 0, 0.5], "raycastTarget": false,
        "imageType": "Filled", "fillMethod": "Vertical", "fillAmount": 0.25, "fillOrigin": 1,
        "fillClockwise": false, "preserveAspect": true},
       {"type": "RectMask2D"}]},
    {"name": "label", "components": [
       {"type": "RectTransform"},
       {"type": "Text", "text": "Cấp độ 4\nXong", "font": "regular", "fontSize": 30, "alignment": "LowerRight",
        "horizontalOverflow": "Overflow", "outlineWidth": 2, "outlineColor": "#102030", "shadowDistance": [2, -2],
        "shadowColor": [0, 0, 0, 0.25]}]},
    {"name": "ball", "components": [{"type": "SkeletonGraphic", "initialSkinName": "3", "animationName": "idle",
                                     "loop": false, "timeScale": 2, "scale": 0.5}]},
    {"name": "button", "components": [
       {"type": "UIImage"},
       {"type": "Button", "interactable": false, "targetGraphic": {"ref": "image"}, "normalColor": "#eeeeee",
        "pressedColor": "#777777", "disabledColor": [0.1, 0.1, 0.1, 0.1], "pressScale": 0.9,
        "onClick": [{"target": {"ref": "button"}, "component": "Handlers2", "method": "Ping"}]}]},
    {"name": "toggle", "components": [
       {"type": "UIImage"},
       {"type": "Toggle", "graphic": {"ref": "image"}, "isOn": false, "group": {"ref": "."},
        "onValueChanged": [{"target": {"ref": "button"}, "method": "Switch"}]}]},
    {"name": "slider", "components": [
       {"type": "Slider", "fillRect": {"ref": "image"}, "handleRect": {"ref": "label"}, "direction": "TopToBottom",
        "minValue": 1, "maxValue": 5, "wholeNumbers": true, "value": 3,
        "onValueChanged": [{"target": {"ref": "button"}, "method": "Ping", "argument": 1.5}]}]},
    {"name": "scroll", "components": [
       {"type": "ScrollRect", "content": {"ref": "image"}, "viewport": {"ref": "label"}, "horizontal": false,
        "movementType": "Clamped", "elasticity": 0.3, "inertia": false, "decelerationRate": 0.5}]},
    {"name": "trigger", "components": [
       {"type": "EventTrigger", "triggers": [{"event": "PointerDown", "calls": [{"target": {"ref": "button"},
                                                                                 "method": "Touch"}]}]}]},
    {"name": "row", "components": [{"type": "HorizontalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 5,
                                    "childAlignment": "MiddleCenter", "resizeToContent": true}]},
    {"name": "column", "components": [{"type": "VerticalLayoutGroup", "padding": {"top": 7}, "spacing": 6}]},
    {"name": "grid", "components": [{"type": "GridLayoutGroup", "cellSize": [60, 70], "spacing": [8, 9],
                                     "startAxis": "Vertical", "constraintCount": 2}]}]})";

// Gives the tree's calls something to bind to, with one method for each kind of signature used: no
// argument for the button and slider, a bool for the toggle, pointer data for the event trigger.
// The bodies are empty because the calls are only loaded and saved here, not fired.
class Handlers2 final : public Component {
 public:
  RH_COMPONENT_TYPE(Handlers2)
  void Ping() {}
  void Switch(bool) {}
  void Touch(const PointerEventData&) {}
};
// Makes the type name usable in content; the lines after it do the same for the methods. A method
// renamed here must be renamed in kTree too, since the calls find it by its text name.
RH_REGISTER_COMPONENT(Handlers2);
RH_UI_METHOD(Handlers2, Ping);
RH_UI_METHOD(Handlers2, Switch);
RH_UI_METHOD(Handlers2, Touch);

TEST_F(UiRegistryTest, EveryComponentSavesWhatItLoaded) {
  // kTree's image names this sprite, and the fixture's SetUp clears the sprites, so it has to be
  // registered in the test before the build.
  uitest::SolidSprite("ui/frame", 8, 8, {1, 1, 1, 1});
  Json tree = Json::parse(kTree);
  // Child 3 is the button, the object that the calls in kTree target. Reordering the children of
  // kTree shifts this index and those of the checks below.
  tree["children"][3]["components"].push_back({{"type", "Handlers2"}});
  BuildResult first = BuildTree(tree, "ui");
  // Stops here on failure, since saving a partly built tree would only give misleading
  // differences.
  ASSERT_TRUE(first.errors.empty()) << first.errors.front();
  const Json saved = SaveTree(first.object.get());
  BuildResult second = BuildTree(saved, "ui again");
  ASSERT_TRUE(second.errors.empty()) << second.errors.front();
  // Compared with the first save and not with kTree: the authored text spells colours both as hex
  // and as number lists, and padding both as a list and as an object, so its form need not come
  // back unchanged.
  EXPECT_EQ(SaveTree(second.object.get()), saved);

  // Spot checks that the values were read, not just written back as defaults.
  const Json& image = saved["children"][0]["components"];
  // Components keep their authored order, so index 0 is the RectTransform and index 1 the UIImage.
  EXPECT_EQ(image[1]["imageType"], "Filled");
  // The JSON library compares whole and fractional numbers by value, so an authored 3 equals 3.0.
  EXPECT_EQ(image[0]["anchoredPosition"], Json::array({3.0, 4.0}));
  EXPECT_EQ(saved["components"][0]["sortingOrder"], 3);
  // Vietnamese letters and an escaped line break have to come through both parsing and saving.
  EXPECT_EQ(saved["children"][1]["components"][1]["text"], "Cấp độ 4\nXong");
  // 3 is a whole number between the slider's 1 and 5, so neither clamping nor rounding may change
  // it.
  EXPECT_EQ(saved["children"][5]["components"][0]["value"], 3.0);
  EXPECT_EQ(saved["children"][6]["components"][0]["movementType"], "Clamped");
  EXPECT_EQ(saved["children"][7]["components"][0]["triggers"][0]["event"], "PointerDown");
  EXPECT_EQ(saved["children"][8]["components"][0]["padding"], Json::array({1.0, 2.0, 3.0, 4.0}));
}

TEST_F(UiRegistryTest, UnknownEnumNamesAreErrors) {
  BuildResult r = BuildTree(Json::parse(R"({"name": "x", "components": [
      {"type": "UIImage", "imageType": "Tiled9"}, {"type": "Text", "alignment": "Centre"}]})"), "hud");
  // Both bad names are counted, so the first does not hide the second. The assert also guards the
  // indexing on the next line.
  ASSERT_EQ(r.errors.size(), 2u);
  // The message has to quote the rejected text, which is what lets an author find it in the
  // content.
  EXPECT_NE(r.errors[0].find("unknown value 'Tiled9'"), std::string::npos) << r.errors[0];
}

}  // namespace
