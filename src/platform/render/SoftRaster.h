#pragma once
// Our own triangle rasteriser for drawing without a GPU: textured triangles with per-vertex
// colour, nearest texel sampling and "over" blending, into an RGBA image. Exact integer edge
// tests (1/16 pixel) with the top-left rule, so the two triangles of a quad never both draw
// the pixels of their shared edge. A frame's triangles can be drawn in horizontal bands on
// several threads; each band keeps the drawing order, so the result is the same.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"

namespace rh {

struct RasterTarget {
  uint8_t* pixels = nullptr;  // RGBA rows
  int width = 0, height = 0;
  int pitch = 0;              // bytes per row
};

struct ClipBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels [x0, x1) × [y0, y1)
};

// Draws one triangle (texture null: flat colour) limited to `clip`.
void RasterTriangle(const RasterTarget& target, const ClipBox& clip, const Image* texture, const Vertex& a,
                    const Vertex& b, const Vertex& c);

}  // namespace rh
