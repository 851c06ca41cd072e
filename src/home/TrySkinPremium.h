#pragma once
// The skin panel for a premium skin: select it (every player owns premium skins) unless it
// is already on.
#include "core/StoreConfig.h"
#include "home/SkinChoice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

class TrySkinPremium : public SkinChoice<TrySkinPremium, PremiumSkinConfig, SkinKind::Premium> {
 public:
  RH_COMPONENT_TYPE(TrySkinPremium)

  void Init(const PremiumSkinConfig& config, bool owned, bool selected);

  void OnclickTry();
};
