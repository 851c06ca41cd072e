#pragma once
// The skin panel for a premium skin: select it (every player owns premium skins) unless it
// is already on.
#include "core/StoreConfig.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

class TrySkinPremium : public rh::Component {
 public:
  RH_COMPONENT_TYPE(TrySkinPremium)

  rh::Ref<rh::GameObject> m_buttonSelect;
  rh::Ref<rh::GameObject> m_buttonTry;
  PremiumSkinConfig m_config;

  void Init(const PremiumSkinConfig& config, bool owned, bool selected);

  void OnclickSelect();
  void OnclickTry();
  void OnclickAds();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnUpdateStoreSkin(int skin);
  void OnChangeSkin(int oldSkin, int newSkin);
  void Refresh();
  bool initialised_ = false;
};
