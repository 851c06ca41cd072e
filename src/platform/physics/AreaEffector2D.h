#pragma once
// Pushes bodies inside its colliders with a force of fixed size and direction. The fields may
// be changed at any time; the next step uses them.
//   auto* side = m_left->GetComponent<AreaEffector2D>();   // on a collider marked usedByEffector
//   side->forceMagnitude = m_forceMagnitude;               // the direction stays the template's
//   side->forceAngle = 180;                                // or: push towards -x
#include "platform/physics/Effector2D.h"

namespace rh {

class AreaEffector2D final : public Effector2D {
 public:
  RH_COMPONENT_TYPE(AreaEffector2D)
  float forceAngle = 0;         // degrees; relative to the object's rotation unless useGlobalAngle
  bool useGlobalAngle = false;
  float forceMagnitude = 0;
  float drag = 0;
  float angularDrag = 0;

  Vec2 ForceDirection() const;

 protected:
  void Apply(const EffectorContact& contact) override;
};

}  // namespace rh
