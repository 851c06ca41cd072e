// The span drawing of the software rasteriser (SoftRaster.h): flat fills, texel copies and
// blends along one texture row, the general path, and the cutting of spans by texel runs.
#include <algorithm>
#include <span>

#include "platform/render/RasterPixels.h"
#include "platform/render/RasterPixels4.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/TexelRuns.h"

namespace rh {

using namespace raster;

namespace {

// Blends the pixels [xa, xb) of a row with sources from next() (texels before the tint;
// white: no tint), four at a time where SSE2 is there.
template <class Next>
void BlendSpan(uint8_t* row, int xa, int xb, bool white, uint32_t tint, Next&& next) {
  int x = xa;
#if RH_RASTER_SSE2
  const __m128i tint16 = Tint16(tint);
  for (; x + 4 <= xb; x += 4) {
    const uint32_t t0 = next(), t1 = next(), t2 = next(), t3 = next();
    __m128i src = _mm_set_epi32(int(t3), int(t2), int(t1), int(t0));
    if (!white) src = Modulate4(src, tint16);
    auto* dst = reinterpret_cast<__m128i*>(row + size_t(x) * 4);
    _mm_storeu_si128(dst, Over4(src, _mm_loadu_si128(dst)));
  }
#endif
  for (; x < xb; ++x) {
    uint32_t s = next();
    if (!white) s = Modulate(s, tint);
    Blend(row + size_t(x) * 4, s);
  }
}

void FlatSpan(uint8_t* row, int xa, int xb, uint32_t color) {
  const uint32_t a = color >> 24;
  if (a == 0) return;
  if (a == 255) {
    for (int x = xa; x < xb; ++x) Store(row + size_t(x) * 4, color);
    return;
  }
  BlendSpan(row, xa, xb, true, 0, [color] { return color; });
}

// Texels of one texture row, blended (the hot case of BlendSpan, written out: the column
// stays in a register).
void MixedRowSpan(uint8_t* row, int xa, int xb, const uint8_t* texRow, int tw, int64_t u, int64_t dux,
                  bool white, uint32_t tint) {
  int x = xa;
#if RH_RASTER_SSE2
  const __m128i tint16 = Tint16(tint);
  for (; x + 4 <= xb; x += 4) {
    uint32_t t[4];
    for (uint32_t& texel : t) {
      texel = Load(texRow + size_t(TexelIndex(u, tw)) * 4);
      u += dux;
    }
    __m128i src = _mm_set_epi32(int(t[3]), int(t[2]), int(t[1]), int(t[0]));
    if (!white) src = Modulate4(src, tint16);
    auto* dst = reinterpret_cast<__m128i*>(row + size_t(x) * 4);
    _mm_storeu_si128(dst, Over4(src, _mm_loadu_si128(dst)));
  }
#endif
  for (; x < xb; ++x, u += dux) {
    uint32_t s = Load(texRow + size_t(TexelIndex(u, tw)) * 4);
    if (!white) s = Modulate(s, tint);
    Blend(row + size_t(x) * 4, s);
  }
}

// Opaque texels under an opaque tint: no blending. Inside the texture (`inside`: no texel
// column of the span is held to an edge) the column needs no clamping.
void OpaqueRowSpan(uint8_t* row, int xa, int xb, const uint8_t* texRow, int tw, int64_t u, int64_t dux,
                   bool white, uint32_t tint, bool inside) {
  uint8_t* dst = row + size_t(xa) * 4;
  const int n = xb - xa;
  if (white && inside) {
    for (int i = 0; i < n; ++i, u += dux) std::memcpy(dst + size_t(i) * 4, texRow + size_t(u >> kUvBits) * 4, 4);
    return;
  }
  if (white) {
    for (int i = 0; i < n; ++i, u += dux) std::memcpy(dst + size_t(i) * 4, texRow + size_t(TexelIndex(u, tw)) * 4, 4);
    return;
  }
  int i = 0;
#if RH_RASTER_SSE2
  const __m128i tint16 = Tint16(tint);
  for (; i + 4 <= n; i += 4) {
    uint32_t t[4];
    for (uint32_t& texel : t) {
      texel = Load(texRow + size_t(TexelIndex(u, tw)) * 4);
      u += dux;
    }
    const __m128i src = _mm_set_epi32(int(t[3]), int(t[2]), int(t[1]), int(t[0]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + size_t(i) * 4), Modulate4(src, tint16));
  }
#endif
  for (; i < n; ++i, u += dux) Store(dst + size_t(i) * 4, Modulate(Load(texRow + size_t(TexelIndex(u, tw)) * 4), tint));
}

// The number of steps of `step` (> 0, with `inverse` about 1 / step) from 0 until `dist`
// (> 0) is reached, at most `limit`: estimated in floating point, then made exact.
inline int64_t StepsTo(int64_t dist, int64_t step, double inverse, int64_t limit) {
  if (dist > limit * step) return limit;
  int64_t n = int64_t(double(dist) * inverse);
  while (n * step < dist) ++n;
  while (n > 1 && (n - 1) * step >= dist) --n;
  return n;
}

// The first run of a row that ends after texel column tx (the runs cover the row).
inline size_t RunAt(std::span<const TexelRuns::Run> runs, int tx) {
  // Halving without branches: rows have a few dozen runs at most, read in no useful order.
  size_t first = 0, count = runs.size();
  while (count > 1) {
    const size_t half = count / 2;
    first = runs[first + half - 1].end <= tx ? first + half : first;
    count -= half;
  }
  return first;
}

// Walks a span that stays in one texture row, cut where the row's runs change:
// piece(kind, first pixel, end pixel, texture column of the first pixel, run touches an edge).
template <class Piece>
void WalkRuns(std::span<const TexelRuns::Run> runs, int tw, int xa, int xb, int64_t u, int64_t dux, Piece&& piece) {
  const double inverse = dux != 0 ? 1.0 / double(dux > 0 ? dux : -dux) : 0.0;
  size_t i = RunAt(runs, TexelIndex(u, tw));
  for (int x = xa; x < xb;) {
    const int tx = TexelIndex(u, tw);
    if (dux >= 0)
      while (runs[i].end <= tx) ++i;
    else
      while (i > 0 && runs[i - 1].end > tx) --i;
    // Pixels until the texel column leaves this run.
    int64_t n = xb - x;
    if (dux > 0 && runs[i].end < tw) {
      n = StepsTo((int64_t(runs[i].end) << kUvBits) - u, dux, inverse, n);
    } else if (dux < 0 && i > 0) {
      n = StepsTo(u - (int64_t(runs[i - 1].end) << kUvBits) + 1, -dux, inverse, n);
    }
    const int end = x + int(n);
    piece(runs[i].kind, x, end, u, i == 0 || runs[i].end >= tw);
    u += n * dux;
    x = end;
  }
}

void RunSpan(uint8_t* row, int xa, int xb, const uint8_t* texRow, std::span<const TexelRuns::Run> runs, int tw,
             int64_t u, int64_t dux, bool white, uint32_t tint) {
  const bool opaqueTint = (tint >> 24) == 255;
  WalkRuns(runs, tw, xa, xb, u, dux, [&](TexelRuns::Kind kind, int x, int end, int64_t at, bool atEdge) {
    if (kind == TexelRuns::Kind::Clear) return;
    // A run away from the texture's edges keeps every column of the span inside it.
    if (kind == TexelRuns::Kind::Opaque && opaqueTint) OpaqueRowSpan(row, x, end, texRow, tw, at, dux, white, tint, !atEdge);
    else MixedRowSpan(row, x, end, texRow, tw, at, dux, white, tint);
  });
}

// Where a span reads a single texture row: that row, or -1.
int SpanTextureRow(const TriangleSetup& t, int64_t v, int xa, int xb) {
  const int ty = TexelIndex(v, t.texture.height);
  return ty == TexelIndex(v + int64_t(xb - xa - 1) * t.dvx, t.texture.height) ? ty : -1;
}

void DrawSpanAt(uint8_t* row, const TriangleSetup& t, int y, int xa, int xb) {
  const int64_t dx = xa - t.x0, dy = y - t.y0;
  const RasterTexture& tex = t.texture;
  if (t.flat && !tex.texels) {
    FlatSpan(row, xa, xb, t.flatColor);
    return;
  }
  int64_t u = t.u + dx * t.dux + dy * t.duy, v = t.v + dx * t.dvx + dy * t.dvy;
  if (t.flat) {
    if (const int ty = SpanTextureRow(t, v, xa, xb); ty >= 0) {
      const uint8_t* texRow = tex.texels + size_t(ty) * size_t(tex.width) * 4;
      if (tex.runs)
        RunSpan(row, xa, xb, texRow, tex.runs->Row(ty), tex.width, u, t.dux, t.white, t.flatColor);
      else
        MixedRowSpan(row, xa, xb, texRow, tex.width, u, t.dux, t.white, t.flatColor);
      return;
    }
    // Turned or sheared: the texture row changes along the span.
    BlendSpan(row, xa, xb, t.white, t.flatColor, [&] {
      const size_t texel = size_t(TexelIndex(v, tex.height)) * size_t(tex.width) + size_t(TexelIndex(u, tex.width));
      u += t.dux;
      v += t.dvx;
      return Load(tex.texels + texel * 4);
    });
    return;
  }
  // Colours vary over the triangle.
  int64_t c[4];
  for (int k = 0; k < 4; ++k) c[k] = t.color[k] + dx * t.dcx[k] + dy * t.dcy[k];
  for (int x = xa; x < xb; ++x, u += t.dux, v += t.dvx) {
    const uint32_t r = Channel(c[0]), g = Channel(c[1]), b = Channel(c[2]), a = Channel(c[3]);
    for (int k = 0; k < 4; ++k) c[k] += t.dcx[k];
    uint32_t s;
    if (tex.texels) {
      const size_t texel = size_t(TexelIndex(v, tex.height)) * size_t(tex.width) + size_t(TexelIndex(u, tex.width));
      s = Modulate(Load(tex.texels + texel * 4), r, g, b, a);
    } else {
      s = r | (g << 8) | (b << 16) | (a << 24);
    }
    Blend(row + size_t(x) * 4, s);
  }
}

}  // namespace

void DrawSpan(const RasterTarget& target, const TriangleSetup& t, int y, int x0, int x1) {
  DrawSpanAt(target.pixels + size_t(y) * size_t(target.pitch), t, y, x0, x1);
}

void SplitSpan(const TriangleSetup& t, int y, int x0, int x1, std::vector<SpanPiece>& out) {
  if (x0 >= x1) return;
  const uint32_t alpha = t.flatColor >> 24;
  if (!t.flat) {
    out.push_back({y, x0, x1, SpanPiece::Kind::Any});
    return;
  }
  if (!t.texture.texels) {
    if (alpha > 0) out.push_back({y, x0, x1, alpha == 255 ? SpanPiece::Kind::Cover : SpanPiece::Kind::Any});
    return;
  }
  const int64_t dx = x0 - t.x0, dy = y - t.y0;
  const int ty = SpanTextureRow(t, t.v + dx * t.dvx + dy * t.dvy, x0, x1);
  if (ty < 0) {
    out.push_back({y, x0, x1, SpanPiece::Kind::Any});
    return;
  }
  if (!t.texture.runs) {
    out.push_back({y, x0, x1, SpanPiece::Kind::Row});
    return;
  }
  WalkRuns(t.texture.runs->Row(ty), t.texture.width, x0, x1, t.u + dx * t.dux + dy * t.duy, t.dux,
           [&](TexelRuns::Kind kind, int x, int end, int64_t, bool atEdge) {
             if (kind == TexelRuns::Kind::Clear) return;
             SpanPiece::Kind k = SpanPiece::Kind::Row;
             if (kind == TexelRuns::Kind::Opaque && alpha == 255)
               k = atEdge ? SpanPiece::Kind::Cover : SpanPiece::Kind::CoverInside;
             if (k == SpanPiece::Kind::Row && !out.empty() && out.back().kind == k && out.back().y == y &&
                 out.back().x1 == x)
               out.back().x1 = end;
             else
               out.push_back({y, x, end, k});
           });
}

void DrawPiece(const RasterTarget& target, const TriangleSetup& t, const SpanPiece& p) {
  uint8_t* row = target.pixels + size_t(p.y) * size_t(target.pitch);
  const RasterTexture& tex = t.texture;
  if (p.kind == SpanPiece::Kind::Any) {
    DrawSpanAt(row, t, p.y, p.x0, p.x1);
    return;
  }
  if (!tex.texels) {
    FlatSpan(row, p.x0, p.x1, t.flatColor);
    return;
  }
  const int64_t dx = p.x0 - t.x0, dy = p.y - t.y0;
  const int64_t u = t.u + dx * t.dux + dy * t.duy;
  const uint8_t* texRow =
      tex.texels + size_t(TexelIndex(t.v + dx * t.dvx + dy * t.dvy, tex.height)) * size_t(tex.width) * 4;
  if (p.kind == SpanPiece::Kind::Row)
    MixedRowSpan(row, p.x0, p.x1, texRow, tex.width, u, t.dux, t.white, t.flatColor);
  else
    OpaqueRowSpan(row, p.x0, p.x1, texRow, tex.width, u, t.dux, t.white, t.flatColor,
                  p.kind == SpanPiece::Kind::CoverInside);
}

}  // namespace rh
