#pragma once
// The one small interface every way of putting pixels somewhere implements: textured
// triangles with per-vertex colour and alpha, clear, present, read back the frame.
// Positions are output pixels, origin top-left, y down; texture coordinates are 0..1.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace rh {

// Laid out like SDL_Vertex so the SDL back ends hand batches over without copying.
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

inline void SetVertexColor(Vertex& v, const Color& c) {
  auto to8 = [](float f) { return uint8_t(std::lround(Clamp01(f) * 255.0f)); };
  v.r = to8(c.r);
  v.g = to8(c.g);
  v.b = to8(c.b);
  v.a = to8(c.a);
}

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  // Start of a frame: back ends drop their copies of textures that no longer exist.
  virtual void BeginFrame() {}
  virtual void Clear(const Color& color) = 0;
  // `indices` index into `vertices` three at a time. A null texture draws flat colour.
  virtual void DrawTriangles(const TextureData* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) = 0;
  // Limits drawing to a rectangle of output pixels; null lifts the limit.
  virtual void SetClipRect(const Rect* pixels) {}
  virtual void Present() {}
  // The frame drawn so far, as RGBA. False where there are no pixels (the null back end).
  virtual bool ReadPixels(Image& out) = 0;
};

// The current frame as PNG bytes; empty when the back end keeps no pixels.
std::vector<uint8_t> ReadFramePng(RenderBackend& backend);

}  // namespace rh
