#pragma once
// Drives bodies touching its (solid) colliders along the surface, like a conveyor: each step
// a force closes forceScale of the gap between the body's speed along the surface and
// `speed`. Positive speed runs to the right along the top of an unrotated surface. Unless
// useFriction is set, its contacts have no friction, so the drive alone sets the speed.
#include "platform/physics/Effector2D.h"

namespace rh {

class SurfaceEffector2D final : public Effector2D {
 public:
  RH_COMPONENT_TYPE(SurfaceEffector2D)
  float speed = 0;
  float forceScale = 0.1f;
  bool useFriction = false;

 protected:
  void Apply(const EffectorContact& contact) override;
};

}  // namespace rh
