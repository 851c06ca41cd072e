// The skin store from its shipped template: the default tab, the rows of each tab by
// ownership and level, buying, selecting and trying, and the coin advert.
#include <set>

#include "home/PopupManager.h"
#include "home/PopupStore.h"
#include "home/PopupTestSupport.h"
#include "platform/ui/RectTransform.h"

namespace popuptest {
namespace {

// Opens the store on a prepared profile, switches tabs and reads which parts of a row are active.
// The profile has to be set before OpenStore, because rows are built from the worn skin, the owned
// skins, the coins and the map level. Rows exist only for the open tab, so a test taps Tab before
// it looks at coin or rescue skins. Actions go through a row's buttons or straight through
// MainController, and the rows that listen then redraw themselves.
class PopupStoreTest : public PopupTest {
 protected:
  rh::GameObject* OpenStore() {
    store = Show("popup-store");
    Frames(3);  // the default tab comes two frames later
    return store;
  }
  // A failed ASSERT in here leaves only this helper, not the calling test, which would go on with
  // the old tab. The frame afterwards gives the rows time to change over.
  void Tab(const char* name) {
    ASSERT_TRUE(Click(store, std::string("panel/tabs/button-") + name)) << name;
    Frames(1);
  }
  // Row `skin` of the open tab.
  std::string Row(const char* tab, int skin) const { return std::string("panel/") + tab + "/scroll/content/row-" + std::to_string(skin); }
  // The parts of a row that show, by name.
  std::set<std::string> Showing(const char* tab, int skin) const {
    // A set, so the order of the parts does not matter. A missing row returns a marker instead of
    // an empty set, which tells it apart from a row with nothing showing.
    std::set<std::string> out;
    rh::GameObject* row = Find(store, Row(tab, skin));
    if (!row) return {"<no row>"};
    for (const char* part : {"check", "button-select", "button-buy", "button-try", "button-ads", "button-get-free",
                             "text-unlock"})
      if (Active(row, part)) out.insert(part);
    return out;
  }
  rh::GameObject* store = nullptr;
};

TEST_F(PopupStoreTest, ThePremiumTabIsSelectedTwoFramesAfterOpening) {
  // Opened without OpenStore, whose three frames would already be past the moment tested here.
  store = Show("popup-store");
  EXPECT_FALSE(Active(store, "panel/tab-premium"));
  Frames(2);
  EXPECT_TRUE(Active(store, "panel/tab-premium"));
  EXPECT_FALSE(Active(store, "panel/tab-coin"));
  EXPECT_FALSE(Active(store, "panel/tab-rescue"));
  rh::GameObject* content = Find(store, "panel/tab-premium/scroll/content");
  std::vector<std::string> rows;
  // Inactive children are left out, so only rows the player can see are compared.
  for (const auto& c : content->children())
    if (c->activeSelf()) rows.push_back(c->name());
  EXPECT_EQ(rows, (std::vector<std::string>{"row-10", "row-11", "row-12"})) << "catalogue order";
  auto* label = Find(store, "panel/tabs/button-tab-premium/label")->GetComponent<rh::Text>();
  auto* other = Find(store, "panel/tabs/button-tab-coin/label")->GetComponent<rh::Text>();
  EXPECT_EQ(label->color, store->GetComponent<PopupStore>()->m_activeColor);
  EXPECT_EQ(other->color, store->GetComponent<PopupStore>()->m_deactiveColor);
}

// What each row offers, by kind, ownership, the skin worn and the level reached.
TEST_F(PopupStoreTest, RowsOfferWhatFitsTheSkinsState) {
  // Each case is a whole profile state and the exact set of parts expected from it, so a part that
  // shows too much fails as well.
  struct Case {
    const char* tab;
    int skin;
    std::vector<int> unlocked;
    int current;
    int savedMapLevel;  // the map level is one more
    std::set<std::string> showing;
  };
  // Skin 28 unlocks at level 12. With 11 saved the player is on level 12 and has not finished it,
  // so the text stays; with 12 saved the player is on 13 and the free button appears.
  const Case cases[] = {
      // Premium skins are everybody's, in the unlocked list or not.
      {"tab-premium", 11, {}, 10, 0, {"button-select", "button-ads"}},
      {"tab-premium", 10, {}, 10, 0, {"check", "button-ads"}},
      // Coin skins: bought or not.
      {"tab-coin", 20, {}, 10, 0, {"button-buy", "button-try"}},
      {"tab-coin", 20, {20}, 10, 0, {"button-select", "button-ads"}},
      {"tab-coin", 20, {20}, 20, 0, {"check", "button-ads"}},
      // Rescue skins: the level is reached once it has been completed.
      {"tab-rescue", 28, {}, 10, 11, {"text-unlock", "button-try"}},
      {"tab-rescue", 28, {}, 10, 12, {"button-get-free", "button-try"}},
      {"tab-rescue", 28, {28}, 10, 12, {"button-select", "button-ads"}},
      {"tab-rescue", 28, {28}, 28, 12, {"check", "button-ads"}},
      // A locked skin worn on trial keeps its level text and offers no free unlock.
      {"tab-rescue", 28, {}, 28, 3, {"text-unlock", "button-try"}},
  };
  for (const Case& c : cases) {
    MainModel::unlockSkins = c.unlocked;
    MainModel::currentSkin = c.current;
    MainModel::SaveMapLevel(c.savedMapLevel);
    OpenStore();
    // The premium tab is open by default and needs no tap.
    if (std::string(c.tab) != "tab-premium") Tab(c.tab);
    EXPECT_EQ(Showing(c.tab, c.skin), c.showing) << c.tab << " skin " << c.skin << " current " << c.current;
    // Each case builds its own store, and the old one must be gone first so that its rows do not
    // react to the next case's changes.
    rh::Destroy(store);
    Frames(1);
  }
}

TEST_F(PopupStoreTest, ALockedRescueRowNamesItsLevel) {
  // Puts the player on level 12 itself, the last state in which the row is still locked.
  MainModel::SaveMapLevel(11);
  OpenStore();
  Tab("tab-rescue");
  EXPECT_EQ(TextOf(store, Row("tab-rescue", 28) + "/text-unlock"), "UNLOCK AT LEVEL 12");
  EXPECT_FALSE(Active(store, Row("tab-rescue", 27) + "/text-unlock")) << "level 4 is long done";
}

TEST_F(PopupStoreTest, BuyingACoinSkinOwnsItWithoutWearingIt) {
  // Exactly the price, which must be enough: 300 minus 300 leaves 0.
  MainModel::totalCoin = 300;
  OpenStore();
  Tab("tab-coin");
  EXPECT_EQ(TextOf(store, Row("tab-coin", 20) + "/button-buy/text"), "300");
  EXPECT_EQ(TextOf(store, "panel/coins/text-coin"), "300");
  Events();
  ASSERT_TRUE(Click(store, Row("tab-coin", 20) + "/button-buy"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"updateCoinEvent(0)", "updateStoreSkinEvent(20)"}));
  EXPECT_EQ(MainModel::totalCoin, 0);
  // The new skin is added after skin 1, which the profile already owns and goes on wearing.
  EXPECT_EQ(MainModel::unlockSkins, (std::vector<int>{1, 20}));
  EXPECT_EQ(MainModel::currentSkin, 1);
  EXPECT_EQ(Showing("tab-coin", 20), (std::set<std::string>{"button-select", "button-ads"}));
  EXPECT_EQ(TextOf(store, "panel/coins/text-coin"), "0");
}

TEST_F(PopupStoreTest, ABuyShortOfCoinsIsOffAndStaysOffUntilTheRowChanges) {
  // The button is off at 1499 and on at 1999, so the price of skin 21 lies above the first and not
  // above the second.
  MainModel::totalCoin = 1499;
  OpenStore();
  Tab("tab-coin");
  const std::string buy = Row("tab-coin", 21) + "/button-buy";
  EXPECT_FALSE(Interactable(store, buy));
  EXPECT_TRUE(Active(store, Row("tab-coin", 21) + "/button-try"));
  MainController::BonusCoin(500);  // an advert elsewhere
  EXPECT_FALSE(Interactable(store, buy)) << "other rows are not refreshed by coin changes";
  EXPECT_EQ(TextOf(store, "panel/coins/text-coin"), "1,999") << "the total follows a bonus all the same";
  // Selecting the skin makes its row redraw, and only then is the button compared with the 1999
  // coins now held.
  MainController::SelectSkin(21);  // the row's own skin changes state
  EXPECT_TRUE(Interactable(store, buy));
}

TEST_F(PopupStoreTest, TheCoinAdvertShowsWhatItPaysAndTheTotalFollowsIt) {
  MainModel::totalCoin = 40;
  OpenStore();
  const std::string button = Row("tab-premium", 11) + "/button-ads";
  EXPECT_EQ(TextOf(store, button + "/text"), "500") << "not the catalogue's 200";
  Events();
  ASSERT_TRUE(Click(store, button));
  sdk->Watched();
  // The advert raises a bonus event with the amount paid, not an update event with the total, and
  // the coin text has to follow that one too: 40 and 500 make 540.
  EXPECT_EQ(Events(), (std::vector<std::string>{"bonusCoinEvent(500)"}));
  EXPECT_EQ(MainModel::totalCoin, 540);
  EXPECT_EQ(TextOf(store, "panel/coins/text-coin"), "540");
}

TEST_F(PopupStoreTest, SelectingMovesTheCheckMark) {
  // The worn skin is one of the tab's own, so there is a check mark to move and two rows have to
  // redraw.
  MainModel::currentSkin = 10;
  OpenStore();
  ASSERT_TRUE(Click(store, Row("tab-premium", 12) + "/button-select"));
  EXPECT_EQ(MainModel::currentSkin, 12);
  EXPECT_EQ(Showing("tab-premium", 10), (std::set<std::string>{"button-select", "button-ads"}));
  EXPECT_EQ(Showing("tab-premium", 12), (std::set<std::string>{"check", "button-ads"}));
}

TEST_F(PopupStoreTest, TryingAndGettingASkinGoThroughTheirAdverts) {
  // Level 12 counts as completed from here on, which gives skin 28 its free button.
  MainModel::SaveMapLevel(12);
  OpenStore();
  Tab("tab-rescue");
  ASSERT_TRUE(Click(store, Row("tab-rescue", 28) + "/button-get-free"));
  EXPECT_EQ(analytics->lines.back(), R"({"event":"WATCH_AD_UNLOCK_SKIN","params":{"skin":28}})") << "sent at the tap";
  // The tap only reports the advert; the skin is owned once it has been watched.
  sdk->Watched();
  EXPECT_EQ(MainModel::unlockSkins, (std::vector<int>{1, 28}));
  EXPECT_EQ(Showing("tab-rescue", 28), (std::set<std::string>{"button-select", "button-ads"}));

  Tab("tab-coin");
  ASSERT_TRUE(Click(store, Row("tab-coin", 21) + "/button-try"));
  sdk->Watched();
  EXPECT_EQ(MainModel::currentSkin, 21);
  EXPECT_EQ(MainModel::unlockSkins, (std::vector<int>{1, 28})) << "a trial owns nothing";
  // Worn but not owned: the check mark stands beside the buy and try buttons instead of replacing
  // them.
  EXPECT_EQ(Showing("tab-coin", 21), (std::set<std::string>{"check", "button-buy", "button-try"}));
}

TEST_F(PopupStoreTest, RowsOfAnEarlierTabAreGoneAndHearNothing) {
  OpenStore();
  Tab("tab-coin");
  Tab("tab-premium");
  Frames(1);
  // The rows are destroyed, not just hidden, so returning to a tab cannot leave a second set
  // behind.
  EXPECT_EQ(Find(store, "panel/tab-coin/scroll/content")->transform()->childCount(), 0u);
  MainController::SelectSkin(20);  // would reach a destroyed coin row if it still listened
  // Raises the purchase events for another coin skin at no cost, again while no coin row exists.
  MainController::BuyCoinSkin(0, 21);
  // The rows of the open tab have come through both calls unchanged.
  EXPECT_EQ(Showing("tab-premium", 10), (std::set<std::string>{"button-select", "button-ads"}));
}

TEST_F(PopupStoreTest, ThePopupManagerHandsTheStoreTheCatalogueItWasAskedWith) {
  // The request's catalogue wins over the profile's: here it lists a single coin skin.
  store = Place("popup-store");
  rh::GameObject* manager = rh::GameObject::Create("popups");
  // Only the store's root is connected, as this is the one popup the test asks for.
  manager->AddComponent<PopupManager>()->m_store = store;
  // Raised directly instead of through OpenPopup, so that the test can choose the catalogue sent
  // with the request.
  MainController::openPopupEvent.Raise(PopupType::Store, std::string(R"({"premium_skins": [], "rescue_skins": [],
      "coin_skins": [{"id": 9, "price": 700, "skin": 22, "coin_ads": 200}]})"));
  // The same three frames as in OpenStore, so that the default tab has been chosen before another
  // is tapped.
  Frames(3);
  Tab("tab-coin");
  EXPECT_NE(Find(store, Row("tab-coin", 22)), nullptr);
  EXPECT_EQ(Find(store, Row("tab-coin", 20)), nullptr) << "the profile's catalogue was used";
  // The price also comes from the request's entry, not just the choice of rows.
  EXPECT_EQ(TextOf(store, Row("tab-coin", 22) + "/button-buy/text"), "700");
}

}  // namespace
}  // namespace popuptest
