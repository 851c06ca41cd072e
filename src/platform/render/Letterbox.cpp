/*
 * Computes the band for upright outputs and wraps a back end so that drawing code can work from
 * (0, 0) of that band. Vertices and clip rectangles are shifted by the band's corner on the way
 * through; when the area covers the whole output, calls are passed on unchanged.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace rh {

Rect GameArea(int width, int height) {
  if (width <= 0 || height <= 0 || width >= height) return {0, 0, float(std::max(width, 0)), float(std::max(height, 0))};
  // For 1080 x 1920 the height 607.5 rounds to 608 and the band starts at 656. The minimum of 1
  // keeps a very narrow output from getting an empty band.
  const int bandHeight = std::max(1, int(std::lround(double(width) * 9.0 / 16.0)));
  const int top = (height - bandHeight) / 2;
  return {0, float(top), float(width), float(bandHeight)};
}

bool LetterboxBackend::whole() const {
  return area_.x == 0 && area_.y == 0 && int(area_.width) == output_.width() && int(area_.height) == output_.height();
}

void LetterboxBackend::Clear(const Color& color) {
  if (whole()) {
    output_.Clear(color);
    return;
  }
  output_.SetClipRect(nullptr);
  output_.Clear(Color::Black());
  // This clip stays set, so later drawing keeps off the bars.
  output_.SetClipRect(&area_);
  FillRect(output_, area_, color);
}

void FillRect(RenderBackend& backend, const Rect& r, const Color& color) {
  Vertex v[4];
  const Vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  for (int i = 0; i < 4; ++i) {
    v[i].x = corners[i].x;
    v[i].y = corners[i].y;
    SetVertexColor(v[i], color);
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  backend.DrawTriangles(nullptr, v, 4, indices, 6);
}

void LetterboxBackend::DrawTriangles(const TextureData* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
  if (whole()) {
    output_.DrawTriangles(texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  // The caller's vertices are const, so a copy is shifted; keeping it as a member reuses its
  // memory.
  moved_.assign(vertices, vertices + std::max(vertexCount, 0));
  for (Vertex& v : moved_) {
    v.x += area_.x;
    v.y += area_.y;
  }
  output_.DrawTriangles(texture, moved_.data(), vertexCount, indices, indexCount);
}

void LetterboxBackend::SetClipRect(const Rect* pixels) {
  if (whole()) {
    output_.SetClipRect(pixels);
    return;
  }
  // Null means the whole band here, not the whole output.
  Rect r = area_;
  if (pixels) {
    const float x0 = std::max(area_.x, pixels->x + area_.x), y0 = std::max(area_.y, pixels->y + area_.y);
    const float x1 = std::min(area_.x + area_.width, pixels->x + area_.x + pixels->width);
    const float y1 = std::min(area_.y + area_.height, pixels->y + area_.y + pixels->height);
    // With the area {0, 437, 720, 405}, a clip of {600, -20, 200, 100} becomes {600, 437, 120,
    // 80}. Without overlap the size is held at zero instead of going negative.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  output_.SetClipRect(&r);
}

}  // namespace rh
