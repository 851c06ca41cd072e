#include "home/StorePremiumSkinItem.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "home/SkinOwnership.h"
#include "home/StoreRowParts.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(StorePremiumSkinItem, RH_FIELD(m_preview), RH_FIELD(m_check), RH_FIELD(m_buttonSelect),
                      RH_FIELD(m_buttonTry), RH_FIELD(m_buttnAds), RH_FIELD(m_textAds));
RH_UI_METHOD(StorePremiumSkinItem, OnclickSelect);
RH_UI_METHOD(StorePremiumSkinItem, OnclickTry);
RH_UI_METHOD(StorePremiumSkinItem, OnclickAds);

void StorePremiumSkinItem::Awake() {
  MainController::updateStoreSkinEvent.Attach(this, &StorePremiumSkinItem::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Attach(this, &StorePremiumSkinItem::OnChangeSkin);
}

void StorePremiumSkinItem::OnDestroy() {
  MainController::updateStoreSkinEvent.Detach(this, &StorePremiumSkinItem::OnUpdateStoreSkin);
  MainController::changeSkinEvent.Detach(this, &StorePremiumSkinItem::OnChangeSkin);
}

void StorePremiumSkinItem::Init(const PremiumSkinConfig& config, bool /*owned: always*/, bool selected) {
  m_config = config;
  StoreRowParts::Show(m_check, selected);
  StoreRowParts::Show(m_buttonSelect, !selected);
  StoreRowParts::Show(m_buttonTry, false);
  StoreRowParts::Show(m_buttnAds, true);
  StoreRowParts::SetText(m_textAds, StoreRowParts::CoinAdsLabel());
  StoreRowParts::Preview(m_preview, config.skin);
}

void StorePremiumSkinItem::Refresh() {
  Init(m_config, SkinOwnership::IsOwned(SkinKind::Premium, m_config.skin), SkinOwnership::IsSelected(m_config.skin));
}

void StorePremiumSkinItem::OnUpdateStoreSkin(int skin) {
  if (skin == m_config.skin) Refresh();
}

void StorePremiumSkinItem::OnChangeSkin(int oldSkin, int newSkin) {
  if (oldSkin == m_config.skin || newSkin == m_config.skin) Refresh();
}

void StorePremiumSkinItem::OnclickSelect() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::SelectSkin(m_config.skin);
}

void StorePremiumSkinItem::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestTry(m_config.skin);
}

void StorePremiumSkinItem::OnclickAds() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestCoins();
}
