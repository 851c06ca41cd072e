/*
 * Sets up a coin skin's row from whether it is owned and selected. The buttons do not alter the
 * row themselves: the SkinChoice base hears of a change and calls Init again, so Init sets each
 * part for both outcomes.
 */
#include "home/StoreCoinSkinItem.h"

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/StoreRowParts.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(StoreCoinSkinItem, RH_FIELD(m_preview), RH_FIELD(m_check), RH_FIELD(m_buttonSelect),
                      RH_FIELD(m_buttonBuy), RH_FIELD(m_buttonTry), RH_FIELD(m_buttnAds), RH_FIELD(m_textPrice),
                      RH_FIELD(m_textAds));
RH_UI_METHOD(StoreCoinSkinItem, OnclickSelect);
RH_UI_METHOD(StoreCoinSkinItem, OnClickBuy);
RH_UI_METHOD(StoreCoinSkinItem, OnclickTry);
RH_UI_METHOD(StoreCoinSkinItem, OnclickAds);

void StoreCoinSkinItem::Init(const CoinSkinConfig& config, bool owned, bool selected) {
  // From here on events for this skin refresh the row, and the button handlers read price and
  // number from the kept entry.
  Keep(config);
  StoreRowParts::Show(m_check, selected);
  StoreRowParts::Show(m_buttonSelect, owned && !selected);
  if (rh::Button* buy = m_buttonBuy.get()) {
    buy->gameObject()->SetActive(!owned);
    // A total equal to the price is enough: at a price of 500, 500 coins enable the button and 499
    // do not.
    buy->interactable = MainModel::totalCoin >= config.price;
  }
  StoreRowParts::Show(m_buttonTry, !owned);
  StoreRowParts::Show(m_buttnAds, owned);
  StoreRowParts::SetText(m_textPrice, GameUtils::CoinToString(config.price));
  StoreRowParts::SetText(m_textAds, StoreRowParts::CoinAdsLabel());
  StoreRowParts::Preview(m_preview, config.skin);
}

void StoreCoinSkinItem::OnClickBuy() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::BuyCoinSkin(m_config.price, m_config.skin);
}

void StoreCoinSkinItem::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StoreRowParts::RequestTry(m_config.skin);
}

