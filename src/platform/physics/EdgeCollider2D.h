#pragma once
// A line through its points that collides from both sides (optionally thickened by
// edgeRadius). Segments too short to simulate are skipped. As a trigger it is a zone along
// the line; switched off (SetEnabled(false)) it reports the exit of everything touching it at
// once, and switched on again the enter of what it overlaps at the next step.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace rh {

class EdgeCollider2D final : public Collider2D {
 public:
  RH_COMPONENT_TYPE(EdgeCollider2D)
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r);
  static std::vector<FieldInfo> Fields();

 protected:
  void GetGeometry(const Mat2D& toSpace, ShapeGeometry& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius_ = 0;
};

}  // namespace rh
