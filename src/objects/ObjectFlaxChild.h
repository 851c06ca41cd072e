#pragma once
// A half of a spike strip: it hurts the ball each time the ball comes into it, with the
// damage of the strip on its parent.
#include "platform/scene/Component.h"

class ObjectFlax;

class ObjectFlaxChild : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectFlaxChild)
  rh::Ref<ObjectFlax> m_flax;  // found on the parent when created
  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
