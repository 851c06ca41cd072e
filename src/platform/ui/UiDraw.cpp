/*
 * Maps local polygons to output pixels, discards or clips them, and passes what is left to the
 * draw list. Begin has to come first: without a list Polygon draws nothing, and Begin also resets
 * the clips, matrix, opacity and count. Callers then set matrix and alpha for what they draw and
 * pair PushClip with PopClip; a polygon is cut by all clips on the stack in turn.
 */
#include "platform/ui/UiDraw.h"

namespace rh {

UiPolygon MakeQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi) {
  UiPolygon p;
  p.Add(lo, uvLo);
  p.Add({hi.x, lo.y}, {uvHi.x, uvLo.y});
  p.Add(hi, uvHi);
  p.Add({lo.x, hi.y}, {uvLo.x, uvHi.y});
  return p;
}

float PolygonArea(const UiPolygon& p) {
  float a = 0;
  // The cross products of neighbouring corners add up to twice the area, so a unit square gives 2.
  // The sign depends on the winding and is dropped at the end.
  for (int i = 0; i < p.n; ++i) {
    const Vec2 u = p.v[i].p, w = p.v[(i + 1) % p.n].p;
    a += u.x * w.y - u.y * w.x;
  }
  return std::fabs(a);
}

void UiDraw::Begin(DrawList& draw, int width, int height, float pixelsPerUnit, float referencePixelsPerUnit) {
  list_ = &draw;
  draw.SetMatrix(Mat2D{});
  draw.SetMaskInteraction(SpriteMaskInteraction::None);
  pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  referencePixelsPerUnit_ = referencePixelsPerUnit > 0 ? referencePixelsPerUnit : 128;
  screenHi_ = {float(width), float(height)};
  clips_.clear();
  matrix = Mat2D{};
  alpha = 1;
  drawn_ = 0;
}

void UiDraw::PushClip(const Vec2 corners[4]) {
  Clip c;
  c.outline.n = 4;
  for (int i = 0; i < 4; ++i) c.outline.p[size_t(i)] = corners[i];
  c.outline.Finish();
  // A rectangle that is not turned can be tested by its box alone.
  c.axisAligned = true;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % 4];
    // An edge that changes in both x and y is slanted. A quarter turn still counts as aligned,
    // because its edges stay parallel to the axes.
    if (std::fabs(a.x - b.x) > 1e-3f && std::fabs(a.y - b.y) > 1e-3f) c.axisAligned = false;
  }
  clips_.push_back(c);
}

void UiDraw::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void UiDraw::Polygon(const TextureData* texture, const UiPolygon& local, const Color& color) {
  Polygon(texture, local, matrix, color);
}

void UiDraw::Polygon(const TextureData* texture, const UiPolygon& local, const Mat2D& toPixels, const Color& color) {
  if (!list_ || local.n < 3) return;
  const Color c{color.r, color.g, color.b, color.a * alpha};
  if (c.a <= 0) return;
  ClipPolygon poly;
  poly.n = local.n;
  // The inverted start makes the first point set both bounds.
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  for (int i = 0; i < local.n; ++i) {
    const Vec2 p = toPixels.Apply(local.v[i].p);
    poly.v[size_t(i)] = {p, local.v[i].uv};
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  if (hi.x < 0 || hi.y < 0 || lo.x > screenHi_.x || lo.y > screenHi_.y) return;
  ClipPolygon cut;
  for (const Clip& clip : clips_) {
    const ConvexOutline& m = clip.outline;
    if (hi.x < m.lo.x || lo.x > m.hi.x || hi.y < m.lo.y || lo.y > m.hi.y) return;
    // A polygon wholly inside an unturned mask needs no cutting. For a turned mask the box is
    // larger than the shape, so this shortcut does not hold.
    if (clip.axisAligned && lo.x >= m.lo.x && hi.x <= m.hi.x && lo.y >= m.lo.y && hi.y <= m.hi.y) continue;
    ClipInside(poly, m, cut);
    // The bounds stay those of the uncut polygon. They can be too large, which costs a needless
    // cut at worst.
    poly = cut;
    if (poly.n < 3) return;
  }
  list_->Polygon(texture, poly.v.data(), poly.n, c);
  ++drawn_;
}

}  // namespace rh
