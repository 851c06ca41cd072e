// The skin panel under the home ball: the carousel's order and position, which panel and
// button a skin gets by ownership, the arrows, the turning every five seconds and trying a
// skin for an advert.
#include <algorithm>

#include "home/HomeTestSupport.h"
#include "home/SkinOwnership.h"
#include "home/TrySkinCoin.h"
#include "home/TrySkinPremium.h"
#include "services/AdsManager.h"

namespace hometest {
namespace {

class SkinPanelTest : public HomeTest {
 protected:
  // The carousel as skin numbers, which lets a whole order be compared in one check.
  std::vector<int> Carousel() const {
    std::vector<int> out;
    for (const SkinRecord& r : skins->m_skins) out.push_back(r.skin());
    return out;
  }
  // "premium select", "coin try", … or "none" when no panel shows.
  std::string Shown() const {
    // Panels are joined with a comma, so two showing at once give a text that no expectation
    // matches.
    std::string out;
    for (const char* panel : {"premium", "coin", "rescue"}) {
      const std::string at = std::string("main/skins/") + panel;
      if (!Active(at)) continue;
      if (!out.empty()) out += ", ";
      out += panel;
      if (Active(at + "/select")) out += " select";
      if (Active(at + "/try")) out += " try";
    }
    return out.empty() ? "none" : out;
  }
};

TEST_F(SkinPanelTest, TheCarouselListsLockedSkinsThenTheCurrentOneThenTheUnlockedOnes) {
  // With 20 on, the locked 10, 11, 21 and 30 come first and 20 stands at index 4, not repeated
  // among the unlocked. With 1 on, the empty entry sits at index 4 but the position is 0. Skin 11
  // counts as current without being unlocked, so it leaves the locked group. In the last case the
  // unlocked 30 and 21 come out as 21, 30: the order does not follow the unlocked list.
  const struct {
    std::vector<int> unlocked;
    int current;
    std::vector<int> order;  // 0 is the empty entry of a current skin in no list
    int index;
  } cases[] = {
      {{1, 20}, 20, {10, 11, 21, 30, 20}, 4},
      {{1, 20}, 1, {10, 11, 21, 30, 0, 20}, 0},
      {{1}, 11, {10, 20, 21, 30, 11}, 4},
      {{1, 30, 21}, 10, {11, 20, 10, 21, 30}, 2},
  };
  BuildHome();
  for (const auto& c : cases) {
    MainModel::unlockSkins = c.unlocked;
    MainModel::currentSkin = c.current;
    // The model is written directly, which tells the panel nothing, so the rebuild is asked for by
    // hand.
    skins->UpdateSkins();
    EXPECT_EQ(Carousel(), c.order) << "current " << c.current;
    EXPECT_EQ(skins->m_index, c.index) << "current " << c.current;
  }
}

TEST_F(SkinPanelTest, EachSkinShowsItsPanelWithSelectWhenOwnedAndTryOtherwise) {
  const struct {
    int skin;
    std::vector<int> unlocked;
    int current;
    const char* shown;
  } cases[] = {
      {10, {1}, 1, "premium select"},       // premium skins are everyone's, listed or not
      {10, {1}, 10, "premium"},             // the one on: no button
      {20, {1}, 1, "coin try"},
      {20, {1, 20}, 1, "coin select"},
      {21, {1, 20}, 21, "coin"},            // tried and on, though not owned
      {30, {1}, 1, "rescue try"},
      {30, {1, 30}, 1, "rescue select"},
      {99, {1}, 1, "none"},                 // in no list
  };
  BuildHome();
  for (const auto& c : cases) {
    MainModel::unlockSkins = c.unlocked;
    MainModel::currentSkin = c.current;
    MainController::TrySkinUI(c.skin);
    EXPECT_EQ(Shown(), c.shown) << "skin " << c.skin;
  }
  // Skin 21 was the last coin skin in the table. The rescue skin and the unknown skin after it
  // must leave the price text alone.
  EXPECT_EQ(TextOf("main/skins/coin/price"), "900") << "the price of the last coin skin shown";
}

TEST_F(SkinPanelTest, TheArrowsWrapAroundAndStopTheTurning) {
  hub.WatchMainController();
  BuildHome();  // carousel 10, 11, 20, 21, 30, (empty) with skin 1 on
  // Six entries make the last index 5, where a step left from 0 has to land.
  const int last = static_cast<int>(skins->m_skins.size()) - 1;
  skins->m_index = 0;
  skins->LeftOnclick();
  EXPECT_EQ(skins->m_index, last);
  EXPECT_FALSE(ChangeSkinUI::ischangeSkin);
  EXPECT_EQ(Shown(), "none") << "the empty entry shows no panel";
  // Drops the events of the left arrow, so the list compared below belongs to the right arrow
  // alone.
  hub.Take();
  skins->RightOnclick();
  EXPECT_EQ(skins->m_index, 0);
  EXPECT_EQ(Shown(), "premium select");
  EXPECT_EQ(hub.Take(), (std::vector<std::string>{"trySkinUIEvent(10)"})) << "the ball wears the first record";
  const int index = skins->m_index;
  // Eleven seconds would cover two turns of five seconds.
  Seconds(11);
  EXPECT_EQ(skins->m_index, index) << "no more turning after an arrow";
}

TEST_F(SkinPanelTest, TheCarouselTurnsEveryFiveSecondsAndNeverPicksTheFirstPosition) {
  BuildHome();
  std::vector<int> picked;
  for (int turn = 0; turn < 30; ++turn) {
    const int before = static_cast<int>(picked.size());
    // Each turn runs frame by frame until the index changes and then notes the new one. A draw may
    // pick the position already shown, which looks like no change, so after 301 frames the index
    // is noted anyway. Every pass of the outer loop thus adds exactly one entry.
    for (int f = 0; f < 5 * 60 + 2 && static_cast<int>(picked.size()) == before; ++f) {
      const int index = skins->m_index;
      Frames(1);
      if (skins->m_index != index || f == 5 * 60) picked.push_back(skins->m_index);
    }
  }
  ASSERT_GE(picked.size(), 20u);
  // Position 0 must not appear, while 1 and the last position must, which checks both ends of the
  // range drawn from.
  EXPECT_EQ(std::count(picked.begin(), picked.end(), 0), 0);
  EXPECT_GT(std::count(picked.begin(), picked.end(), 1), 0);
  EXPECT_GT(std::count(picked.begin(), picked.end(), static_cast<int>(skins->m_skins.size()) - 1), 0);
}

TEST_F(SkinPanelTest, HidingThePanelStopsTheTurningAndShowingItStartsItAgain) {
  BuildHome();
  Find("main/skins")->SetActive(false);
  const int index = skins->m_index;
  // Six seconds is longer than one turn, so a timer still running while hidden would show.
  Seconds(6);
  EXPECT_EQ(skins->m_index, index);
  Find("main/skins")->SetActive(true);
  bool turned = false;
  // Stops at the first change, so a later turn cannot bring back the old index and hide it.
  for (int f = 0; f < 6 * 60 && !turned; ++f) {
    Frames(1);
    turned = skins->m_index != index;
  }
  EXPECT_TRUE(turned);
}

TEST_F(SkinPanelTest, TryingACoinSkinPutsItOnWithoutOwningItAndStopsTheTurning) {
  // The reward comes at once, with no SDK to answer. The flag is static, so the end of the test
  // puts it back for the tests that follow.
  AdsManager::s_grantDirectly = true;
  rh::GameObject::Create("ads")->AddComponent<AdsManager>();
  BuildHome();
  MainController::TrySkinUI(20);
  ASSERT_EQ(Shown(), "coin try");
  Find("main/skins/coin")->GetComponent<TrySkinCoin>()->OnclickTry();
  EXPECT_EQ(MainModel::currentSkin, 20);
  // The trial changes the current skin alone; the unlocked list must not gain 20.
  EXPECT_EQ(std::count(MainModel::unlockSkins.begin(), MainModel::unlockSkins.end(), 20), 0);
  EXPECT_EQ(Shown(), "coin") << "on, so no button";
  EXPECT_FALSE(ChangeSkinUI::ischangeSkin);
  EXPECT_EQ(analytics->lines.back(), R"({"event":"WATCH_AD_MENU_TRY_SKIN_20"})");
  const int index = skins->m_index;
  Seconds(6);
  EXPECT_EQ(skins->m_index, index);
  AdsManager::s_grantDirectly = rh::kDevShortcuts;
}

TEST_F(SkinPanelTest, SelectingAPremiumSkinMakesItCurrentAndRebuildsTheCarousel) {
  hub.WatchMainController();
  BuildHome();
  MainController::TrySkinUI(11);
  // Drops the preview's own event, so the first entry in the log below comes from the selection.
  hub.Take();
  Find("main/skins/premium")->GetComponent<TrySkinPremium>()->OnclickSelect();
  const std::vector<std::string> log = hub.Take();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "changeSkinEvent(1,11)");
  EXPECT_EQ(MainModel::currentSkin, 11);
  EXPECT_EQ(Shown(), "premium") << "the panel follows the selection";
  // The index is looked up anew, because the rebuild moves both the entries and the position.
  EXPECT_EQ(skins->m_skins[static_cast<size_t>(skins->m_index)].skin(), 11) << "rebuilt around the new skin";
}

TEST_F(SkinPanelTest, ThePanelFollowsAPurchaseOfItsSkin) {
  MainModel::totalCoin = 300;
  BuildHome();
  MainController::TrySkinUI(20);
  ASSERT_EQ(Shown(), "coin try");
  EXPECT_TRUE(Active("main/skins/coin/price")) << "a skin for sale shows its price";
  Find("main/skins/coin")->GetComponent<TrySkinCoin>()->OnClickBuy();
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_EQ(Shown(), "coin select");
  EXPECT_FALSE(Active("main/skins/coin/price")) << "a skin bought has no price any more";
}

}  // namespace
}  // namespace hometest
