#pragma once
// The skin panel for a rescue skin: select it once it was won by rescuing a ball, otherwise
// try it for an advert.
#include "core/StoreConfig.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

class TrySkinRescue : public rh::Component {
 public:
  RH_COMPONENT_TYPE(TrySkinRescue)

  rh::Ref<rh::GameObject> m_buttonSelect;
  rh::Ref<rh::GameObject> m_buttonTry;
  RescueSkinConfig m_config;

  void Init(const RescueSkinConfig& config, bool owned, bool selected);

  void OnclickSelect();
  void OnclickTry();
  void OnclickAds();
  // Unlocks the skin for an advert.
  void OnClickGetFree();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnUpdateStoreSkin(int skin);
  void OnChangeSkin(int oldSkin, int newSkin);
  void Refresh();
  bool initialised_ = false;
};
