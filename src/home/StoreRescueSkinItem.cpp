#include "home/StoreRescueSkinItem.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/SkinOwnership.h"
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

void StoreRescueSkinItem::Awake() {
  MainController::updateStoreSkinEvent.Attach(this, &StoreRescueSkinItem::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Attach(this, &StoreRescueSkinItem::OnChangeSkin);
}

void StoreRescueSkinItem::OnDestroy() {
  MainController::updateStoreSkinEvent.Detach(this, &StoreRescueSkinItem::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Detach(this, &StoreRescueSkinItem::OnChangeSkin);
}

bool StoreRescueSkinItem::Reached(const RescueSkinConfig& config) { return config.level < MainModel::GetMapLevel(); }

void StoreRescueSkinItem::Init(const RescueSkinConfig& config, bool owned, bool selected, bool reached) {
  m_config = config;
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

void StoreRescueSkinItem::Refresh() {
  Init(m_config, SkinOwnership::IsOwned(SkinKind::Rescue, m_config.skin), SkinOwnership::IsSelected(m_config.skin),
       Reached(m_config));
}

void StoreRescueSkinItem::OnUpdateStoreSkin(int skin) {
  if (skin == m_config.skin) Refresh();
}

void StoreRescueSkinItem::OnChangeSkin(int oldSkin, int newSkin) {
  if (oldSkin == m_config.skin || newSkin == m_config.skin) Refresh();
}

void StoreRescueSkinItem::OnclickSelect() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::SelectSkin(m_config.skin);
}

void StoreRescueSkinItem::OnClickGetFree() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestGetFree(m_config.skin);
}

void StoreRescueSkinItem::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestTry(m_config.skin);
}

void StoreRescueSkinItem::OnclickAds() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestCoins();
}
