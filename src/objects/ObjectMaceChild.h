#pragma once
// The mace head's sensor: it hurts the ball each time the ball comes into it, resting,
// dropping or rising.
#include "platform/scene/Component.h"

class ObjectMace;

class ObjectMaceChild : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectMaceChild)
  rh::Ref<ObjectMace> m_parent;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
