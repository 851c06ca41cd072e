// Every shipped popup template as the popup manager meets it: it builds without content
// errors, starts hidden, opens through the manager with its "panel" scaling in, and its own
// close control hands the home screen back its controls.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "home/PopupManager.h"
#include "home/PopupTestSupport.h"
#include "home/ThemeInfo.h"
#include "home/ThemeUI.h"
#include "platform/scene/Template.h"

namespace popuptest {
namespace {

using nlohmann::json;

// One popup as these tests need it. The name serves both as the template's registered name and as
// the name of the object built from it, so a lookup by name can be checked against the type. A
// null close path means there is no control to tap straight after opening.
struct Shipped {
  PopupType type;
  const char* name;
  const char* field;
  const char* close;
};
const Shipped kShipped[] = {
    {PopupType::LuckySpin, "popup-lucky-spin", "m_luckySpin", "panel/button-close"},
    {PopupType::Treasure, "popup-treasure", "m_treasure", nullptr},  // its way out comes with the keys used
    {PopupType::Store, "popup-store", "m_store", "panel/button-close"},
    {PopupType::Shop, "popup-shop-special", "m_shop", "panel/button-back"},
    {PopupType::UnlockSkin, "popup-unlock-skin", "m_unlockSkin", "panel/button-back"},
    {PopupType::RateUs, "popup-rate-us", "m_rateUs", "panel/button-close"},
};

class PopupTemplatesTest : public PopupTest {};

// ASSERT is kept for results that the next lines dereference, and it ends the whole test. The
// other checks use EXPECT, so one faulty template still lets the remaining ones be examined. The
// trees are built without a parent, so the hidden state comes from the template itself.
TEST_F(PopupTemplatesTest, EachPopupBuildsCleanlyAndStartsHidden) {
  for (const Shipped& s : kShipped) {
    const rh::Json* tree = rh::Templates::Find(s.name);
    ASSERT_NE(tree, nullptr) << s.name;
    rh::BuildResult r = rh::BuildTree(*tree, s.name);
    EXPECT_TRUE(r.errors.empty()) << s.name << ": " << (r.errors.empty() ? "" : r.errors.front());
    ASSERT_TRUE(r.object);
    EXPECT_FALSE(r.object->activeSelf()) << s.name;
    EXPECT_NE(r.object->transform()->Find("panel"), nullptr) << s.name;
    EXPECT_NE(r.object->transform()->Find("panel/title"), nullptr) << s.name << " has a title ribbon";
  }
  rh::BuildResult theme = rh::BuildTree(*rh::Templates::Find("theme-ui"), "theme-ui");
  EXPECT_TRUE(theme.errors.empty()) << (theme.errors.empty() ? "" : theme.errors.front());
}

TEST_F(PopupTemplatesTest, ThePopupManagerOpensAndClosesEachOne) {
  // The manager's fields hold references by name, and the children pushed in the same loop carry
  // exactly those names. A field and its child must therefore be added together, or the reference
  // has nothing to point to.
  json manager = {{"type", "PopupManager"}};
  json children = json::array();
  for (const Shipped& s : kShipped) {
    manager[s.field] = {{"ref", s.name}};
    children.push_back({{"template", s.name}, {"name", s.name}});
  }
  json tree = {{"name", "popups"},
               {"components", json::array({{{"type", "RectTransform"}}, manager})},
               {"children", children}};
  rh::GameObject* popups = rh::Instantiate(tree, canvas->transform(), "test popups");
  ASSERT_NE(popups, nullptr);
  Frames(1);
  for (const Shipped& s : kShipped) {
    if (!s.close) continue;
    // Empties the recorder, so the last event read at the end of this pass was raised by this
    // popup and not by the one before it.
    Events();
    MainController::OpenPopup(s.type);
    rh::GameObject* root = Find(popups, s.name);
    EXPECT_TRUE(root->activeSelf()) << s.name;
    // No frame has run since OpenPopup, so the zero scale must be set at once. If it came a frame
    // later, the panel would flash at full size.
    EXPECT_EQ(Find(root, "panel")->transform()->localScale().x, 0.0f) << s.name << " scales in";
    // Half a second is 30 frames, by which time the panel must have reached exactly full scale.
    // The same wait after the tap covers the closing.
    Seconds(0.5f);
    EXPECT_EQ(Find(root, "panel")->transform()->localScale().x, 1.0f) << s.name;
    ASSERT_TRUE(Click(root, s.close)) << s.name;
    Seconds(0.5f);
    EXPECT_FALSE(root->activeSelf()) << s.name;
    const std::vector<std::string> events = Events();
    EXPECT_EQ(events.back(), "showMainUIEvent()") << s.name;
  }
}

// The shipped home scene holds every popup under the popup manager and gives the room editor
// the room's seven slot nodes.
TEST_F(PopupTemplatesTest, TheHomeSceneWiresThePopupsAndTheRoom) {
  std::ifstream in(std::string(ROLLHOME_SOURCE_DIR) + "/content/scenes/Home.scene");
  std::stringstream text;
  text << in.rdbuf();
  const json scene = json::parse(text.str());
  // SetUp registers pictures for the templates alone. The scene may name further sprites, so they
  // are registered before BuildScene looks at them.
  AddStandIns(scene);
  rh::Scene built("Home");
  const std::vector<std::string> errors = rh::BuildScene(built, scene, "Home.scene");
  // The message is evaluated only if the expectation fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  rh::GameObject* popups = built.Find("Popups");
  ASSERT_TRUE(popups);
  auto* manager = popups->GetComponent<PopupManager>();
  ASSERT_TRUE(manager);
  for (const Shipped& s : kShipped) {
    rh::GameObject* root = manager->RootOf(s.type);
    ASSERT_TRUE(root) << s.name;
    EXPECT_EQ(root->name(), s.name);
    EXPECT_FALSE(root->activeSelf()) << s.name;
  }
  rh::GameObject* editor = built.Find("Popups/theme-ui");
  ASSERT_TRUE(editor);
  auto* theme = editor->GetComponent<ThemeUI>();
  ASSERT_TRUE(theme);
  for (const DecorSlot& slot : kDecorSlots) {
    rh::GameObject* node = theme->RoomNode(slot.name);
    ASSERT_TRUE(node) << slot.name;
    EXPECT_EQ(node->transform()->parent()->gameObject()->name(), "Room") << slot.name;
  }
  // A lower sibling index is drawn earlier and so lies underneath. Store is the one popup compared
  // here.
  EXPECT_TRUE(editor->transform()->GetSiblingIndex() < manager->RootOf(PopupType::Store)->transform()->GetSiblingIndex())
      << "popups draw over the editor";
}

// A bad part costs no more than itself: the text where the wall list should be gives an empty
// list, and the bare 7 is dropped, so three deco entries become two. The unknown key "other" does
// not make the parse fail.
TEST_F(PopupTemplatesTest, TheDecorationCatalogueSkipsWhatItCannotRead) {
  const std::optional<ThemeInfo> t = ThemeInfo::Parse(
      R"({"wall": "no list", "deco": [7, {"sprite_name": "Deco1", "price": "cheap"}, {"sprite_name": "Deco2", "price": 40}],
          "other": [1]})");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->wall.empty());
  ASSERT_EQ(t->deco.size(), 2u);
  EXPECT_EQ(t->deco[0].sprite_name, "Deco1");
  EXPECT_EQ(t->deco[0].price, 0) << "an unreadable price counts as none";
  EXPECT_EQ(t->deco[1].price, 40);
  // A top level that is not an object gives no catalogue at all, unlike a bad entry inside one.
  EXPECT_FALSE(ThemeInfo::Parse("[1, 2]"));
  EXPECT_FALSE(ThemeInfo::Parse(""));
}

}  // namespace
}  // namespace popuptest
