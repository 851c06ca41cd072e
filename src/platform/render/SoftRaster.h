#pragma once
// Our own triangle rasteriser for drawing without a GPU: textured triangles with per-vertex
// colour, nearest texel sampling and "over" blending, into an RGBA image. Exact integer edge
// tests (1/16 pixel) with the top-left rule, so the two triangles of a quad never both draw
// the pixels of their shared edge. Texture coordinates and colours are fixed-point planes
// over the pixels, so a pixel's texel does not depend on where its row or band starts: a
// frame's triangles can be drawn in horizontal bands on several threads with the same result.
//
// A triangle is set up once (SetupTriangle) and then drawn row range by row range. Rows are
// walked as exact spans; along a span that stays in one texture row, the texture's clear runs
// are skipped unread and its opaque runs copied without blending.
#include <cstdint>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"

namespace rh {

class TexelRuns;

struct RasterTarget {
  uint8_t* pixels = nullptr;  // RGBA rows
  int width = 0, height = 0;
  int pitch = 0;              // bytes per row, a multiple of 4
};

struct ClipBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels [x0, x1) × [y0, y1)
};

// A texture as the rasteriser reads it. Null texels: flat colour.
struct RasterTexture {
  const uint8_t* texels = nullptr;  // RGBA, `width` texels per row
  int width = 0, height = 0;
  const TexelRuns* runs = nullptr;  // optional: clear / opaque shortcuts
};

struct TriangleSetup {
  struct Edge {
    int64_t a = 0, b = 0, c = 0;  // E = a·x + b·y + c over subpixel centres; inside when E >= 0
  };
  Edge edge[3];
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels that may be covered, inside the clip
  // Texture coordinates in texels at the centre of pixel (x0, y0) and their steps per pixel,
  // 32 fractional bits.
  int64_t u = 0, dux = 0, duy = 0, v = 0, dvx = 0, dvy = 0;
  // Vertex colours (RGBA, 0..255) the same way with 16 fractional bits; used unless `flat`.
  int64_t color[4] = {}, dcx[4] = {}, dcy[4] = {};
  uint32_t flatColor = 0;  // RGBA packed little-endian (R in the low byte)
  bool flat = true;        // one colour at all three corners
  bool white = true;       // flat opaque white: texels as they are
  RasterTexture texture;
};

// Prepares a triangle for drawing inside `clip`. False when it covers no pixel of it.
bool SetupTriangle(const ClipBox& clip, const RasterTexture& texture, const Vertex& a, const Vertex& b,
                   const Vertex& c, TriangleSetup& out);

// Draws the rows [y0, y1) of a set-up triangle.
void DrawTriangleRows(const RasterTarget& target, const TriangleSetup& t, int y0, int y1);

// The same in pieces, for drawing only what stays visible (RasterBand.h):
struct RowSpan {
  int y, x0, x1;  // pixels [x0, x1) of row y
};
// Part of a span by what its pixels are. Cover parts are drawn opaque (nothing under them
// shows); CoverInside ones also read no texel column held to the texture's edge. Row parts
// read one texture row and test each texel; Any parts take the general path.
struct SpanPiece {
  enum class Kind : uint8_t { Cover, CoverInside, Row, Any };
  int y, x0, x1;
  Kind kind;
  bool covers() const { return kind == Kind::Cover || kind == Kind::CoverInside; }
};
// Appends the covered pixels of every row of [y0, y1) that has some, top to bottom.
void TriangleSpans(const TriangleSetup& t, int y0, int y1, std::vector<RowSpan>& out);
// Draws pixels [x0, x1) of row y; they must lie inside the triangle's span of that row.
void DrawSpan(const RasterTarget& target, const TriangleSetup& t, int y, int x0, int x1);
// Appends the pieces of [x0, x1) of row y (part of the triangle's span) left to right;
// clear texels make no piece.
void SplitSpan(const TriangleSetup& t, int y, int x0, int x1, std::vector<SpanPiece>& out);
void DrawPiece(const RasterTarget& target, const TriangleSetup& t, const SpanPiece& piece);

// Draws the same pixels the plain way: every pixel of the box tested, sampled and blended on
// its own, no spans or runs. The measure of DrawTriangleRows in tests.
void DrawTriangleReference(const RasterTarget& target, const TriangleSetup& t);

}  // namespace rh
