#pragma once
// Headless drawing: nothing is drawn, only counted (tests look at the counts).
#include "platform/render/RenderBackend.h"

namespace rh {

class NullBackend final : public RenderBackend {
 public:
  NullBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}
  void Resize(int width, int height) { width_ = width; height_ = height; }

  int width() const override { return width_; }
  int height() const override { return height_; }
  void BeginFrame() override { drawCalls = triangles = 0; }
  void Clear(const Color&) override {}
  void DrawTriangles(const TextureData*, const Vertex*, int, const int*, int indexCount) override {
    ++drawCalls;
    triangles += indexCount / 3;
  }
  bool ReadPixels(Image&) override { return false; }

  int drawCalls = 0;   // this frame
  int triangles = 0;   // this frame

 private:
  int width_, height_;
};

}  // namespace rh
