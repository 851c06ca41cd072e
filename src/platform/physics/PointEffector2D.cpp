/*
 * Turns each contact into one force along the line from the source to the body's centre of mass,
 * followed by damping; Apply finds the two points in world space and ForceAt does the arithmetic
 * without touching any body.
 */
#include "platform/physics/PointEffector2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {
std::vector<FieldInfo> Fields() {
  using RH_CURRENT_TYPE = PointEffector2D;
  std::vector<FieldInfo> f;
  Effector2D::AppendFields(f);
  f.push_back(RH_FIELD(forceMagnitude));
  f.push_back(RH_FIELD(distanceScale));
  f.push_back(RH_FIELD(forceMode));
  f.push_back(RH_FIELD(drag));
  f.push_back(RH_FIELD(angularDrag));
  return f;
}
[[maybe_unused]] const bool kRegistered = ComponentRegistry::Register<PointEffector2D>(PointEffector2D::kTypeName, Fields());

// Closer than this the falloff stops growing (and the direction is undefined at 0).
constexpr float kMinDistance = 1e-3f;
}  // namespace

Vec2 PointEffector2D::ForceAt(Vec2 source, Vec2 target) const {
  const Vec2 d = target - source;
  const float len = d.Length();
  if (len < 1e-6f) return {0, 0};
  const Vec2 dir = d / len;
  const float scaled = std::max(kMinDistance, len * std::fabs(distanceScale));
  // With a magnitude of 8 and a scaled distance of 2, Constant gives 8, InverseLinear 4 and
  // InverseSquared 2.
  float magnitude = forceMagnitude;
  if (forceMode == EffectorForceMode2D::InverseLinear) magnitude /= scaled;
  else if (forceMode == EffectorForceMode2D::InverseSquared) magnitude /= scaled * scaled;
  return dir * magnitude;
}

void PointEffector2D::Apply(const EffectorContact& c) {
  // The offset goes through the world matrix, so the source follows the object's rotation and
  // scale.
  const Vec2 source = c.own->transform()->worldMatrix().Apply(c.own->offset());
  c.body->AddForce(ForceAt(source, c.body->worldCenterOfMass()));
  Damp(*c.body, drag, angularDrag, c.dt);
}

}  // namespace rh
