// The new-skin popup from its shipped template: which rescue skin it offers, the advert, and
// the offer going at once.
#include "home/PopupTestSupport.h"
#include "home/PopupUnlockSkin.h"

namespace popuptest {
namespace {

class PopupUnlockSkinTest : public PopupTest {
 protected:
  // The level is saved before the popup is shown, because the offer is settled at the first
  // showing.
  void OpenUnlock(int savedMapLevel) {
    MainModel::SaveMapLevel(savedMapLevel);
    root = Show("popup-unlock-skin");
    popup = root->GetComponent<PopupUnlockSkin>();
    Events();
    TakeSounds();
  }
  rh::GameObject* root = nullptr;
  PopupUnlockSkin* popup = nullptr;
};

// The skin earned by the level just completed (level 4 earns 27, level 12 earns 28).
TEST_F(PopupUnlockSkinTest, TheOfferIsTheSkinOfTheLevelJustCompleted) {
  // The level must match exactly: 4 finds skin 27, while 5 finds nothing although level 4 has been
  // passed.
  const std::pair<int, int> cases[] = {{4, 27}, {12, 28}, {5, -1}, {3, -1}, {0, -1}};
  for (auto [saved, skin] : cases) {
    OpenUnlock(saved);
    EXPECT_EQ(popup->m_skinId, skin) << "after map level " << saved;
    // Each case needs a new object, since an existing popup keeps its first offer.
    rh::Destroy(root);
    Frames(1);
  }
}

TEST_F(PopupUnlockSkinTest, TheAdvertIsAskedForAndThePopupClosesAtOnce) {
  OpenUnlock(4);
  ASSERT_TRUE(Click(root, "panel/button-get-free"));
  // Read before the SDK reports anything, so the closing cannot depend on the advert. The skin is
  // added later, by Watched.
  EXPECT_EQ(Events(), (std::vector<std::string>{"closePopupEvent(4)"})) << "without waiting for the advert";
  EXPECT_EQ(analytics->lines.back(), R"({"event":"WATCH_AD_UNLOCK_SKIN","params":{"skin":27}})");
  sdk->Watched();
  EXPECT_EQ(MainModel::unlockSkins, (std::vector<int>{1, 27}));
}

TEST_F(PopupUnlockSkinTest, WithNothingToOfferTheButtonOnlyClicks) {
  // No rescue skin belongs to level 6, yet the button stays tappable.
  OpenUnlock(6);
  ASSERT_TRUE(Click(root, "panel/button-get-free"));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"click"}));
  EXPECT_EQ(Events(), std::vector<std::string>{});
  EXPECT_EQ(sdk->Count("show"), 0);
}

TEST_F(PopupUnlockSkinTest, TheOfferIsDecidedWhenFirstShown) {
  OpenUnlock(4);
  // Level 12 would offer 28, so 27 shows that hiding and showing again does not choose anew.
  MainModel::SaveMapLevel(12);
  root->SetActive(false);
  root->SetActive(true);
  Frames(1);
  EXPECT_EQ(popup->m_skinId, 27);
  ASSERT_TRUE(Click(root, "panel/button-back"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"closePopupEvent(4)"}));
}

}  // namespace
}  // namespace popuptest
