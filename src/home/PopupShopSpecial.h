#pragma once
// The special offer after some levels: a premium skin for an advert, a random coin bundle
// (500 … 1900) for an advert, and one heart for a random price (1000 … 1900 coins). The two
// adverts can be taken once per opening; the heart as long as the coins last.
#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

class PopupShopSpecial : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupShopSpecial)

  rh::Ref<rh::Text> m_textTotalCoin;
  rh::Ref<rh::UIImage> m_iconItem1;
  rh::Ref<rh::Button> m_buttonItem1;
  rh::Ref<rh::Text> m_textItem2;
  rh::Ref<rh::Button> m_buttonItem2;
  rh::Ref<rh::Text> m_priceItem3;
  rh::Ref<rh::Button> m_buttonItem3;

  int m_skin = 0;
  int m_coin = 0;        // a hundred-multiple, 500 … 1900
  int m_heartPrice = 0;  // a hundred-multiple, 1000 … 1900

  // Whole numbers of hundreds, each equally likely.
  static int DrawCoin();
  static int DrawHeartPrice();

  void Item1Onclick();
  void Item2Onclick();
  void Item3Onclick();
  void BackOnclick();
  void OnUpdateCoin(int coin);

  void OnEnable() override;
  void OnDisable() override;

 private:
  rh::Subscriptions subs_;
  void RefreshCoins();
};
