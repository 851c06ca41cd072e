/*
 * Fills the panel of a coin skin and answers its taps. Init has to run first, because the try and
 * buy taps read skin and price from the kept config. Neither tap changes the panel itself: one
 * passes the skin on to the shared advert request, the other passes price and skin to
 * MainController.
 */
#include "home/TrySkinCoin.h"

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "home/TrySkinButtons.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(TrySkinCoin, RH_FIELD(m_buttonSelect), RH_FIELD(m_buttonTry), RH_FIELD_REQUIRED(m_textPrice));
RH_UI_METHOD(TrySkinCoin, OnclickSelect);
RH_UI_METHOD(TrySkinCoin, OnclickTry);
RH_UI_METHOD(TrySkinCoin, OnclickAds);
RH_UI_METHOD(TrySkinCoin, OnClickBuy);

void TrySkinCoin::Init(const CoinSkinConfig& config, bool owned, bool selected) {
  Keep(config);
  TrySkinButtons::Show(m_buttonSelect, m_buttonTry, owned, selected);
  rh::Text* price = m_textPrice.get();
  price->text = GameUtils::CoinToString(config.price);
  // A skin already bought has no price to show: its tag (the frame around the text) goes too.
  rh::GameObject* tag = price->gameObject();
  // When the text sits directly on the panel, the tag stays the text itself; taking the parent
  // would hide the whole panel.
  if (rh::GameObject* frame = tag->parentObject(); frame && frame != gameObject()) tag = frame;
  tag->SetActive(!owned);
}

void TrySkinCoin::OnclickTry() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  TrySkinButtons::RequestTry(this, m_config.skin);
}

void TrySkinCoin::OnClickBuy() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::BuyCoinSkin(m_config.price, m_config.skin);
}
