#pragma once
// The skin panel for a coin skin: select it once bought, otherwise try it for an advert; its
// price is shown either way.
#include "core/StoreConfig.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

class TrySkinCoin : public rh::Component {
 public:
  RH_COMPONENT_TYPE(TrySkinCoin)

  rh::Ref<rh::GameObject> m_buttonSelect;
  rh::Ref<rh::GameObject> m_buttonTry;
  rh::Ref<rh::Text> m_textPrice;
  CoinSkinConfig m_config;

  void Init(const CoinSkinConfig& config, bool owned, bool selected);

  void OnclickSelect();
  void OnclickTry();
  void OnclickAds();
  // Buys the skin with coins (nothing happens when the balance is short).
  void OnClickBuy();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnUpdateStoreSkin(int skin);
  void OnChangeSkin(int oldSkin, int newSkin);
  void Refresh();
  bool initialised_ = false;
};
