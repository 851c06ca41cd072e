/*
 * Sets up a rescue skin's row, where having got past the skin's level counts before owned and
 * selected. Until then the row offers only the level text and try. Both branches set the same five
 * parts, because Init also runs on a row that still shows its earlier state.
 */
#include "home/StoreRescueSkinItem.h"

#include "core/GameConstant.h"
#include "core/MainModel.h"
#include "home/StoreRowParts.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(StoreRescueSkinItem, RH_FIELD(m_preview), RH_FIELD(m_check), RH_FIELD(m_buttonSelect),
                      RH_FIELD(m_buttonGetFree), RH_FIELD(m_buttonTry), RH_FIELD(m_buttnAds), RH_FIELD(m_textAds),
                      RH_FIELD(m_textUnlock));
RH_UI_METHOD(StoreRescueSkinItem, OnclickSelect);
RH_UI_METHOD(StoreRescueSkinItem, OnClickGetFree);
RH_UI_METHOD(StoreRescueSkinItem, OnclickTry);
RH_UI_METHOD(StoreRescueSkinItem, OnclickAds);

// The comparison is strict: for a skin at level 10, a map level of 10 gives false and 11 gives
// true.
bool StoreRescueSkinItem::Reached(const RescueSkinConfig& config) { return config.level < MainModel::GetMapLevel(); }

void StoreRescueSkinItem::Init(const RescueSkinConfig& config, bool owned, bool selected, bool reached) {
  Keep(config);
  // Show takes a GameObject reference, so the text's owner is wrapped in one; an unset text passes
  // null instead of being dereferenced.
  StoreRowParts::Show(m_textUnlock ? rh::Ref<rh::GameObject>(m_textUnlock->gameObject()) : nullptr, !reached);
  if (reached) {
    StoreRowParts::Show(m_check, selected);
    StoreRowParts::Show(m_buttonGetFree, !owned);
    StoreRowParts::Show(m_buttonTry, !owned);
    StoreRowParts::Show(m_buttonSelect, owned && !selected);
    StoreRowParts::Show(m_buttnAds, owned);
  } else {
    StoreRowParts::SetText(m_textUnlock, "UNLOCK AT LEVEL " + std::to_string(config.level));
    StoreRowParts::Show(m_check, false);
    StoreRowParts::Show(m_buttonSelect, false);
    StoreRowParts::Show(m_buttonGetFree, false);
    StoreRowParts::Show(m_buttnAds, false);
    StoreRowParts::Show(m_buttonTry, true);
  }
  StoreRowParts::SetText(m_textAds, StoreRowParts::CoinAdsLabel());
  StoreRowParts::Preview(m_preview, config.skin);
}

void StoreRescueSkinItem::OnClickGetFree() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestGetFree(m_config.skin);
}

void StoreRescueSkinItem::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestTry(m_config.skin);
}

