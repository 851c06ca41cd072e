// The special offer from its shipped template: the drawn amounts, the heart for coins and the
// two adverts, each once per opening.
#include <set>

#include "home/PopupShopSpecial.h"
#include "home/PopupTestSupport.h"

namespace popuptest {
namespace {

// Opens the offer with a chosen number of coins, buys through its three buttons and checks totals,
// button states and analytics. OpenShop comes first in the tests that use the popup, since it
// fills root and shop; Offer then replaces the drawn amounts so that the sums are known. The heart
// is paid at once from the coins, while the bundle and the skin arrive only when the advert has
// been watched.
class PopupShopSpecialTest : public PopupTest {
 protected:
  void OpenShop(int coins) {
    MainModel::totalCoin = coins;
    root = Show("popup-shop-special");
    shop = root->GetComponent<PopupShopSpecial>();
    Events();
  }
  // Fixes the drawn heart price and bundle, as if drawn so.
  void Offer(int heartPrice, int coin) {
    shop->m_heartPrice = heartPrice;
    shop->m_coin = coin;
    // Adds no coins, but the coin event makes the popup compare the total with the new price and
    // set the heart button accordingly.
    MainController::UpdateCoin(0);
    Events();
  }
  rh::GameObject* root = nullptr;
  PopupShopSpecial* shop = nullptr;
};

TEST_F(PopupShopSpecialTest, TheOffersAreWholeHundredsInTheirRanges) {
  std::set<int> coins, prices;
  // There are 15 possible bundles and 10 possible prices, so 3000 draws leave practically no
  // chance of missing one. Comparing whole sets finds both a value out of range and an end of the
  // range that is never drawn.
  for (int i = 0; i < 3000; ++i) {
    coins.insert(PopupShopSpecial::DrawCoin());
    prices.insert(PopupShopSpecial::DrawHeartPrice());
  }
  std::set<int> wantCoins, wantPrices;
  for (int v = 500; v <= 1900; v += 100) wantCoins.insert(v);
  for (int v = 1000; v <= 1900; v += 100) wantPrices.insert(v);
  EXPECT_EQ(coins, wantCoins);
  EXPECT_EQ(prices, wantPrices);
}

TEST_F(PopupShopSpecialTest, OpeningShowsTheOffersAndTheCoins) {
  OpenShop(12345);
  // The total is written with a thousands separator, the price below without one.
  EXPECT_EQ(TextOf(root, "panel/coins/text-coin"), "12,345");
  EXPECT_EQ(TextOf(root, "panel/button-item2/text-item2"), "+" + std::to_string(shop->m_coin));
  EXPECT_EQ(TextOf(root, "panel/button-item3/text-price"), std::to_string(shop->m_heartPrice));
  EXPECT_TRUE(shop->m_skin == 10 || shop->m_skin == 11 || shop->m_skin == 12) << shop->m_skin;
  EXPECT_EQ(analytics->lines.back(), R"({"event":"SPECIAL_SHOP_OPEN"})");
}

TEST_F(PopupShopSpecialTest, AHeartForCoinsAsLongAsTheyLast) {
  OpenShop(1900);
  // 1900 coins pay for one heart at 1000 and leave 900, too few for a second.
  Offer(1000, 500);
  EXPECT_TRUE(Interactable(root, "panel/button-item3"));
  ASSERT_TRUE(Click(root, "panel/button-item3"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"updateCoinEvent(900)", "updateHeartEvent(1,null)"}));
  EXPECT_EQ(MainModel::totalCoin, 900);
  EXPECT_EQ(MainModel::totalHeart, 1);
  EXPECT_FALSE(Interactable(root, "panel/button-item3"));
  EXPECT_EQ(TextOf(root, "panel/coins/text-coin"), "900");
  EXPECT_EQ(analytics->lines.back(), R"({"event":"SPECIAL_SHOP_BUY_LIVE"})");
  // Called past the disabled button, to show that the method checks the coins itself and does not
  // rely on the button.
  shop->Item3Onclick();  // short of coins now
  EXPECT_EQ(MainModel::totalCoin, 900);
  EXPECT_EQ(MainModel::totalHeart, 1);
}

TEST_F(PopupShopSpecialTest, TheCoinBundleCanMakeTheHeartAffordable) {
  OpenShop(1200);
  // 1200 coins are 100 short of the price; with the bundle's 500 they become 1700, enough for the
  // heart.
  Offer(1300, 500);
  EXPECT_FALSE(Interactable(root, "panel/button-item3"));
  ASSERT_TRUE(Click(root, "panel/button-item2"));
  EXPECT_TRUE(Interactable(root, "panel/button-item2")) << "still on until the advert pays";
  sdk->Watched();
  EXPECT_EQ(MainModel::totalCoin, 1700);
  EXPECT_TRUE(Interactable(root, "panel/button-item3"));
  EXPECT_FALSE(Interactable(root, "panel/button-item2")) << "once per opening";
  EXPECT_EQ(analytics->lines.back(), R"({"event":"SPECIAL_SHOP_BUY_COIN"})") << "after the reward";
}

TEST_F(PopupShopSpecialTest, TheSkinForAnAdvertOncePerOpening) {
  OpenShop(0);
  const int skin = shop->m_skin;
  ASSERT_TRUE(Click(root, "panel/button-item1"));
  sdk->Opened();
  // An advert closed without its reward gives no skin and does not use up the offer.
  sdk->Closed();  // left early
  EXPECT_TRUE(Interactable(root, "panel/button-item1"));
  EXPECT_EQ(MainModel::unlockSkins, (std::vector<int>{1}));
  ASSERT_TRUE(Click(root, "panel/button-item1"));
  sdk->Watched();
  EXPECT_EQ(MainModel::unlockSkins, (std::vector<int>{1, skin}));
  EXPECT_FALSE(Interactable(root, "panel/button-item1"));
  EXPECT_EQ(analytics->lines.back(), R"({"event":"SPECIAL_SHOP_BUY_SKIN"})");
  root->SetActive(false);
  // Activating the root again counts as a new opening and turns the used button back on.
  root->SetActive(true);
  EXPECT_TRUE(Interactable(root, "panel/button-item1")) << "a new opening, a new offer";
  ASSERT_TRUE(Click(root, "panel/button-back"));
  // Only the last event is compared, because the purchase and the reopening come before it in the
  // log.
  EXPECT_EQ(Events().back(), "closePopupEvent(6)");
}

}  // namespace
}  // namespace popuptest
