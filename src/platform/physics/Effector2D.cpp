/*
 * Filters colliders by layer, lists the fields effectors share and damps a body's motion for one
 * step.
 */
#include "platform/physics/Effector2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {

bool Effector2D::Accepts(const Collider2D& other) const {
  return !useColliderMask || colliderMask.Contains(other.gameObject()->layer());
}

void Effector2D::AppendFields(std::vector<FieldInfo>& fields) {
  fields.push_back(MakeField("useColliderMask", &Effector2D::useColliderMask, "bool"));
  fields.push_back(MakeField("colliderMask", &Effector2D::colliderMask, "layer mask"));
}

// With drag 2 and dt 0.5 the velocity is multiplied by 1 / (1 + 1) = 0.5. The factor stays above
// zero, so strong drag slows a body without reversing it.
void Effector2D::Damp(Rigidbody2D& body, float drag, float angularDrag, float dt) {
  // The same damping Box2D applies for a body's own drag.
  if (drag > 0) body.SetVelocity(body.velocity() * (1.0f / (1.0f + dt * drag)));
  if (angularDrag > 0) body.SetAngularVelocity(body.angularVelocity() * (1.0f / (1.0f + dt * angularDrag)));
}

}  // namespace rh
