// The treasure chests from their shipped template: keys open chests of the player's choice,
// the prizes and their pictures, the skin chest, keys for an advert, and the ways out.
#include <map>
#include <set>

#include "home/HomeRandom.h"
#include "home/PopupTestSupport.h"
#include "home/PopupTreasure.h"
#include "home/TreasureGifts.h"
#include "platform/ui/UIImage.h"

namespace popuptest {
namespace {

class PopupTreasureTest : public PopupTest {
 protected:
  // The keys are set before the popup is shown, so it opens with them. The last two calls drop the
  // events and sounds of the opening, so a test sees what its own taps cause.
  void OpenTreasure(int keys) {
    MainModel::keyQuantity = keys;
    root = Show("popup-treasure");
    treasure = root->GetComponent<PopupTreasure>();
    Frames(2);
    Events();
    TakeSounds();
  }
  // Chests are numbered from 1 to 4, whereas the key pictures below count from 0 to 2.
  static std::string Chest(int i) { return "panel/chests/chest-" + std::to_string(i); }
  // Taps a chest and lets it finish opening.
  bool OpenChest(int i) {
    // The two seconds pass whether or not the tap landed, so the caller must check the returned
    // value.
    const bool tapped = Click(root, Chest(i));
    Seconds(2);
    return tapped;
  }
  // One letter for each of the three key pictures, left to right: two keys left reads "KK_". The
  // path must exist, since the result of Find is used unchecked.
  std::string KeySprites() const {
    std::string out;
    for (int i = 0; i < 3; ++i)
      out += Find(root, "panel/keys/key-" + std::to_string(i))->GetComponent<rh::UIImage>()->sprite.name() == "popups/key-full"
                 ? "K"
                 : "_";
    return out;
  }
  rh::GameObject* root = nullptr;
  PopupTreasure* treasure = nullptr;
};

TEST_F(PopupTreasureTest, EveryOpeningHidesOneSkinAmongHeartsAndCoins) {
  // With one chest, the single gift has to be the skin.
  for (int chests : {1, 2, 4, 7}) {
    const std::vector<int> gifts = TreasureGifts::Build(chests);
    ASSERT_EQ(gifts.size(), static_cast<size_t>(chests));
    EXPECT_EQ(std::count(gifts.begin(), gifts.end(), TreasureGifts::Skin), 1) << chests;
    for (int g : gifts) EXPECT_TRUE(g == TreasureGifts::Skin || g == TreasureGifts::Hearts || g == TreasureGifts::Coins);
  }
  // Over many openings both other kinds turn up, about evenly.
  std::map<int, int> seen;
  // 400 openings of four chests give 1600 gifts. One in each is the skin, which leaves 1200, or
  // 600 for each other kind if the draw is even. The margin of 90 is about five standard
  // deviations, so chance alone hardly breaks it.
  for (int i = 0; i < 400; ++i)
    for (int g : TreasureGifts::Build(4)) ++seen[g];
  EXPECT_EQ(seen[TreasureGifts::Skin], 400);
  EXPECT_NEAR(seen[TreasureGifts::Hearts], 600, 90);
  EXPECT_NEAR(seen[TreasureGifts::Coins], 600, 90);
}

TEST_F(PopupTreasureTest, PrizeAmountsStayInTheirRanges) {
  std::map<int, int> coins, hearts;
  for (int i = 0; i < 8000; ++i) {
    ++coins[TreasureGifts::DrawCoins()];
    ++hearts[TreasureGifts::DrawHearts()];
  }
  // The sizes are checked before the lookups below, because operator[] on a map would insert an
  // amount that was never drawn.
  EXPECT_EQ(coins.size(), 5u);
  // The bounds fit 401 equally likely values, 100 of them for each of the four lower amounts and
  // one for 500. Over 8000 draws that is about 1995 for each lower amount and about 20 for 500,
  // well under the limit of 60.
  for (int v : {100, 200, 300, 400}) EXPECT_NEAR(coins[v], 8000 * 100 / 401, 150) << v;
  EXPECT_GT(coins[500], 0) << "500 is rare, not impossible";
  EXPECT_LT(coins[500], 60);
  EXPECT_EQ(hearts.size(), 3u);
  for (int v : {1, 2, 3}) EXPECT_NEAR(hearts[v], 8000 / 3, 200) << v;
}

TEST_F(PopupTreasureTest, ThreeKeysOpenThreeChestsThenAnAdvertGivesThreeMore) {
  OpenTreasure(3);
  EXPECT_EQ(KeySprites(), "KKK");
  EXPECT_FALSE(Active(root, "panel/button-back")) << "no way out while keys are left";
  EXPECT_FALSE(Active(root, "panel/button-get-key"));
  EXPECT_EQ(analytics->lines.back(), R"({"event":"TREASURE_OPEN"})");
  ASSERT_TRUE(OpenChest(2));
  EXPECT_EQ(MainModel::keyQuantity, 2);
  EXPECT_EQ(KeySprites(), "KK_");
  EXPECT_FALSE(Interactable(root, Chest(2))) << "an open chest is done";
  ASSERT_TRUE(OpenChest(1));
  ASSERT_TRUE(OpenChest(4));
  EXPECT_EQ(MainModel::keyQuantity, 0);
  EXPECT_FALSE(Active(root, "panel/keys"));
  EXPECT_TRUE(Active(root, "panel/button-back"));
  EXPECT_TRUE(Active(root, "panel/button-get-key"));
  // One gift remains for each closed chest: four less the three opened.
  EXPECT_EQ(treasure->m_gifts.size(), 1u);

  // Drops the sounds of the three openings, so the next check hears the tap alone.
  TakeSounds();
  ASSERT_TRUE(Click(root, "panel/chests/chest-3")) << "a tap without keys";
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"click"}));
  EXPECT_TRUE(Interactable(root, Chest(3))) << "and nothing more";

  ASSERT_TRUE(Click(root, "panel/button-get-key"));
  EXPECT_EQ(analytics->lines.back(), R"({"event":"WATCH_AD_TREASURE_KEY"})");
  // The keys arrive on the SDK's word that the advert was watched, not on the tap that asked for
  // it.
  sdk->Watched();
  EXPECT_EQ(MainModel::keyQuantity, 3);
  EXPECT_FALSE(Active(root, "panel/button-get-key"));
  ASSERT_TRUE(OpenChest(3));
  EXPECT_EQ(MainModel::keyQuantity, 2);
  EXPECT_TRUE(Active(root, "panel/button-back")) << "every chest open: the way out stays";
  EXPECT_FALSE(Active(root, "panel/button-get-key")) << "nothing left to open";
  TakeSounds();
  // Called directly, because the button is hidden by now and Click would refuse it.
  treasure->GetKeyOnclick();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{}) << "not even the click";
  ASSERT_TRUE(Click(root, "panel/button-back"));
  EXPECT_EQ(Events().back(), "closePopupEvent(5)");
}

// Six keys less four chests leave two. Keys in hand normally hide the way out, so this is the case
// where the player could be stuck.
TEST_F(PopupTreasureTest, MoreKeysThanChestsStillLeaveAWayOut) {
  OpenTreasure(6);
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(OpenChest(i));
  EXPECT_EQ(MainModel::keyQuantity, 2);
  EXPECT_TRUE(Active(root, "panel/button-back"));
  EXPECT_FALSE(Active(root, "panel/button-get-key"));
}

// Each opened chest shows what it gave: the picture of its kind and the amount granted.
TEST_F(PopupTreasureTest, OpenedChestsShowWhatTheyGranted) {
  int skins = 0, hearts = 0, coins = 0;
  // Seeding before the popup opens makes its draw of gifts depend on the seed, so twelve seeds
  // give varied but repeatable openings.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    HomeRandom::Seed(seed);
    OpenTreasure(4);
    for (int i = 1; i <= 4; ++i) {
      const int coinBefore = MainModel::totalCoin, heartBefore = MainModel::totalHeart;
      const size_t unlockedBefore = MainModel::unlockSkins.size();
      ASSERT_TRUE(OpenChest(i));
      const std::string chest = Chest(i);
      EXPECT_FALSE(Active(root, chest + "/cover")) << "the closed chest goes once it has opened";
      ASSERT_TRUE(Active(root, chest + "/fx"));
      const std::string icon = Find(root, chest + "/fx/icon")->GetComponent<rh::UIImage>()->sprite.name();
      const std::string text = TextOf(root, chest + "/fx/text");
      // The kind of prize is read from what changed in the model, not from the popup. An opening
      // that granted nothing would land in the coin branch with 0 and fail its range check.
      if (MainModel::unlockSkins.size() > unlockedBefore) {
        ++skins;
        EXPECT_EQ(MainModel::unlockSkins.back(), treasure->m_skin);
        EXPECT_EQ(text, "") << "no number on the skin";
      } else if (MainModel::totalHeart > heartBefore) {
        ++hearts;
        const int h = MainModel::totalHeart - heartBefore;
        EXPECT_EQ(text, "+" + std::to_string(h));
        EXPECT_EQ(icon, h == 1 ? "popups/gift-heart" : "popups/gift-hearts") << h;
      } else {
        ++coins;
        const int c = MainModel::totalCoin - coinBefore;
        EXPECT_TRUE(c >= 100 && c <= 500 && c % 100 == 0) << c;
        EXPECT_EQ(text, "+" + std::to_string(c));
        EXPECT_EQ(icon, "popups/gift-coins");
      }
    }
    // Two sounds for each chest, in order, and the skin chest sounds like the others.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"click", "spin-win", "click", "spin-win", "click", "spin-win",
                                                       "click", "spin-win"}));
    rh::Destroy(root);
    Frames(1);
  }
  // The catalogue has three premium skins, and unlocks carry over between these openings. Skins
  // therefore repeat, and each repeat must still lengthen the unlocked list to be counted here.
  EXPECT_EQ(skins, 12) << "one skin per opening";
  EXPECT_GT(hearts, 0);
  EXPECT_GT(coins, 0);
}

TEST_F(PopupTreasureTest, WithEveryPremiumSkinListedTheSkinPrizeIsTheFirst) {
  // 10, 11 and 12 are all the premium skins in the catalogue, so none is left to give and the
  // prize falls back to the first.
  MainModel::unlockSkins = {1, 10, 11, 12};
  OpenTreasure(4);
  EXPECT_EQ(treasure->m_skin, 10);
}

TEST_F(PopupTreasureTest, ReopeningClosesTheChestsAgain) {
  OpenTreasure(1);
  ASSERT_TRUE(OpenChest(1));
  root->SetActive(false);
  // The keys change while the popup is hidden, so the new count can only be picked up on showing
  // it again. Four gifts afterwards, not the three left over, prove a fresh draw.
  MainModel::keyQuantity = 3;
  root->SetActive(true);
  Frames(3);
  EXPECT_TRUE(Active(root, Chest(1) + "/cover"));
  EXPECT_FALSE(Active(root, Chest(1) + "/fx"));
  EXPECT_TRUE(Interactable(root, Chest(1)));
  EXPECT_EQ(treasure->m_gifts.size(), 4u);
  EXPECT_FALSE(Active(root, "panel/button-back"));
}

}  // namespace
}  // namespace popuptest
