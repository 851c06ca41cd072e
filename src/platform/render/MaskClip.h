#pragma once
// Clipping of drawn polygons against convex mask outlines on the CPU, so sprite masks need
// no stencil buffer: "visible inside" keeps the part inside a mask, "visible outside" keeps
// the pieces around it. Texture coordinates are carried along.
#include <array>

#include "platform/math/Math.h"

namespace rh {

struct ClipVertex {
  Vec2 p;   // position
  Vec2 uv;  // texture coordinate
};

// A convex polygon being clipped. A quad clipped by an outline of n edges has at most 4 + n
// corners; outlines have at most kMaxOutline corners.
struct ClipPolygon {
  static constexpr int kMax = 16;
  std::array<ClipVertex, kMax> v{};
  int n = 0;
};

struct ConvexOutline {
  static constexpr int kMaxOutline = 8;
  std::array<Vec2, kMaxOutline> p{};
  int n = 0;  // corners in order (either winding)
  Vec2 lo, hi;  // bounding box, set by Finish()
  void Finish();
};

// The part of `in` inside the outline (n = 0 when none).
void ClipInside(const ClipPolygon& in, const ConvexOutline& mask, ClipPolygon& out);
// The parts of `in` outside the outline, as up to mask.n disjoint convex pieces written to
// `out`; returns how many.
int ClipOutside(const ClipPolygon& in, const ConvexOutline& mask, ClipPolygon* out);
// Twice the signed area (positive for counter-clockwise in a y-up frame).
float SignedArea2(const ClipPolygon& poly);

}  // namespace rh
