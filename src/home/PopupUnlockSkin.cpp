/*
 * Offers the one rescue skin that MainModel names when Start runs, and closes on either button.
 * m_skinId links the steps: below 0 there is nothing to offer, and the free button then only
 * clicks.
 */
#include "home/PopupUnlockSkin.h"

#include <string>

#include "core/GameConstant.h"
#include "core/GameExtension.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"

RH_REGISTER_COMPONENT(PopupUnlockSkin, RH_FIELD_REQUIRED(m_skin));
RH_UI_METHOD(PopupUnlockSkin, GetFreeOnclick);
RH_UI_METHOD(PopupUnlockSkin, BackOnclick);

// Start: the first showing, once the ball's skeleton exists.
void PopupUnlockSkin::Start() {
  m_skinId = MainModel::GetUnlockRescueSkin();
  if (m_skinId < 0) return;
  // The skeleton's skins go by name, which here is the number as text: skin 12 is "12".
  if (m_skin->valid()) GameExtension::SetSkin(m_skin.get(), std::to_string(m_skinId));
}

void PopupUnlockSkin::GetFreeOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  if (m_skinId < 0) return;
  // No callback is passed, as the popup closes below without waiting for a result. Tracking and
  // closing also happen when there is no AdsManager.
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_GET_SKIN, m_skinId, nullptr);
  TrackingManager::WatchAdsUnlockSkin(m_skinId);
  MainController::ClosePopup(PopupType::UnlockSkin);
}

void PopupUnlockSkin::BackOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::ClosePopup(PopupType::UnlockSkin);
}
