#pragma once
// Drawing of UI shapes: convex polygons in an element's local space, mapped to output pixels,
// cut to the rectangles of the masks above them on the CPU (no stencil), tinted by the
// opacity of the groups above them, and handed to the frame's draw list.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/MaskClip.h"
#include "platform/render/Texture.h"

namespace rh {

// A convex piece of UI geometry in local units with its texture coordinates.
struct UiPolygon {
  static constexpr int kMax = 8;
  ClipVertex v[kMax];
  int n = 0;
  void Add(Vec2 p, Vec2 uv) {
    if (n < kMax) v[n++] = {p, uv};
  }
};

// An axis-aligned quad; uvLo belongs to `lo` (bottom-left), uvHi to `hi`.
UiPolygon MakeQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi);
// Twice the area of a polygon (tests and geometry checks).
float PolygonArea(const UiPolygon& p);

class UiDraw {
 public:
  // Starts a canvas on `draw` for an output of w × h pixels.
  void Begin(DrawList& draw, int width, int height, float pixelsPerUnit, float referencePixelsPerUnit);

  // Local → output pixels of the element being drawn.
  Mat2D matrix;
  // Opacity of the groups above the element being drawn.
  float alpha = 1;
  // Output pixels per canvas unit (text makes its glyphs at this size).
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }

  // Masks: a rectangle given by its four corners in output pixels.
  void PushClip(const Vec2 corners[4]);
  void PopClip();
  size_t clipDepth() const { return clips_.size(); }

  void Polygon(const TextureData* texture, const UiPolygon& local, const Color& color);
  void Polygon(const TextureData* texture, const UiPolygon& local, const Mat2D& toPixels, const Color& color);
  void Quad(const TextureData* texture, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Color& color) {
    Polygon(texture, MakeQuad(lo, hi, uvLo, uvHi), color);
  }

  int polygonsDrawn() const { return drawn_; }

 private:
  struct Clip {
    ConvexOutline outline;
    bool axisAligned = false;
  };
  DrawList* list_ = nullptr;
  float pixelsPerUnit_ = 1;
  float referencePixelsPerUnit_ = 128;
  Vec2 screenHi_;
  std::vector<Clip> clips_;
  int drawn_ = 0;
};

}  // namespace rh
