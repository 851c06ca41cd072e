/*
 * Supplies the line's points to the rebuild in Collider2D and registers the type with its fields.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/scene/FieldIO.h"

namespace rh {
namespace {
[[maybe_unused]] const bool kRegistered =
    ComponentRegistry::Register<EdgeCollider2D>(EdgeCollider2D::kTypeName, EdgeCollider2D::Fields());
}

// The new list is not compared with the old one, so even an equal one causes a rebuild.
void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  MarkShapeDirty();
}

void EdgeCollider2D::SetEdgeRadius(float r) {
  if (edgeRadius_ == r) return;
  edgeRadius_ = r;
  MarkShapeDirty();
}

void EdgeCollider2D::GetGeometry(const Mat2D& m, ShapeGeometry& out) const {
  out.kind = ShapeGeometry::Kind::Edges;
  const Vec2 o = offset();
  // The offset is added before the matrix and so scales too: (1, 0) with offset (0, 1) under scale
  // 2 gives (2, 2).
  for (Vec2 p : points_) out.points.push_back(m.Apply(p + o));
  out.radius = std::max(0.0f, edgeRadius_) * MaxAxisScale(m);
}

std::vector<FieldInfo> EdgeCollider2D::Fields() {
  std::vector<FieldInfo> f;
  AppendFields(f);
  f.push_back(MakeField("points", &EdgeCollider2D::points_, "list of vectors"));
  f.push_back(MakeField("edgeRadius", &EdgeCollider2D::edgeRadius_, "float"));
  return f;
}

}  // namespace rh
