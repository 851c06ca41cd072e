#pragma once
// Pushes bodies inside its colliders away from the collider's centre (a negative magnitude
// pulls them in). The force falls off with distance × distanceScale as forceMode says.
//   bullet->GetComponent<PointEffector2D>()->forceMagnitude = m_bulletForce;  // per instance
//   monster->GetComponent<PointEffector2D>()->SetEnabled(false);              // at its death
#include "platform/physics/Effector2D.h"

namespace rh {

class PointEffector2D final : public Effector2D {
 public:
  RH_COMPONENT_TYPE(PointEffector2D)
  float forceMagnitude = 0;
  float distanceScale = 1;
  EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
  float drag = 0;
  float angularDrag = 0;

  // The force on a body whose centre of mass is at `target`, for a source at `source`.
  Vec2 ForceAt(Vec2 source, Vec2 target) const;

 protected:
  void Apply(const EffectorContact& contact) override;
};

}  // namespace rh
