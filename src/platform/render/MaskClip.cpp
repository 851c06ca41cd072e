#include "platform/render/MaskClip.h"

namespace rh {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Orientation of the outline: +1 counter-clockwise, -1 clockwise.
float Winding(const ConvexOutline& m) {
  float area = 0;
  for (int i = 0; i < m.n; ++i) area += Cross(m.p[size_t(i)], m.p[size_t((i + 1) % m.n)]);
  return area >= 0 ? 1.0f : -1.0f;
}

// Keeps the part of `in` on one side of the line through a → b: the inner side when
// `keepInside`, else the outer side. Sutherland–Hodgman for one edge.
void ClipEdge(const ClipPolygon& in, Vec2 a, Vec2 b, float winding, bool keepInside, ClipPolygon& out) {
  out.n = 0;
  if (in.n == 0) return;
  const Vec2 e = b - a;
  auto side = [&](Vec2 p) {
    const float s = Cross(e, p - a) * winding;
    return keepInside ? s : -s;
  };
  for (int i = 0; i < in.n; ++i) {
    const ClipVertex& cur = in.v[size_t(i)];
    const ClipVertex& nxt = in.v[size_t((i + 1) % in.n)];
    const float sc = side(cur.p), sn = side(nxt.p);
    if (sc >= 0 && out.n < ClipPolygon::kMax) out.v[size_t(out.n++)] = cur;
    if ((sc >= 0) != (sn >= 0) && out.n < ClipPolygon::kMax) {
      const float t = sc / (sc - sn);
      out.v[size_t(out.n++)] = {Lerp(cur.p, nxt.p, t), Lerp(cur.uv, nxt.uv, t)};
    }
  }
  if (out.n < 3) out.n = 0;
}

}  // namespace

void ConvexOutline::Finish() {
  lo = {kInfinity, kInfinity};
  hi = {-kInfinity, -kInfinity};
  for (int i = 0; i < n; ++i) {
    lo.x = std::min(lo.x, p[size_t(i)].x);
    lo.y = std::min(lo.y, p[size_t(i)].y);
    hi.x = std::max(hi.x, p[size_t(i)].x);
    hi.y = std::max(hi.y, p[size_t(i)].y);
  }
}

void ClipInside(const ClipPolygon& in, const ConvexOutline& mask, ClipPolygon& out) {
  if (mask.n < 3) {
    out.n = 0;
    return;
  }
  const float w = Winding(mask);
  ClipPolygon a = in, b;
  for (int i = 0; i < mask.n && a.n > 0; ++i) {
    ClipEdge(a, mask.p[size_t(i)], mask.p[size_t((i + 1) % mask.n)], w, true, b);
    a = b;
  }
  out = a;
}

int ClipOutside(const ClipPolygon& in, const ConvexOutline& mask, ClipPolygon* out) {
  if (mask.n < 3) {
    out[0] = in;
    return in.n > 0 ? 1 : 0;
  }
  // Piece i lies outside edge i and inside edges 0 … i−1; together they cover in − mask.
  const float w = Winding(mask);
  ClipPolygon rest = in, tmp;
  int count = 0;
  for (int i = 0; i < mask.n && rest.n > 0; ++i) {
    const Vec2 a = mask.p[size_t(i)], b = mask.p[size_t((i + 1) % mask.n)];
    ClipEdge(rest, a, b, w, false, out[count]);
    if (out[count].n > 0) ++count;
    ClipEdge(rest, a, b, w, true, tmp);
    rest = tmp;
  }
  return count;
}

float SignedArea2(const ClipPolygon& poly) {
  float area = 0;
  for (int i = 0; i < poly.n; ++i) area += Cross(poly.v[size_t(i)].p, poly.v[size_t((i + 1) % poly.n)].p);
  return area;
}

}  // namespace rh
