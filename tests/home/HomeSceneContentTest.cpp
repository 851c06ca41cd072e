// The shipped home scene (content/scenes/Home.scene with its daily-reward template): it
// builds without faults, every reference the home screen needs is set, the controls carry
// the names scripts click and call the handlers of the same name, the room shows its default
// choices, and the wiring works under real fingers.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>

#include "home/BallUi.h"
#include "home/HomeTestSupport.h"
#include "home/TrySkinCoin.h"
#include "home/TrySkinPremium.h"
#include "home/TrySkinRescue.h"
#include "platform/app/Input.h"
#include "platform/render/Rigs.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiMethods.h"
#include "platform/ui/UiSystem.h"

namespace hometest {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(ROLLHOME_SOURCE_DIR) / "content";

// Gives an empty string, not an error, for a file that cannot be opened; nlohmann::json::parse
// throws on that, so a missing scene file does not pass for an empty scene.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every SVG under content/art as a sprite of its drawn size ("room/wall/Tuong1"), so the
// scene's sprite names are checked against the art that exists.
void RegisterArtNames() {
  // The first two numbers of the viewBox are matched but not captured; groups 1 and 2 are the
  // width and the height. viewBox="0 0 120 80" gives a sprite of 120 by 80.
  const std::regex viewBox(R"re(viewBox="\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+))re");
  for (const auto& e : fs::recursive_directory_iterator(kContent / "art")) {
    if (e.path().extension() != ".svg") continue;
    // art/room/wall/Tuong1.svg becomes "room/wall/Tuong1". generic_string gives forward slashes on
    // any platform, which the search for a slash below relies on.
    std::string name = fs::relative(e.path(), kContent / "art").replace_extension().generic_string();
    // A picture lying directly in art has no folder in its name and goes under "common/": star.svg
    // becomes "common/star".
    if (name.find('/') == std::string::npos) name = "common/" + name;
    rh::SpriteData d;
    d.name = name;
    std::smatch m;
    const std::string svg = ReadFile(e.path());
    // This size stays when the pattern finds no viewBox, so the name is registered all the same.
    d.rect = {0, 0, 64, 64};
    if (std::regex_search(svg, m, viewBox)) d.rect = {0, 0, std::stof(m[1]), std::stof(m[2])};
    rh::Sprites::Add(std::move(d));
  }
}

// SetUp registers the art names, rigs and templates first and the scene last, as a builder that
// runs when a test opens it. A test calls OpenHome before it uses scene or home, the inherited
// members that OpenHome fills.
class HomeSceneContentTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    // Click aims at a control's point on the screen, so the screen has a fixed size here instead
    // of whatever the device info held before.
    rh::Device::Info().screenWidth = 1280;
    rh::Device::Info().screenHeight = 720;
    rh::Input::ReleaseAll();
    RegisterArtNames();
    // Load answers with an error text, so comparing it with "" checks for success and prints the
    // reason otherwise. A fatal failure in SetUp makes GoogleTest skip the test body but still run
    // TearDown.
    ASSERT_EQ(rh::Rigs::Load("ball", ReadFile(kContent / "rigs" / "ball.json")), "");
    ASSERT_EQ(rh::Rigs::Load("chest", ReadFile(kContent / "rigs" / "chest.json")), "");
    for (const auto& e : fs::directory_iterator(kContent / "templates" / "home"))
      if (e.path().extension() == ".json")
        rh::Templates::Register(e.path().stem().string(), nlohmann::json::parse(ReadFile(e.path())));
    // The builder captures this and writes to errors, so it must not run once the fixture is gone.
    // It keeps the faults rather than asserting, and the first test checks the list.
    rh::SceneManager::RegisterScene("Home", [this](rh::Scene& s) {
      errors = rh::BuildScene(s, nlohmann::json::parse(ReadFile(kContent / "scenes" / "Home.scene")), "Home.scene");
    });
  }
  void TearDown() override {
    // A test that stops between a press and its release would otherwise leave a finger or a key
    // down for the next one.
    rh::Input::ReleaseAll();
    rh::Templates::ClearRegistered();
    HomeTest::TearDown();
  }
  // An ASSERT in here returns from this helper alone, not from the test that called it, so the
  // first test checks errors and scene again for itself.
  void OpenHome() {
    Open("Home");
    Frames(1);
    rh::GameObject* ui = rh::SceneManager::ActiveScene()->Find("HomeUI");
    ASSERT_TRUE(ui);
    scene = ui->GetComponent<MainScene>();
    home = ui;
  }
  // Takes a path from the root of the scene, such as "HomeUI/main", while TextOf is given paths
  // that start below HomeUI, such as "main/coins/plate/text-coin".
  static rh::GameObject* Named(const std::string& path) { return rh::SceneManager::ActiveScene()->Find(path); }
  // A finger down on the control's centre for a frame, then lifted.
  static void Click(const std::string& name) {
    rh::GameObject* g = rh::FindClickable(name);
    ASSERT_TRUE(g) << name;
    const std::optional<rh::Vec2> p = rh::ScreenPointOf(g);
    ASSERT_TRUE(p) << name;
    // The press needs a frame of its own: if the touches were emptied before a frame ran, that
    // frame would find no finger at all.
    rh::Input::SetTouches({{0, *p}});
    Frames(1);
    rh::Input::SetTouches({});
    Frames(1);
  }
  std::vector<std::string> errors;
};

TEST_F(HomeSceneContentTest, TheSceneBuildsWithEveryReferenceOfTheHomeScreenSet) {
  OpenHome();
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_TRUE(scene);
  // Each reference is reduced to set or not set beside its field name, so one run lists all the
  // unset ones instead of stopping at the first.
  const std::pair<const char*, bool> refs[] = {
      {"m_maskObject", scene->m_maskObject.get()},       {"m_mask", scene->m_mask.get()},
      {"m_mainPanel", scene->m_mainPanel.get()},         {"m_textCoin", scene->m_textCoin.get()},
      {"m_textHeart", scene->m_textHeart.get()},         {"m_avatar", scene->m_avatar.get()},
      {"m_ball", scene->m_ball.get()},                   {"m_objComplete", scene->m_objComplete.get()},
      {"m_objFail", scene->m_objFail.get()},             {"m_buttonPlay", scene->m_buttonPlay.get()},
      {"m_coinCompletePos", scene->m_coinCompletePos.get()}, {"m_coinCompleteHolder", scene->m_coinCompleteHolder.get()},
      {"m_coinCompleteFinishPos", scene->m_coinCompleteFinishPos.get()}, {"m_textLevel", scene->m_textLevel.get()},
      {"m_textTimeLuckySpin", scene->m_textTimeLuckySpin.get()}, {"m_levelProgress", scene->m_levelProgress.get()},
      {"m_bossAvatar", scene->m_bossAvatar.get()},       {"m_noVideoAds", scene->m_noVideoAds.get()},
      {"m_bonusHeart", scene->m_bonusHeart.get()},       {"m_bonusCoin", scene->m_bonusCoin.get()},
      {"m_effectWin", scene->m_effectWin.get()},         {"m_trySkinUi", scene->m_trySkinUi.get()},
      {"m_objectKeys", scene->m_objectKeys.get()},       {"m_buttonDecor", scene->m_buttonDecor.get()}};
  for (auto [field, set] : refs) EXPECT_TRUE(set) << field;
  EXPECT_TRUE(scene->m_ball->GetComponent<BallUi>());
  EXPECT_TRUE(scene->m_coinCompleteHolder->transform()->Find("coin"));
  EXPECT_TRUE(scene->m_textLevel->transform()->parent()) << "the label sits in its frame";
  for (const char* child : {"icon", "text-coin-value"}) EXPECT_TRUE(scene->m_bonusCoin->transform()->Find(child)) << child;
  for (const char* child : {"icon", "text-heart-value"}) EXPECT_TRUE(scene->m_bonusHeart->transform()->Find(child)) << child;
  // These parts are looked up by path, each slash going one level down, so a node renamed or moved
  // in the scene is caught here even while the references above are still set.
  for (const char* child : {"button-x2-reward", "button-x2-reward/hand", "button-x2-reward-ads", "text-nothanks",
                            "level-reward/text-level-value"})
    EXPECT_TRUE(scene->m_objComplete->transform()->Find(child)) << child;
  // The size is asserted before the loop indexes the list, as reading past its end would be
  // undefined. The pictures count from one: index 0 must be "homeui/boss1" and index 5
  // "homeui/boss6".
  ASSERT_EQ(scene->m_spriteBoss.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(scene->m_spriteBoss[size_t(i)].name(), "homeui/boss" + std::to_string(i + 1));
  ASSERT_EQ(scene->m_spriteKeys.size(), 2u);
  EXPECT_EQ(scene->m_objectKeys->transform()->childCount(), 3u);
  auto* skinPanel = scene->m_trySkinUi->GetComponent<ChangeSkinUI>();
  ASSERT_TRUE(skinPanel);
  EXPECT_TRUE(skinPanel->m_premium.get() && skinPanel->m_coin.get() && skinPanel->m_rescue.get());
  auto* popups = Named("Popups")->GetComponent<PopupManager>();
  ASSERT_TRUE(popups);
  rh::GameObject* daily = popups->RootOf(PopupType::DailyReward);
  ASSERT_TRUE(daily);
  EXPECT_TRUE(daily->transform()->Find("panel"));
  auto* reward = daily->GetComponent<PopupDailyReward>();
  ASSERT_TRUE(reward);
  ASSERT_EQ(reward->m_days.size(), 7u);
  for (const auto& d : reward->m_days) {
    ASSERT_TRUE(d.get());
    EXPECT_TRUE(d->transform()->Find("glow") && d->transform()->Find("check")) << d->name();
  }
}

TEST_F(HomeSceneContentTest, ControlsAreNamedAfterTheHandlersTheyCall) {
  OpenHome();
  const std::pair<const char*, const char*> controls[] = {
      {"button-play", "PlayOnclick"},           {"button-shop", "ShopOnclick"},
      {"button-daily-reward", "DailyRewardOnclick"}, {"button-lucky-spin", "LuckySpinOnclick"},
      {"button-heart-ads", "HeartAdsOnclick"},  {"button-coin-ads", "CoinAdsOnclick"},
      {"button-skip-level", "SkipLevelOnclick"}, {"button-decor", "EditThemeOnclick"},
      {"button-x2-reward", "X2FreeLevelRewardOnclick"}, {"button-x2-reward-ads", "X2LevelRewardOnclick"},
      {"text-nothanks", "OnResetUi"},           {"button-claim", "ClaimOnclick"},
      {"button-claim-x2", "ClaimX2Onclick"},    {"button-close", "CloseOnclick"},
      {"button-skin-left", "LeftOnclick"},      {"button-skin-right", "RightOnclick"}};
  for (auto [name, handler] : controls) {
    rh::GameObject* g = rh::SceneManager::ActiveScene()->FindByName(name, true);
    ASSERT_TRUE(g) << name;
    auto* b = g->GetComponent<rh::Button>();
    ASSERT_TRUE(b) << name;
    // Exactly one call: with none, the index below would run past the list, and with two, a single
    // press would run two handlers.
    ASSERT_EQ(b->onClick.calls.size(), 1u) << name;
    EXPECT_EQ(b->onClick.calls[0].method, handler) << name;
  }
}

TEST_F(HomeSceneContentTest, TheRoomShowsItsDefaultChoicesInSevenSlotNodes) {
  OpenHome();
  rh::GameObject* room = Named("Room");
  ASSERT_TRUE(room);
  // Answers with a different text for each way a slot can be wrong, so a failed comparison names
  // the cause. An empty answer means a slot that shows nothing: no sprite and a colour with zero
  // alpha.
  auto sprite = [room](const std::string& path) -> std::string {
    rh::Transform* t = room->transform()->Find(path);
    if (!t) return "<missing " + path + ">";
    auto* image = t->gameObject()->GetComponent<rh::UIImage>();
    if (!image) return "<no image at " + path + ">";
    return image->sprite ? image->sprite.name() : image->color.a == 0 ? "" : "<visible without a picture>";
  };
  EXPECT_EQ(sprite("wall"), "room/wall/Tuong1");
  EXPECT_EQ(sprite("bed"), "room/bed/Giuong1");
  // With the wall and the bed these make eight paths for seven slots, since the curtains take two.
  for (const char* slot : {"curtains/curtains-left", "curtains/curtains-right", "deco", "deco-left", "deco-right", "paint"})
    EXPECT_EQ(sprite(slot), "") << slot;
  EXPECT_FALSE(room->transform()->Find("curtains")->gameObject()->GetComponent<rh::UIImage>())
      << "the curtains slot draws through its two children";
}

TEST_F(HomeSceneContentTest, FingersOnTheShippedControlsReachTheirHandlers) {
  OpenHome();
  Seconds(0.5f);
  EXPECT_TRUE(Named("HomeUI/main")->activeSelf());
  Click("button-daily-reward");
  Seconds(0.4f);
  EXPECT_FALSE(Named("HomeUI/main")->activeSelf());
  EXPECT_TRUE(Named("Popups/popup-daily-reward")->activeSelf());
  Click("button-claim");
  // The model holds the reward right after the click, while the label climbs towards it; that is
  // why the label is read at the end, 1.4 seconds later.
  EXPECT_EQ(MainModel::totalCoin, 1000);
  Click("button-close");
  Seconds(0.4f);
  EXPECT_FALSE(Named("Popups/popup-daily-reward")->activeSelf());
  EXPECT_TRUE(Named("HomeUI/main")->activeSelf());
  Seconds(1);
  EXPECT_EQ(TextOf("main/coins/plate/text-coin"), "1,000") << "counted up";
}

// Where an object is drawn among everything on screen: canvases in their drawing order, then
// the object's place in its canvas (parents before children, earlier siblings first).
std::pair<int, int> DrawnAt(const rh::GameObject* g) {
  // Pairs compare by their first number and then by their second, so the canvas outweighs the
  // place within it: {1, 0} is drawn above {0, 250}.
  std::vector<rh::Canvas*> canvases;
  rh::Canvas::SortedRoots(canvases);
  // For an object outside any canvas this is null: the search then ends past the last canvas, no
  // walk is made, and the result is {number of canvases, -1}.
  const rh::Canvas* root = rh::Canvas::RootCanvasOf(g);
  const int layer = int(std::find(canvases.begin(), canvases.end(), root) - canvases.begin());
  int index = 0, found = -1;
  // Numbers the tree parents first: the root is 0, its first child 1, that child's own child 2,
  // and the root's second child 3. Inactive objects are counted too, so showing or hiding
  // something does not shift the numbers. It is a std::function because the lambda calls itself.
  std::function<void(const rh::GameObject*)> walk = [&](const rh::GameObject* o) {
    if (o == g) found = index;
    ++index;
    for (const auto& c : o->children()) walk(c.get());
  };
  if (root) walk(root->gameObject());
  return {layer, found};
}

TEST_F(HomeSceneContentTest, NoticesRaisedOverAnOpenPopupAreDrawnAboveIt) {
  OpenHome();
  Seconds(0.5f);
  Click("button-shop");
  Seconds(0.5f);
  rh::GameObject* store = Named("Popups/popup-store/panel");
  ASSERT_TRUE(store && store->activeInHierarchy());
  MainController::ShowNoVideoReward();  // an advert button of the store found no video
  MainController::BonusCoin(500);       // a watched one paid out
  Seconds(0.3f);
  for (rh::GameObject* notice : {scene->m_noVideoAds.get(), scene->m_bonusCoin.get()}) {
    ASSERT_TRUE(notice && notice->activeInHierarchy()) << (notice ? notice->name() : "missing");
    // A notice passes by lying on a later canvas than the store's panel, or on the same canvas but
    // further along the walk.
    EXPECT_GT(DrawnAt(notice), DrawnAt(store)) << notice->name() << " is drawn under the store";
  }
}

TEST_F(HomeSceneContentTest, TheBackKeyClosesTheOpenPopupByItsOwnRule) {
  OpenHome();
  Seconds(0.5f);
  int closes = 0;
  // The address of closes is the key the handler is attached under, and DetachAll at the end takes
  // the same key. The handler refers to a local variable, so it has to be detached before that
  // variable goes out of scope.
  MainController::closePopupEvent.Attach(&closes, [&](PopupType) { ++closes; });
  // The press and the release each get their own input frame, and the key is up again at the end,
  // so the next call counts as a new press.
  auto back = [] {
    rh::Input::NewFrame();
    rh::Input::SetKey(rh::Key::Escape, true);
    Frames(1);
    rh::Input::NewFrame();
    rh::Input::SetKey(rh::Key::Escape, false);
    Seconds(0.5f);  // a closing popup scales out
  };
  back();
  EXPECT_EQ(closes, 0) << "nothing open: back does nothing";
  EXPECT_TRUE(Named("HomeUI/main")->activeSelf());

  Click("button-shop");
  Seconds(0.5f);
  back();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Named("Popups/popup-store")->activeSelf());
  EXPECT_TRUE(Named("HomeUI/main")->activeSelf()) << "the home screen has its controls back";

  // The treasure lets the player go only once no key is left: back waits as its button does.
  MainModel::keyQuantity = 3;
  // The three keys are in the model before the popup opens, so it starts in the state where the
  // player may not leave yet.
  MainController::OpenPopup(PopupType::Treasure);
  Seconds(0.5f);
  ASSERT_TRUE(Named("Popups/popup-treasure")->activeSelf());
  back();
  // Still one, from closing the store: the refused key press must raise no close event. The count
  // reaches two once the keys are gone.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(Named("Popups/popup-treasure")->activeSelf());
  MainModel::keyQuantity = 0;
  // The model is set to zero before this call, so whatever the call sets off already finds no key
  // left there.
  MainController::UpdateKeyTreasure(0);  // the last key used: its back button shows
  Seconds(0.2f);
  back();
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(Named("Popups/popup-treasure")->activeSelf());
  MainController::closePopupEvent.DetachAll(&closes);
}

}  // namespace
}  // namespace hometest
