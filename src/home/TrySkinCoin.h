#pragma once
// The skin panel for a coin skin: select it once bought, otherwise try it for an advert; its
// price is shown either way.
#include "core/StoreConfig.h"
#include "home/SkinChoice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

class TrySkinCoin : public SkinChoice<TrySkinCoin, CoinSkinConfig, SkinKind::Coin> {
 public:
  RH_COMPONENT_TYPE(TrySkinCoin)

  rh::Ref<rh::Text> m_textPrice;

  void Init(const CoinSkinConfig& config, bool owned, bool selected);

  void OnclickTry();
  // Buys the skin with coins (nothing happens when the balance is short).
  void OnClickBuy();
};
