#pragma once
// The skin panel for a rescue skin: select it once it was won by rescuing a ball, otherwise
// try it for an advert.
#include "core/StoreConfig.h"
#include "home/SkinChoice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

class TrySkinRescue : public SkinChoice<TrySkinRescue, RescueSkinConfig, SkinKind::Rescue> {
 public:
  RH_COMPONENT_TYPE(TrySkinRescue)

  void Init(const RescueSkinConfig& config, bool owned, bool selected);

  void OnclickTry();
  // Unlocks the skin for an advert.
  void OnClickGetFree();
};
