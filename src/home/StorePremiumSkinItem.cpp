/*
 * Sets up a premium skin's row, where the check mark and the select button are opposites. Init
 * runs for the first showing and again, through the SkinChoice base, when this skin is put on or
 * taken off.
 */
#include "home/StorePremiumSkinItem.h"

#include "core/GameConstant.h"
#include "home/StoreRowParts.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(StorePremiumSkinItem, RH_FIELD(m_preview), RH_FIELD(m_check), RH_FIELD(m_buttonSelect),
                      RH_FIELD(m_buttonTry), RH_FIELD(m_buttnAds), RH_FIELD(m_textAds));
RH_UI_METHOD(StorePremiumSkinItem, OnclickSelect);
RH_UI_METHOD(StorePremiumSkinItem, OnclickTry);
RH_UI_METHOD(StorePremiumSkinItem, OnclickAds);

void StorePremiumSkinItem::Init(const PremiumSkinConfig& config, bool /*owned: always*/, bool selected) {
  Keep(config);
  StoreRowParts::Show(m_check, selected);
  StoreRowParts::Show(m_buttonSelect, !selected);
  // Nothing to try out on a skin the player already owns, so this is off in both states.
  StoreRowParts::Show(m_buttonTry, false);
  StoreRowParts::Show(m_buttnAds, true);
  StoreRowParts::SetText(m_textAds, StoreRowParts::CoinAdsLabel());
  StoreRowParts::Preview(m_preview, config.skin);
}

void StorePremiumSkinItem::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestTry(m_config.skin);
}

