/*
 * Fills the premium skin panel and passes its try button on to the shared advert request. The
 * click handler reads the skin that Init kept, so Init comes first.
 */
#include "home/TrySkinPremium.h"

#include "core/GameConstant.h"
#include "home/TrySkinButtons.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(TrySkinPremium, RH_FIELD(m_buttonSelect), RH_FIELD(m_buttonTry));
// OnclickSelect and OnclickAds are inherited from SkinChoice.
RH_UI_METHOD(TrySkinPremium, OnclickSelect);
RH_UI_METHOD(TrySkinPremium, OnclickTry);
RH_UI_METHOD(TrySkinPremium, OnclickAds);

void TrySkinPremium::Init(const PremiumSkinConfig& config, bool owned, bool selected) {
  Keep(config);
  TrySkinButtons::Show(m_buttonSelect, m_buttonTry, owned, selected);
}

void TrySkinPremium::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestTry(this, m_config.skin);
}

