/*
 * Filters outlines for non-finite, tiny or flat input, then hands them to CreateFixture, which
 * clones the shape, so shapes on the stack suffice. Circles and edges are checked on the spot.
 * Polygons go through MakeConvexPolygon, whole when the outline is convex and otherwise piece by
 * piece after decomposition.
 */
#include "platform/physics/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PolygonDecompose.h"

namespace rh {
namespace {

// Corners closer than this are one corner (Box2D welds at half of it and asserts when fewer
// than three corners remain).
constexpr float kWeld = b2_linearSlop;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Takes the hull of the points, so a concave outline also succeeds, with its notches filled;
// BuildFixtures therefore checks convexity itself. `out` is written only once the checks have
// passed.
bool MakeConvexPolygon(const Vec2* points, int count, float rounding, b2PolygonShape& out) {
  if (count < 3 || count > 64) return false;
  Vec2 pts[64];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (!Finite(points[i])) return false;
    bool dup = false;
    for (int k = 0; k < n && !dup; ++k) dup = (points[i] - pts[k]).SqrLength() < kWeld * kWeld;
    if (!dup) pts[n++] = points[i];
  }
  if (n < 3) return false;
  // Monotone chain hull, dropping straight corners.
  std::sort(pts, pts + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Vec2 hull[128];
  int h = 0;
  auto straight = [](Vec2 o, Vec2 a, Vec2 b) {
    // Scaling by both lengths makes this a limit on the sine of the turn, whatever the size. Right
    // turns are negative and go too. For (0,0), (1,0), (2,0) the cross product is 0 and the middle
    // corner is dropped.
    const float l = (a - o).Length() * (b - a).Length();
    return Cross(o, a, b) <= 1e-4f * l;
  };
  for (int i = 0; i < n; ++i) {
    while (h >= 2 && straight(hull[h - 2], hull[h - 1], pts[i])) --h;
    hull[h++] = pts[i];
  }
  // The way back builds the upper side. `lower` keeps it from popping the rightmost point, where
  // the first pass ended: with h at 3, nothing is popped until a fourth corner is in.
  for (int i = n - 2, lower = h + 1; i >= 0; --i) {
    while (h >= lower && straight(hull[h - 2], hull[h - 1], pts[i])) --h;
    hull[h++] = pts[i];
  }
  --h;  // the last corner repeats the first
  if (h < 3 || h > b2_maxPolygonVertices) return false;
  float area = 0;
  // A fan of triangles from the first corner, each term twice an area: a unit square gives 0 + 1 +
  // 1 + 0 = 2, halved to 1 below.
  for (int i = 0; i < h; ++i) area += Cross(hull[0], hull[i], hull[(i + 1) % h]);
  if (area * 0.5f < 1e-6f) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < h; ++i) v[i].Set(hull[i].x, hull[i].y);
  out.Set(v, h);
  out.m_radius = b2_polygonRadius + std::max(0.0f, rounding);
  return true;
}

void BuildFixtures(b2Body* body, const ShapeGeometry& g, const b2FixtureDef& proto, std::vector<b2Fixture*>& out) {
  b2FixtureDef def = proto;
  switch (g.kind) {
    case ShapeGeometry::Kind::None:
      return;
    case ShapeGeometry::Kind::Circle: {
      if (g.points.empty() || !Finite(g.points[0]) || !std::isfinite(g.radius) || g.radius < kMinShapeSize) return;
      b2CircleShape c;
      c.m_p.Set(g.points[0].x, g.points[0].y);
      c.m_radius = g.radius;
      def.shape = &c;
      out.push_back(body->CreateFixture(&def));
      return;
    }
    case ShapeGeometry::Kind::Polygon: {
      const float rounding = std::isfinite(g.radius) ? g.radius : 0.0f;
      b2PolygonShape poly;
      if (g.points.size() <= b2_maxPolygonVertices &&
          MakeConvexPolygon(g.points.data(), static_cast<int>(g.points.size()), rounding, poly)) {
        // Convex already: one piece, unless the outline is concave (checked below).
        std::vector<Vec2> copy = g.points;
        // An L of six corners passes the hull step with five, its notch filled, so that hull may
        // not stand in for it.
        if (CleanOutline(copy, kWeld) && IsConvexCcw(copy)) {
          def.shape = &poly;
          out.push_back(body->CreateFixture(&def));
          return;
        }
      }
      for (const auto& piece : ConvexPieces(g.points, b2_maxPolygonVertices, kWeld)) {
        // A refused piece is skipped alone; the other pieces still become fixtures.
        if (!MakeConvexPolygon(piece.data(), static_cast<int>(piece.size()), rounding, poly)) continue;
        def.shape = &poly;
        out.push_back(body->CreateFixture(&def));
      }
      return;
    }
    case ShapeGeometry::Kind::Edges: {
      // Separate two-sided edges: Box2D's chains collide from one side only.
      const float radius = std::isfinite(g.radius) ? std::max(0.0f, g.radius) : 0.0f;
      size_t from = 0;
      // `from` is the last corner used and stays put over short steps, so they add up: x = 0,
      // 0.003, 0.006 gives one edge from 0 to 0.006. Non-finite points are stepped over.
      for (size_t i = 1; i < g.points.size(); ++i) {
        const Vec2 a = g.points[from], b = g.points[i];
        if (!Finite(a)) {
          from = i;
          continue;
        }
        if (!Finite(b) || (b - a).Length() < 2 * kMinShapeSize) continue;
        b2EdgeShape e;
        e.SetTwoSided({a.x, a.y}, {b.x, b.y});
        e.m_radius = b2_polygonRadius + radius;
        def.shape = &e;
        out.push_back(body->CreateFixture(&def));
        from = i;
      }
      return;
    }
  }
}

Bounds2D GeometryBounds(const ShapeGeometry& g, Vec2 fallback) {
  if (g.kind == ShapeGeometry::Kind::None || g.points.empty()) return {fallback, {0, 0}};
  Vec2 lo{kMaxFloat, kMaxFloat}, hi{-kMaxFloat, -kMaxFloat};
  for (Vec2 p : g.points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // A circle at (2,3) with radius 1 spans (1,2) to (3,4), returned as centre (2,3) and half size
  // (1,1).
  const float r = std::max(0.0f, g.radius);
  lo -= Vec2{r, r};
  hi += Vec2{r, r};
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace rh
