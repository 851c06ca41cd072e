#pragma once
// The home's approach area: tells the home when the ball comes near or leaves.
#include "platform/scene/Component.h"

class ObjectHomeChild : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectHomeChild)
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;
};
