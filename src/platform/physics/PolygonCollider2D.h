#pragma once
// A polygon given by its corners (either winding; concave outlines are split into convex
// pieces). A mirrored scale keeps it valid.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace rh {

class PolygonCollider2D final : public Collider2D {
 public:
  RH_COMPONENT_TYPE(PolygonCollider2D)
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  static std::vector<FieldInfo> Fields();

 protected:
  void GetGeometry(const Mat2D& toSpace, ShapeGeometry& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace rh
