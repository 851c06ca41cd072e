/*
 * Supplies the circle's outline to the rebuild in Collider2D and registers the type with its
 * fields; a new radius only marks the shape dirty.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/scene/FieldIO.h"

namespace rh {
namespace {
[[maybe_unused]] const bool kRegistered =
    ComponentRegistry::Register<CircleCollider2D>(CircleCollider2D::kTypeName, CircleCollider2D::Fields());
}

void CircleCollider2D::SetRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  MarkShapeDirty();
}

void CircleCollider2D::GetGeometry(const Mat2D& m, ShapeGeometry& out) const {
  out.kind = ShapeGeometry::Kind::Circle;
  out.points.push_back(m.Apply(offset()));
  // A negative radius counts as 0; 0.5 under a scale of (2, 3) gives 1.5.
  out.radius = std::max(0.0f, radius_) * MaxAxisScale(m);
}

std::vector<FieldInfo> CircleCollider2D::Fields() {
  std::vector<FieldInfo> f;
  AppendFields(f);
  f.push_back(MakeField("radius", &CircleCollider2D::radius_, "float"));
  return f;
}

}  // namespace rh
