#pragma once
// The falling spike's tip: once the spike is released, the first collider it meets (the
// ball, the ground, a box) breaks the whole spike, leaving m_effectDead where the tip was; the
// ball loses the spike's damage.
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class ObjectFlaxFall;

class ObjectFlaxFallChild : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectFlaxFallChild)
  rh::Ref<ObjectFlaxFall> m_flax;
  rh::TemplateRef m_effectDead;
  bool m_stop = false;  // struck
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
