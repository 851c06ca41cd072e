// The room and its decoration editor from the shipped template, over a room of seven slot
// nodes: what the room shows, the controls for each previewed choice, saving, buying, the
// advert unlock, the notices of unsaved changes and leaving the editor.
#include <nlohmann/json.hpp>

#include "home/PopupTestSupport.h"
#include "home/ThemeUI.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Template.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UIImage.h"

namespace popuptest {
namespace {

using nlohmann::json;

// Wall: Tuong2 for 300 coins, Tuong3 for an advert only. Deco: Deco1 for 300, Deco2 advert only,
// Deco3 with a negative price (a bad catalogue entry). Deco4 … has no entry: free.
const char* kDecor = R"({"wall": [{"sprite_name": "Tuong2", "price": 300}, {"sprite_name": "Tuong3", "price": 0}],
  "bed": [{"sprite_name": "Giuong2", "price": 500}],
  "curtains": [{"sprite_name": "Rem1", "price": 300}],
  "deco": [{"sprite_name": "Deco1", "price": 300}, {"sprite_name": "Deco2", "price": 0},
           {"sprite_name": "Deco3", "price": -50}]})";

// BuildRoom makes one node for each name and passes the references to the editor in this order.
constexpr const char* kSlots[] = {"wall", "bed", "curtains", "deco", "deco-left", "deco-right", "paint"};

class ThemeUITest : public PopupTest {
 protected:
  // The room's nodes and the editor, as the home scene has them.
  void BuildRoom(const std::string& catalogue = kDecor) {
    // Room and editor are built as one tree, because the editor's references are paths such as
    // "room/wall" that need the room beside it.
    json room = {{"name", "room"}, {"components", json::array({{{"type", "RectTransform"}}})}};
    json refs = json::array();
    for (const char* s : kSlots) {
      json n = {{"name", s}, {"components", json::array({{{"type", "RectTransform"}}, {{"type", "UIImage"}}})}};
      // The curtains slot has no picture of its own but two halves as children. Each half is
      // anchored from the bottom to the top of its parent, so a height of 0 in sizeDelta means
      // full height, which the curtain test relies on.
      if (std::string(s) == "curtains") {
        n["components"] = json::array({{{"type", "RectTransform"}}});
        n["children"] = json::array();
        for (const char* half : {"curtains-left", "curtains-right"})
          n["children"].push_back({{"name", half},
                                   {"components", json::array({{{"type", "RectTransform"}, {"anchorMin", {0.5, 0}},
                                                                {"anchorMax", {0.5, 1}}},
                                                               {{"type", "UIImage"}}})}});
      }
      // The first push_back turns the missing "children" value into an array.
      room["children"].push_back(n);
      refs.push_back({{"ref", std::string("room/") + s}});
    }
    // The field values are laid over the shipped template, so the test changes the room nodes and
    // the catalogue while the rest stays as authored.
    json editor = {{"template", "theme-ui"},
                   {"name", "theme-ui"},
                   {"fields", {{"ThemeUI", {{"m_decoObjects", refs}, {"m_configText", catalogue}}}}}};
    json tree = {{"name", "home"},
                 {"components", json::array({{{"type", "RectTransform"}}})},
                 {"children", json::array({room, editor})}};
    home = rh::Instantiate(tree, canvas->transform(), "test room");
    ASSERT_NE(home, nullptr);
    theme = Find(home, "theme-ui")->GetComponent<ThemeUI>();
    Frames(1);
  }
  // The editor opens some frames after the event, so the wait is taken from its own constant plus
  // one frame.
  void OpenEditor() {
    MainController::EditTheme(true);
    Frames(ThemeUI::S_FRAMES_OPEN + 1);
  }
  // The slot's node must exist and carry an image. For the curtains a half has to be named, since
  // the slot node has none.
  rh::UIImage* Node(const std::string& slot) const { return Find(home, "room/" + slot)->GetComponent<rh::UIImage>(); }
  // The choice a room node shows ("" for nothing).
  std::string Shown(const std::string& slot) const {
    // The left half stands for both curtains, so tests that care about the right one look at it
    // separately.
    rh::UIImage* image = Node(slot == "curtains" ? "curtains/curtains-left" : slot);
    // A fully transparent picture counts as nothing, as does a missing one.
    if (!image->sprite || image->color.a == 0) return "";
    return ThemeRules::ChoiceName(image->sprite);
  }
  bool Slot(const std::string& slot) { return Click(home, "theme-ui/container/panel-items/slots/" + slot); }
  // An empty choice means the "nothing" entry. The returned value tells whether the tap landed,
  // and the wait passes either way.
  bool Choose(const std::string& choice) {
    const bool ok = choice.empty() ? Click(home, kContent + "nothing") : Click(home, kContent + choice);
    Seconds(0.3f);  // the node folds and unfolds
    return ok;
  }
  // The buttons on show, in this fixed order and with a space between them. A greyed button is
  // listed too, so whether it can be tapped is a separate check.
  std::string Controls() const {
    std::string out;
    for (const char* b : {"button-select", "button-get", "button-buy"})
      if (Active(home, kControl + b)) out += std::string(out.empty() ? "" : " ") + b;
    return out;
  }
  // Both paths end with a slash, so a child's name can be appended directly.
  static inline const std::string kContent = "theme-ui/container/panel-items-detail/scroll/content/";
  static inline const std::string kControl = "theme-ui/container/panel-items-detail/control/";
  rh::GameObject* home = nullptr;
  ThemeUI* theme = nullptr;
};

TEST_F(ThemeUITest, AFreshRoomShowsTheDefaultWallAndBedAndNothingElse) {
  BuildRoom();
  for (const char* slot : kSlots) {
    // Wall and bed have a default picture; the other five slots start bare.
    const std::string want = std::string(slot) == "wall" ? "Tuong1" : std::string(slot) == "bed" ? "Giuong1" : "";
    EXPECT_EQ(Shown(slot), want) << slot;
  }
  EXPECT_FALSE(Active(home, "theme-ui/container")) << "the editor starts closed";
  // Shown looks at the left curtain, so the right one is checked here.
  EXPECT_EQ(Node("curtains/curtains-right")->color.a, 0.0f);
}

TEST_F(ThemeUITest, OpeningSelectsTheDecoSlotWithNothingChosen) {
  BuildRoom();
  Events();
  OpenEditor();
  EXPECT_TRUE(Active(home, "theme-ui/container"));
  EXPECT_EQ(theme->CurrentSlot()->name, std::string("deco"));
  EXPECT_TRUE(Active(home, kContent + "nothing/check"));
  EXPECT_EQ(Controls(), "button-select");
  EXPECT_TRUE(Active(home, kContent + "Deco1")) << "the choices come from the pictures";
  // The selected slot's button is fully opaque and the others are at half opacity.
  EXPECT_EQ(Find(home, "theme-ui/container/panel-items/slots/deco")->GetComponent<rh::UIImage>()->color.a, 1.0f);
  EXPECT_EQ(Find(home, "theme-ui/container/panel-items/slots/bed")->GetComponent<rh::UIImage>()->color.a, 0.5f);
  ASSERT_TRUE(Slot("bed"));
  // A frame runs before the old list's entries are looked for.
  Frames(1);
  EXPECT_FALSE(Active(home, kContent + "nothing")) << "a bed cannot be left out";
  EXPECT_TRUE(Active(home, kContent + "Giuong1/check"));
  EXPECT_FALSE(Active(home, kContent + "Deco1")) << "the deco list went";
}

// The controls for a previewed choice, by its price, ownership and the coins there are.
TEST_F(ThemeUITest, ControlsFollowThePreviewedChoice) {
  struct Case {
    const char* slot;
    const char* choice;
    int coins;
    const char* owned;  // "theme-unlock-" list, or null for the default
    const char* controls;
    // Read only in the cases whose controls include the buy button.
    bool buyOn;
  };
  // Deco1 costs 300. With 200 coins the buy button is shown but cannot be tapped, and with exactly
  // 300 it can, so the price itself is enough.
  const Case cases[] = {
      {"deco", "Deco2", 1000, nullptr, "button-get", false},                 // advert only
      {"deco", "Deco1", 200, nullptr, "button-get button-buy", false},       // short of coins
      {"deco", "Deco1", 300, nullptr, "button-get button-buy", true},
      {"deco", "Deco1", 0, ",Deco1", "button-select", false},                // owned
      {"deco", "Deco4", 0, nullptr, "button-select", false},                 // no entry: free
      {"deco", "", 0, nullptr, "button-select", false},                      // nothing
      {"wall", "Tuong3", 0, nullptr, "button-get", false},
      {"wall", "Tuong1", 0, nullptr, "button-select", false},                // the default is owned
  };
  for (const Case& c : cases) {
    // Preferences and coins outlive the room, so each case starts from an empty store. The owned
    // list is written before BuildRoom, so the room is built with it in place.
    rh::Prefs().DeleteAll();
    if (c.owned) rh::Prefs().SetString(std::string("theme-unlock-") + c.slot, c.owned);
    MainModel::totalCoin = c.coins;
    BuildRoom();
    OpenEditor();
    // The editor opens on the deco slot, so that one needs no tap.
    if (std::string(c.slot) != "deco") {
      ASSERT_TRUE(Slot(c.slot));
    }
    ASSERT_TRUE(Choose(c.choice)) << c.choice;
    EXPECT_EQ(Controls(), c.controls) << c.slot << " " << c.choice << " with " << c.coins;
    if (std::string(c.controls).find("button-buy") != std::string::npos) {
      EXPECT_EQ(Interactable(home, kControl + "button-buy"), c.buyOn) << c.choice << " with " << c.coins;
      EXPECT_EQ(TextOf(home, kControl + "button-buy/text"), "300");
    }
    rh::Destroy(home);
    Frames(1);
  }
}

// Follows one choice through its two stages. Tapping an entry changes the room, the check mark and
// both notices, and tapping select writes the preference and clears the notices. The select button
// goes away after saving, though tapping the saved entry again brings it back, as the buying test
// shows.
TEST_F(ThemeUITest, APreviewMarksTheSlotUntilSavedAndShowsInTheRoom) {
  BuildRoom();
  OpenEditor();
  ASSERT_TRUE(Choose("Deco4"));
  EXPECT_EQ(Shown("deco"), "Deco4");
  EXPECT_TRUE(Active(home, "theme-ui/container/panel-items/slots/deco/notice"));
  EXPECT_TRUE(Active(home, "theme-ui/container/notice"));
  EXPECT_TRUE(Active(home, kContent + "Deco4/check"));
  EXPECT_FALSE(Active(home, kContent + "nothing/check"));
  ASSERT_TRUE(Click(home, kControl + "button-select"));
  EXPECT_EQ(rh::Prefs().GetString("theme-deco"), "Deco4");
  EXPECT_FALSE(Active(home, "theme-ui/container/panel-items/slots/deco/notice"));
  EXPECT_FALSE(Active(home, "theme-ui/container/notice"));
  EXPECT_FALSE(Active(home, kControl + "button-select"));
}

TEST_F(ThemeUITest, LeavingWithoutSavingPutsTheRoomBack) {
  // One slot has a saved choice and the other has none, so leaving must return each to its own
  // state: Deco5 for deco and an empty node for paint.
  rh::Prefs().SetString("theme-deco", "Deco5");
  BuildRoom();
  EXPECT_EQ(Shown("deco"), "Deco5");
  OpenEditor();
  ASSERT_TRUE(Choose("Deco4"));
  ASSERT_TRUE(Slot("paint"));
  ASSERT_TRUE(Choose("Paint2"));
  Events();
  ASSERT_TRUE(Click(home, "theme-ui/container/button-exit"));
  // The container stays active while it slides out, so the checks wait slightly longer than the
  // slide.
  Seconds(ThemeUI::S_TIME_SLIDE + 0.1f);
  EXPECT_EQ(Shown("deco"), "Deco5");
  EXPECT_EQ(Shown("paint"), "");
  EXPECT_FALSE(Active(home, "theme-ui/container"));
  EXPECT_FALSE(Active(home, "theme-ui/container/panel-items/slots/deco/notice"));
  const std::vector<std::string> events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "showMainUIEvent()"), events.end()) << "the home controls return";
}

TEST_F(ThemeUITest, ABuyUnlocksWithoutSavingAndStaysAfterARestart) {
  MainModel::totalCoin = 500;
  BuildRoom();
  OpenEditor();
  ASSERT_TRUE(Choose("Deco1"));
  ASSERT_TRUE(Click(home, kControl + "button-buy"));
  // 500 coins less the price of 300.
  EXPECT_EQ(MainModel::totalCoin, 200);
  EXPECT_EQ(rh::Prefs().GetString("theme-unlock-deco"), ",Deco1") << "the empty default entry, then the buy";
  EXPECT_EQ(analytics->lines.back(), R"({"event":"BUY_THEME","params":{"deco_name":"deco","value":"Deco1"}})");
  EXPECT_EQ(Controls(), "button-select");
  // The fallback "none" tells a key that was never written from one holding an empty text.
  EXPECT_EQ(rh::Prefs().GetString("theme-deco", "none"), "none") << "bought is not yet chosen";
  ASSERT_TRUE(Click(home, kControl + "button-select"));

  rh::Destroy(home);  // the next visit of the home screen
  Frames(1);
  BuildRoom();
  // The new room can know the choice only from the preferences, since the old objects are gone.
  EXPECT_EQ(Shown("deco"), "Deco1");
  OpenEditor();
  ASSERT_TRUE(Choose("Deco1"));
  EXPECT_EQ(Controls(), "button-select") << "still owned";
}

// A buy goes ahead only for a priced choice that is not owned yet.
TEST_F(ThemeUITest, ABuyOfAFreeOwnedOrBadlyPricedChoiceDoesNothing) {
  struct Case {
    const char* choice;
    const char* owned;
  };
  // Each entry is refused for its own reason: Deco2 costs 0 and is had by advert, Deco3 has a
  // negative price, Deco1 is owned, and Deco4 is not in the catalogue. If the sum for Deco3 went
  // through, 1000 less -50 would hand the player 1050 coins.
  const Case cases[] = {{"Deco2", nullptr}, {"Deco3", nullptr}, {"Deco1", ",Deco1"}, {"Deco4", nullptr}};
  for (const Case& c : cases) {
    rh::Prefs().DeleteAll();
    if (c.owned) rh::Prefs().SetString("theme-unlock-deco", c.owned);
    // More than any price in the table, so a refusal cannot be put down to a lack of coins.
    MainModel::totalCoin = 1000;
    BuildRoom();
    OpenEditor();
    ASSERT_TRUE(Choose(c.choice));
    const std::string before = rh::Prefs().GetString("theme-unlock-deco", "absent");
    // Called directly, since the buy button is not on show for these choices and Click would fail.
    // The handler has to refuse by itself.
    theme->BuyDecoOnclick();  // whatever the buttons show
    EXPECT_EQ(MainModel::totalCoin, 1000) << c.choice;
    EXPECT_EQ(rh::Prefs().GetString("theme-unlock-deco", "absent"), before) << c.choice;
    rh::Destroy(home);
    Frames(1);
  }
}

TEST_F(ThemeUITest, TheAdvertUnlocksTheChoiceItWasAskedFor) {
  BuildRoom();
  OpenEditor();
  ASSERT_TRUE(Choose("Deco2"));
  ASSERT_TRUE(Click(home, kControl + "button-get"));
  EXPECT_EQ(analytics->lines.back(), R"({"event":"GET_ADS_THEME","params":{"deco_name":"deco","value":"Deco2"}})");
  // The player moves on before the advert pays (the veil gave up waiting).
  ASSERT_TRUE(Slot("wall"));
  ASSERT_TRUE(Choose("Tuong3"));
  // The reward arrives with another slot and choice on screen. The unlock must therefore use what
  // was noted when the advert was asked for, not the current preview.
  sdk->Watched();
  EXPECT_EQ(rh::Prefs().GetString("theme-unlock-deco"), ",Deco2");
  EXPECT_EQ(rh::Prefs().GetString("theme-unlock-wall", "absent"), "absent") << "not the choice on screen";
  EXPECT_EQ(Controls(), "button-get") << "Tuong3 is still to be had";

  // The same choice twice is listed once.
  ASSERT_TRUE(Slot("deco"));
  ASSERT_TRUE(Choose("Deco2"));
  ASSERT_TRUE(Click(home, kControl + "button-select"));
  EXPECT_EQ(rh::Prefs().GetString("theme-deco"), "Deco2");
  // Raises the unlock again without an advert. Deco2 is both the last choice asked for and the one
  // on screen, and the list must not grow to ",Deco2,Deco2".
  MainController::UnlockTheme();
  EXPECT_EQ(rh::Prefs().GetString("theme-unlock-deco"), ",Deco2");
}

TEST_F(ThemeUITest, AnAdvertThatIsNotWatchedUnlocksNothing) {
  BuildRoom();
  OpenEditor();
  ASSERT_TRUE(Choose("Deco2"));
  ASSERT_TRUE(Click(home, kControl + "button-get"));
  // The advert opens and closes without being reported as watched. The key must stay unwritten,
  // and the same button must still be offered.
  sdk->Opened();
  sdk->Closed();
  EXPECT_EQ(rh::Prefs().GetString("theme-unlock-deco", "absent"), "absent");
  EXPECT_EQ(Controls(), "button-get");
}

TEST_F(ThemeUITest, TheCurrentSlotsButtonChangesNothing) {
  BuildRoom();
  OpenEditor();
  rh::Transform* deco = Find(home, "room/deco")->transform();
  // KillTweens returns how many it stopped. This first call clears what the opening left running,
  // so the count after the tap covers the tap alone.
  rh::KillTweens(deco);
  ASSERT_TRUE(Slot("deco"));
  EXPECT_EQ(rh::KillTweens(deco), 0) << "no shake";
  ASSERT_TRUE(Slot("bed"));
  EXPECT_GT(rh::KillTweens(Find(home, "room/bed")->transform()), 0) << "a new slot shakes its node";
}

TEST_F(ThemeUITest, BothCurtainHalvesShowTheChoiceAtItsWidth) {
  rh::Prefs().SetString("theme-curtains", "Rem2");
  BuildRoom();
  for (const char* half : {"curtains/curtains-left", "curtains/curtains-right"}) {
    rh::UIImage* image = Node(half);
    EXPECT_EQ(ThemeRules::ChoiceName(image->sprite), "Rem2") << half;
    EXPECT_EQ(image->color.a, 1.0f);
    // The width follows the picture, while the 0 leaves the height to the anchors set in
    // BuildRoom.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (rh::Vec2{image->nativeSize().x, 0})) << half;
  }
}

TEST_F(ThemeUITest, ASavedChoiceWithoutAPictureDrawsNothing) {
  // Bed has a default picture, yet an unknown saved name does not fall back to it: the node keeps
  // no sprite and turns transparent.
  rh::Prefs().SetString("theme-bed", "Giuong9");
  BuildRoom();
  EXPECT_EQ(Node("bed")->color.a, 0.0f);
  EXPECT_FALSE(Node("bed")->sprite);
}

TEST_F(ThemeUITest, AnUnreadableCatalogueKeepsTheEditorClosedButTheRoomDrawn) {
  rh::Prefs().SetString("theme-deco", "Deco4");
  // The saved choice comes from the preferences, so the room can be drawn without a readable
  // catalogue.
  BuildRoom("{ not json");
  EXPECT_EQ(Shown("deco"), "Deco4");
  Events();
  MainController::EditTheme(true);
  // The same wait as in OpenEditor, so an editor that opened late would still be noticed.
  Frames(ThemeUI::S_FRAMES_OPEN + 1);
  EXPECT_FALSE(Active(home, "theme-ui/container"));
  const std::vector<std::string> events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "showMainUIEvent()"), events.end())
      << "the home screen is not left without its controls";
}

}  // namespace
}  // namespace popuptest
