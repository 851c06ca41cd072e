#pragma once
// A collider's outline mapped into some space (its body's, or the world's), before it becomes
// Box2D shapes. Colliders fill it; the shape builder validates it and makes fixtures.
#include <vector>

#include "platform/math/Math.h"

namespace rh {

struct ShapeGeometry {
  enum class Kind { None, Circle, Polygon, Edges };
  Kind kind = Kind::None;
  std::vector<Vec2> points;  // circle: its centre; polygon: outline (any winding); edges: a chain
  float radius = 0;          // circle radius, or the rounding of polygons and edges

  void Clear() {
    kind = Kind::None;
    points.clear();
    radius = 0;
  }
};

// The largest stretch a 2D matrix applies to lengths (circles scale by it).
inline float MaxAxisScale(const Mat2D& m) {
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  return std::max(sx, sy);
}

}  // namespace rh
