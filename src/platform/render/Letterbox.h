#pragma once
// The game is made for landscape screens. On an output taller than it is wide (a phone held
// upright, a narrow window) it is shown in a 16:9 band across the middle with black bars
// above and below, so the level and the controls keep their landscape layout instead of
// squeezing the world off the sides.
//
//   const rh::Rect area = rh::GameArea(720, 1280);   // {0, 437, 720, 405}
//   rh::LetterboxBackend box(output, area);          // draws into `output`, sized as `area`
//   rh::Renderer::RenderFrame(scene, &persistent, box);
//
// Everything that lays out or hits the screen (canvases, cameras, touches) works in the
// band's own pixels: Device::Info's screen size is the band's, and pointer positions are
// made relative to its top-left corner.
#include "platform/math/Math.h"
#include "platform/render/RenderBackend.h"

namespace rh {

// The part of a width × height output the game draws into: all of it when it is at least as
// wide as it is high, else a centred 16:9 band of the full width (whole pixels).
Rect GameArea(int width, int height);

// Fills a rectangle of a back end's pixels with one colour (two triangles).
void FillRect(RenderBackend& backend, const Rect& pixels, const Color& color);

// A back end that draws into a rectangle of another one: positions are moved by the area's
// corner, drawing is kept inside it, and a clear paints the rest of the output black.
class LetterboxBackend final : public RenderBackend {
 public:
  LetterboxBackend(RenderBackend& output, Rect area) : output_(output), area_(area) {}
  void SetArea(Rect area) { area_ = area; }
  const Rect& area() const { return area_; }

  int width() const override { return int(area_.width); }
  int height() const override { return int(area_.height); }
  void BeginFrame() override { output_.BeginFrame(); }
  void Clear(const Color& color) override;
  void DrawTriangles(const TextureData* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  void SetClipRect(const Rect* pixels) override;
  void Present() override { output_.Present(); }
  // The whole output, bars included.
  bool ReadPixels(Image& out) override { return output_.ReadPixels(out); }

 private:
  bool whole() const;
  RenderBackend& output_;
  Rect area_;
  std::vector<Vertex> moved_;
};

}  // namespace rh
