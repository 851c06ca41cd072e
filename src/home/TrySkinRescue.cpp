#include "home/TrySkinRescue.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "home/SkinOwnership.h"
#include "home/TrySkinButtons.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"

RH_REGISTER_COMPONENT(TrySkinRescue, RH_FIELD(m_buttonSelect), RH_FIELD(m_buttonTry));
RH_UI_METHOD(TrySkinRescue, OnclickSelect);
RH_UI_METHOD(TrySkinRescue, OnclickTry);
RH_UI_METHOD(TrySkinRescue, OnclickAds);
RH_UI_METHOD(TrySkinRescue, OnClickGetFree);

void TrySkinRescue::Awake() {
  MainController::updateStoreSkinEvent.Attach(this, &TrySkinRescue::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Attach(this, &TrySkinRescue::OnChangeSkin);
}

void TrySkinRescue::OnDestroy() {
  MainController::updateStoreSkinEvent.Detach(this, &TrySkinRescue::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Detach(this, &TrySkinRescue::OnChangeSkin);
}

void TrySkinRescue::Init(const RescueSkinConfig& config, bool owned, bool selected) {
  m_config = config;
  initialised_ = true;
  TrySkinButtons::Show(m_buttonSelect, m_buttonTry, owned, selected);
}

void TrySkinRescue::Refresh() {
  Init(m_config, SkinOwnership::IsOwned(SkinKind::Rescue, m_config.skin), SkinOwnership::IsSelected(m_config.skin));
}

void TrySkinRescue::OnUpdateStoreSkin(int skin) {
  if (initialised_ && skin == m_config.skin) Refresh();
}

void TrySkinRescue::OnChangeSkin(int oldSkin, int newSkin) {
  if (initialised_ && (oldSkin == m_config.skin || newSkin == m_config.skin)) Refresh();
}

void TrySkinRescue::OnclickSelect() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::SelectSkin(m_config.skin);
}

void TrySkinRescue::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestTry(this, m_config.skin);
}

void TrySkinRescue::OnclickAds() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestCoins();
}

void TrySkinRescue::OnClickGetFree() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrackingManager::WatchAdsUnlockSkin(m_config.skin);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_GET_SKIN, m_config.skin, nullptr);
}
