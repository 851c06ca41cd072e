#include "home/TrySkinPremium.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "home/SkinOwnership.h"
#include "home/TrySkinButtons.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(TrySkinPremium, RH_FIELD(m_buttonSelect), RH_FIELD(m_buttonTry));
RH_UI_METHOD(TrySkinPremium, OnclickSelect);
RH_UI_METHOD(TrySkinPremium, OnclickTry);
RH_UI_METHOD(TrySkinPremium, OnclickAds);

void TrySkinPremium::Awake() {
  MainController::updateStoreSkinEvent.Attach(this, &TrySkinPremium::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Attach(this, &TrySkinPremium::OnChangeSkin);
}

void TrySkinPremium::OnDestroy() {
  MainController::updateStoreSkinEvent.Detach(this, &TrySkinPremium::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Detach(this, &TrySkinPremium::OnChangeSkin);
}

void TrySkinPremium::Init(const PremiumSkinConfig& config, bool owned, bool selected) {
  m_config = config;
  initialised_ = true;
  TrySkinButtons::Show(m_buttonSelect, m_buttonTry, owned, selected);
}

void TrySkinPremium::Refresh() {
  Init(m_config, SkinOwnership::IsOwned(SkinKind::Premium, m_config.skin), SkinOwnership::IsSelected(m_config.skin));
}

void TrySkinPremium::OnUpdateStoreSkin(int skin) {
  if (initialised_ && skin == m_config.skin) Refresh();
}

void TrySkinPremium::OnChangeSkin(int oldSkin, int newSkin) {
  if (initialised_ && (oldSkin == m_config.skin || newSkin == m_config.skin)) Refresh();
}

void TrySkinPremium::OnclickSelect() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::SelectSkin(m_config.skin);
}

void TrySkinPremium::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestTry(this, m_config.skin);
}

void TrySkinPremium::OnclickAds() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestCoins();
}
