/*
 * Describes a box as four transformed corners plus a rounding radius; changing its size or radius
 * marks the shape dirty.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/scene/FieldIO.h"

namespace rh {
namespace {
[[maybe_unused]] const bool kRegistered =
    ComponentRegistry::Register<BoxCollider2D>(BoxCollider2D::kTypeName, BoxCollider2D::Fields());
}

void BoxCollider2D::SetSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float r) {
  if (edgeRadius_ == r) return;
  edgeRadius_ = r;
  MarkShapeDirty();
}

void BoxCollider2D::GetGeometry(const Mat2D& m, ShapeGeometry& out) const {
  out.kind = ShapeGeometry::Kind::Polygon;
  // A negative size counts as its absolute value, which keeps the corners counter-clockwise before
  // m is applied: size (2, 1) at offset (1, 0) spans x 0..2 and y -0.5..0.5.
  const Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
  const Vec2 o = offset();
  // The corners are added after whatever out.points already holds.
  out.points.push_back(m.Apply({o.x - h.x, o.y - h.y}));
  out.points.push_back(m.Apply({o.x + h.x, o.y - h.y}));
  out.points.push_back(m.Apply({o.x + h.x, o.y + h.y}));
  out.points.push_back(m.Apply({o.x - h.x, o.y + h.y}));
  // A negative edge radius counts as zero.
  out.radius = std::max(0.0f, edgeRadius_) * MaxAxisScale(m);
}

std::vector<FieldInfo> BoxCollider2D::Fields() {
  std::vector<FieldInfo> f;
  AppendFields(f);
  f.push_back(MakeField("size", &BoxCollider2D::size_, "vector"));
  f.push_back(MakeField("edgeRadius", &BoxCollider2D::edgeRadius_, "float"));
  return f;
}

}  // namespace rh
