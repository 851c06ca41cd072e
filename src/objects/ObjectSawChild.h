#pragma once
// The saw's blade sensor: each time the ball comes into it, it loses the saw's damage.
#include "platform/scene/Component.h"

class ObjectSaw;

class ObjectSawChild : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectSawChild)
  rh::Ref<ObjectSaw> m_object;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
