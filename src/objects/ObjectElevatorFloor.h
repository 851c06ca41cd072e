#pragma once
// The rider sensor of an elevator's floor: what stands on the floor rides it (see Riders.h).
#include "platform/scene/Component.h"

class ObjectElevatorFloor : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectElevatorFloor)
  void OnTriggerStay2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;
};
