#pragma once
// An axis-aligned box in world space (z is kept flat for 2D content).
#include "platform/math/Math.h"

namespace rh {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size
  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool empty() const { return extents.x <= 0 && extents.y <= 0; }
  bool Intersects2D(const Bounds& o) const {
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
  static Bounds FromMinMax(Vec2 lo, Vec2 hi, float z = 0) {
    return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, z}, {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, 0}};
  }
  // The world box around the local rectangle [lo, hi] placed by `world`.
  static Bounds OfLocalRect(const Mat2D& world, Vec2 lo, Vec2 hi, float z);
};

// Grows a min/max pair by a point (start with lo = +inf, hi = -inf).
inline void Encapsulate(Vec2& lo, Vec2& hi, Vec2 p) {
  lo.x = std::min(lo.x, p.x);
  lo.y = std::min(lo.y, p.y);
  hi.x = std::max(hi.x, p.x);
  hi.y = std::max(hi.y, p.y);
}

inline Bounds Bounds::OfLocalRect(const Mat2D& world, Vec2 lo, Vec2 hi, float z) {
  Vec2 wlo{kInfinity, kInfinity}, whi{-kInfinity, -kInfinity};
  for (Vec2 c : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) Encapsulate(wlo, whi, world.Apply(c));
  return FromMinMax(wlo, whi, z);
}

}  // namespace rh
