#pragma once
// Effectors act on the bodies touching the colliders of their own object that are marked
// usedByEffector, before every physics step (the platform effector instead decides, contact
// by contact, whether Box2D may resolve it). Only dynamic, simulated bodies are pushed; the
// other side's triggers are ignored, and a body touching several of the effector's colliders
// is pushed once per step.
#include <span>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace rh {

// One body in contact with one of the effector's colliders, as of the last step.
struct EffectorContact {
  Collider2D* own = nullptr;    // the effector's collider
  Collider2D* other = nullptr;  // the collider touching it
  Rigidbody2D* body = nullptr;  // other's body (dynamic, simulated)
  std::span<const ContactPoint2D> points;  // solid contacts: normals point from `own` to `other`
  float dt = 0;
};

class Effector2D : public Component {
 public:
  static constexpr const char* kTypeName = "Effector2D";
  bool useColliderMask = false;
  LayerMask colliderMask = kAllLayers;

  bool Accepts(const Collider2D& other) const;
  static void AppendFields(std::vector<FieldInfo>& fields);

 protected:
  friend class PhysicsWorld;
  virtual void Apply(const EffectorContact& contact) {}
  // Applies linear and angular drag as extra damping for one step.
  static void Damp(Rigidbody2D& body, float drag, float angularDrag, float dt);
};

}  // namespace rh
