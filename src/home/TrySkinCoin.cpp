#include "home/TrySkinCoin.h"

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "home/SkinOwnership.h"
#include "home/TrySkinButtons.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(TrySkinCoin, RH_FIELD(m_buttonSelect), RH_FIELD(m_buttonTry), RH_FIELD(m_textPrice));
RH_UI_METHOD(TrySkinCoin, OnclickSelect);
RH_UI_METHOD(TrySkinCoin, OnclickTry);
RH_UI_METHOD(TrySkinCoin, OnclickAds);
RH_UI_METHOD(TrySkinCoin, OnClickBuy);

void TrySkinCoin::Awake() {
  MainController::updateStoreSkinEvent.Attach(this, &TrySkinCoin::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Attach(this, &TrySkinCoin::OnChangeSkin);
}

void TrySkinCoin::OnDestroy() {
  MainController::updateStoreSkinEvent.Detach(this, &TrySkinCoin::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Detach(this, &TrySkinCoin::OnChangeSkin);
}

void TrySkinCoin::Init(const CoinSkinConfig& config, bool owned, bool selected) {
  m_config = config;
  initialised_ = true;
  TrySkinButtons::Show(m_buttonSelect, m_buttonTry, owned, selected);
  if (rh::Text* price = m_textPrice.get()) price->text = GameUtils::CoinToString(config.price);
}

void TrySkinCoin::Refresh() {
  Init(m_config, SkinOwnership::IsOwned(SkinKind::Coin, m_config.skin), SkinOwnership::IsSelected(m_config.skin));
}

void TrySkinCoin::OnUpdateStoreSkin(int skin) {
  if (initialised_ && skin == m_config.skin) Refresh();
}

void TrySkinCoin::OnChangeSkin(int oldSkin, int newSkin) {
  if (initialised_ && (oldSkin == m_config.skin || newSkin == m_config.skin)) Refresh();
}

void TrySkinCoin::OnclickSelect() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::SelectSkin(m_config.skin);
}

void TrySkinCoin::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestTry(this, m_config.skin);
}

void TrySkinCoin::OnclickAds() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestCoins();
}

void TrySkinCoin::OnClickBuy() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::BuyCoinSkin(m_config.price, m_config.skin);
}
