/*
 * Builds the rectangles and texture coordinates that draw a sprite. SpriteLocalRect places the
 * area around the pivot; for Sliced and Tiled, BuildSpriteQuads cuts each axis into spans with
 * AxisSpans and crosses the two lists, one quad per column and row. Spans count from the low edge,
 * so v is turned over for the page's top-left origin.
 */
#include "platform/render/SpriteGeometry.h"

namespace rh {

namespace {

// One stretch of the area along an axis: positions in units, texture positions in pixels
// measured from the sprite's low edge (left, or bottom).
struct Span {
  float p0, p1;
  float t0, t1;
};

// Splits an axis of `total` units into border, middle and border spans.
void AxisSpans(float total, float lengthPx, float lowPx, float highPx, float ppu, bool tile, std::vector<Span>& out,
               size_t limit) {
  out.clear();
  float low = lowPx / ppu, high = highPx / ppu;
  if (low + high > total && low + high > 0) {
    // Not enough room for both borders: shrink them alike.
    const float k = total / (low + high);
    // Two 1-unit borders in a 1-unit area give k = 0.5: each shrinks to 0.5 and no middle is left.
    // Their texture spans stay whole, so the border is squeezed, not cut.
    low *= k;
    high *= k;
  }
  if (low > 0) out.push_back({0, low, 0, lowPx});
  const float midStart = low, midEnd = total - high;
  const float midPx = lengthPx - lowPx - highPx;
  if (midEnd > midStart && midPx > 0) {
    const float tileLen = midPx / ppu;
    if (!tile) {
      out.push_back({midStart, midEnd, lowPx, lowPx + midPx});
    } else {
      // The 1e-5 slack keeps rounding from adding a sliver of a tile at the end.
      for (float p = midStart; p < midEnd - 1e-5f && out.size() < limit; p += tileLen) {
        const float end = std::min(p + tileLen, midEnd);
        // With 128 middle pixels at 128 per unit over 2.5 units, the tiles are 0..1, 1..2 and
        // 2..2.5; the last one takes 64 pixels, so its scale matches the others.
        out.push_back({p, end, lowPx, lowPx + midPx * (end - p) / tileLen});
      }
    }
  }
  if (high > 0) out.push_back({total - high, total, lengthPx - highPx, lengthPx});
}

}  // namespace

void SpriteLocalRect(const SpriteData& s, SpriteDrawMode mode, Vec2 size, Vec2& lo, Vec2& hi) {
  Vec2 area = s.sizeInUnits();
  if (mode != SpriteDrawMode::Simple && size.x > 0 && size.y > 0) area = size;
  lo = {-s.pivot.x * area.x, -s.pivot.y * area.y};
  hi = lo + area;
}

void BuildSpriteQuads(const SpriteData& s, SpriteDrawMode mode, Vec2 size, std::vector<SpriteQuad>& out,
                      size_t maxQuads) {
  out.clear();
  Vec2 lo, hi;
  SpriteLocalRect(s, mode, size, lo, hi);
  const float texW = s.textureData ? float(s.textureData->width()) : s.rect.width;
  const float texH = s.textureData ? float(s.textureData->height()) : s.rect.height;
  auto u = [&](float px) { return (s.rect.x + px) / texW; };
  auto v = [&](float pxFromBottom) { return (s.rect.y + s.rect.height - pxFromBottom) / texH; };

  if (mode == SpriteDrawMode::Simple) {
    out.push_back({lo, hi, {u(0), v(0)}, {u(s.rect.width), v(s.rect.height)}});
    return;
  }
  const bool tile = mode == SpriteDrawMode::Tiled;
  static thread_local std::vector<Span> xs, ys;
  AxisSpans(hi.x - lo.x, s.rect.width, s.border.left, s.border.right, s.pixelsPerUnit, tile, xs, maxQuads);
  // Rows get what the columns leave of the quad budget: 100 columns of 4096 allow about 40 rows.
  AxisSpans(hi.y - lo.y, s.rect.height, s.border.bottom, s.border.top, s.pixelsPerUnit, tile, ys,
            std::max<size_t>(1, maxQuads / std::max<size_t>(1, xs.size())));
  for (const Span& y : ys)
    for (const Span& x : xs) {
      if (out.size() >= maxQuads) return;
      out.push_back({{lo.x + x.p0, lo.y + y.p0}, {lo.x + x.p1, lo.y + y.p1}, {u(x.t0), v(y.t0)}, {u(x.t1), v(y.t1)}});
    }
}

}  // namespace rh
