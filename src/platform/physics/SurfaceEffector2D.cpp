/*
 * Registers the effector and its fields during static initialisation, and turns each solid contact
 * into a force along the surface. Speed is measured relative to the surface's own body, if it has
 * one.
 */
#include "platform/physics/SurfaceEffector2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {
std::vector<FieldInfo> Fields() {
  using RH_CURRENT_TYPE = SurfaceEffector2D;
  std::vector<FieldInfo> f;
  Effector2D::AppendFields(f);
  f.push_back(RH_FIELD(speed));
  f.push_back(RH_FIELD(forceScale));
  f.push_back(RH_FIELD(useFriction));
  return f;
}
[[maybe_unused]] const bool kRegistered =
    ComponentRegistry::Register<SurfaceEffector2D>(SurfaceEffector2D::kTypeName, Fields());
}  // namespace

void SurfaceEffector2D::Apply(const EffectorContact& c) {
  if (c.points.empty() || c.dt <= 0) return;  // only solid contacts have a surface
  const Vec2 n = c.points[0].normal;          // out of the surface, toward the body
  // The normal turned clockwise: (0,1) gives (1,0).
  const Vec2 tangent{n.y, -n.x};
  const Rigidbody2D* surfaceBody = c.own->attachedRigidbody();
  const Vec2 relative = c.body->velocity() - (surfaceBody ? surfaceBody->velocity() : Vec2{0, 0});
  const float along = Vec2::Dot(relative, tangent);
  const float gap = speed - along;
  // With speed 5, along 2, forceScale 0.1, mass 2 and dt 0.02 the force is 30, which adds 0.3 in
  // the step, a tenth of the gap.
  c.body->AddForce(tangent * (gap * forceScale * c.body->mass() / c.dt));
}

}  // namespace rh
