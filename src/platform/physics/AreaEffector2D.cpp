/*
 * Registers the area effector's fields at start-up and, for each contact, pushes the body along
 * one direction and then damps it.
 */
#include "platform/physics/AreaEffector2D.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {
std::vector<FieldInfo> Fields() {
  using RH_CURRENT_TYPE = AreaEffector2D;
  std::vector<FieldInfo> f;
  Effector2D::AppendFields(f);
  f.push_back(RH_FIELD(forceAngle));
  f.push_back(RH_FIELD(useGlobalAngle));
  f.push_back(RH_FIELD(forceMagnitude));
  f.push_back(RH_FIELD(drag));
  f.push_back(RH_FIELD(angularDrag));
  return f;
}
[[maybe_unused]] const bool kRegistered = ComponentRegistry::Register<AreaEffector2D>(AreaEffector2D::kTypeName, Fields());
}  // namespace

Vec2 AreaEffector2D::ForceDirection() const {
  // With forceAngle 0 on an object rotated by 90 degrees, the push is about (0, 1); with
  // useGlobalAngle set it stays (1, 0).
  const float angle = (forceAngle + (useGlobalAngle ? 0.0f : transform()->rotation())) * kDeg2Rad;
  return {std::cos(angle), std::sin(angle)};
}

void AreaEffector2D::Apply(const EffectorContact& c) {
  c.body->AddForce(ForceDirection() * forceMagnitude);
  Damp(*c.body, drag, angularDrag, c.dt);
}

}  // namespace rh
