/*
 * Holds the outline in local space and hands it out mapped by the caller's matrix; replacing the
 * points marks the shape dirty.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/scene/FieldIO.h"

namespace rh {
namespace {
[[maybe_unused]] const bool kRegistered =
    ComponentRegistry::Register<PolygonCollider2D>(PolygonCollider2D::kTypeName, PolygonCollider2D::Fields());
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  MarkShapeDirty();
}

void PolygonCollider2D::GetGeometry(const Mat2D& m, ShapeGeometry& out) const {
  out.kind = ShapeGeometry::Kind::Polygon;
  const Vec2 o = offset();
  // The offset is added before the matrix, so scale applies to it too: corner 0.5, offset 1 and
  // scale 2 give 3.
  for (Vec2 p : points_) out.points.push_back(m.Apply(p + o));
  out.radius = 0;
}

std::vector<FieldInfo> PolygonCollider2D::Fields() {
  std::vector<FieldInfo> f;
  AppendFields(f);
  f.push_back(MakeField("points", &PolygonCollider2D::points_, "list of vectors"));
  return f;
}

}  // namespace rh
