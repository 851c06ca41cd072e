#pragma once
// The rescue skin earned by the level just completed, offered for an advert. The skin is
// decided the first time the popup shows; the popup closes as soon as the advert is asked
// for, so an advert that cannot be shown loses the offer for this visit.
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/ui/SkeletonGraphic.h"

class PopupUnlockSkin : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupUnlockSkin)

  rh::Ref<rh::SkeletonGraphic> m_skin;  // the ball wearing the skin
  int m_skinId = -1;                    // -1: nothing to offer

  void GetFreeOnclick();
  void BackOnclick();

  void Start() override;
};
