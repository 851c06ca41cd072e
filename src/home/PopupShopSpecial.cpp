/*
 * Draws a skin, a coin amount and a heart price each time the popup is enabled, and keeps them in
 * members that the click handlers read later. The two advert items pass their drawn value to
 * AdsManager and lock their own button from the callback, while the heart is paid for directly
 * through MainController. Coin changes arrive through a subscription held from OnEnable to
 * OnDisable and decide whether the heart button can be pressed.
 */
#include "home/PopupShopSpecial.h"

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/HomeRandom.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

RH_REGISTER_COMPONENT(PopupShopSpecial, RH_FIELD_REQUIRED(m_textTotalCoin), RH_FIELD_REQUIRED(m_iconItem1),
                      RH_FIELD_REQUIRED(m_buttonItem1), RH_FIELD_REQUIRED(m_textItem2), RH_FIELD_REQUIRED(m_buttonItem2),
                      RH_FIELD_REQUIRED(m_priceItem3), RH_FIELD_REQUIRED(m_buttonItem3));
RH_UI_METHOD(PopupShopSpecial, Item1Onclick);
RH_UI_METHOD(PopupShopSpecial, Item2Onclick);
RH_UI_METHOD(PopupShopSpecial, Item3Onclick);
RH_UI_METHOD(PopupShopSpecial, BackOnclick);

namespace {
void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK); }

void Interactable(const rh::Ref<rh::Button>& b, bool on) { b->interactable = on; }
}  // namespace

// Integer division drops the remainder, so a drawn 1234 becomes 1200. The top value of 1900 relies
// on Range leaving out its upper bound.
int PopupShopSpecial::DrawCoin() { return HomeRandom::Range(500, 2000) / 100 * 100; }

int PopupShopSpecial::DrawHeartPrice() { return HomeRandom::Range(1000, 2000) / 100 * 100; }

void PopupShopSpecial::OnEnable() {
  m_skin = MainModel::GetRandomSkin();
  m_coin = DrawCoin();
  m_heartPrice = DrawHeartPrice();
  if (GameAssetManager* assets = GameAssetManager::api.get()) assets->GetAvatar(m_skin, m_iconItem1.get(), true);
  m_textItem2->text = "+" + std::to_string(m_coin);
  m_priceItem3->text = std::to_string(m_heartPrice);
  Interactable(m_buttonItem1, true);  // each opening offers both adverts again
  Interactable(m_buttonItem2, true);
  // Has to follow the price draw: it compares the coin total with m_heartPrice, which would
  // otherwise still be the previous opening's price.
  RefreshCoins();
  subs_.Add(MainController::updateCoinEvent, this, &PopupShopSpecial::OnUpdateCoin);
  TrackingManager::SpecialShopOpen();
}

void PopupShopSpecial::OnDisable() { subs_.Clear(); }

void PopupShopSpecial::OnUpdateCoin(int) { RefreshCoins(); }

void PopupShopSpecial::RefreshCoins() {
  m_textTotalCoin->text = GameUtils::CoinToString(MainModel::totalCoin);
  Interactable(m_buttonItem3, MainModel::totalCoin >= m_heartPrice);
}

void PopupShopSpecial::Item1Onclick() {
  Click();
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  rh::Ref<PopupShopSpecial> self(this);
  // The callback may run when this component no longer exists, so it captures a Ref and touches
  // the button only if that still resolves. The tracking call needs no popup and is made either
  // way.
  ads->ShowVideoReward(GameConstant::ADS_SPECIAL_SHOP_BUY_SKIN, m_skin, this, [self] {
    if (PopupShopSpecial* me = self.get()) Interactable(me->m_buttonItem1, false);
    TrackingManager::SpecialShopBuySkin();
  });
}

void PopupShopSpecial::Item2Onclick() {
  Click();
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  rh::Ref<PopupShopSpecial> self(this);
  ads->ShowVideoReward(GameConstant::ADS_SPECIAL_SHOP_BUY_COIN, m_coin, this, [self] {
    if (PopupShopSpecial* me = self.get()) Interactable(me->m_buttonItem2, false);
    TrackingManager::SpecialShopBuyCoin();
  });
}

void PopupShopSpecial::Item3Onclick() {
  Click();
  // Tests the total again at the moment of buying, so the price is not taken from too few coins.
  // With 2500 coins and a price of 1200, two hearts can be bought; the remaining 100 then turn the
  // button off in RefreshCoins.
  if (MainModel::totalCoin < m_heartPrice) return;
  MainController::UpdateCoin(-m_heartPrice);
  MainController::UpdateHeart(1, std::nullopt);
  RefreshCoins();
  TrackingManager::SpecialShopBuyLive();
}

void PopupShopSpecial::BackOnclick() {
  Click();
  MainController::ClosePopup(PopupType::Shop);
}
