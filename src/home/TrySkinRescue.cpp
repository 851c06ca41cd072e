/*
 * Fills the rescue skin panel and answers its buttons. Init keeps the config, whose skin number
 * then goes to one of two adverts: the shared try request or the get-free request of the store
 * rows.
 */
#include "home/TrySkinRescue.h"

#include "core/GameConstant.h"
#include "home/StoreRowParts.h"
#include "home/TrySkinButtons.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(TrySkinRescue, RH_FIELD(m_buttonSelect), RH_FIELD(m_buttonTry));
// OnclickSelect and OnclickAds are inherited from SkinChoice.
RH_UI_METHOD(TrySkinRescue, OnclickSelect);
RH_UI_METHOD(TrySkinRescue, OnclickTry);
RH_UI_METHOD(TrySkinRescue, OnclickAds);
RH_UI_METHOD(TrySkinRescue, OnClickGetFree);

void TrySkinRescue::Init(const RescueSkinConfig& config, bool owned, bool selected) {
  Keep(config);
  TrySkinButtons::Show(m_buttonSelect, m_buttonTry, owned, selected);
}

void TrySkinRescue::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestTry(this, m_config.skin);
}

void TrySkinRescue::OnClickGetFree() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestGetFree(m_config.skin);
}
