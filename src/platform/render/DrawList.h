#pragma once
// Collects shapes into batches for the back end: consecutive shapes with the same texture
// go out as one DrawTriangles call. Shapes are given in any space; the current matrix maps
// them to output pixels. Shapes drawn with a mask interaction are clipped against the mask
// outlines (in output pixels) on the CPU.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/MaskClip.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteMaskInteraction.h"

namespace rh {

class DrawList {
 public:
  void Begin(RenderBackend& backend);
  void End() { Flush(); }
  RenderBackend* backend() const { return backend_; }
  // Size of the output in pixels (zero when the back end does not know it).
  Vec2 outputSize() const { return outputSize_; }

  void SetMatrix(const Mat2D& toPixels) { matrix_ = toPixels; }
  const Mat2D& matrix() const { return matrix_; }
  void SetMasks(const std::vector<ConvexOutline>* masksInPixels) { masks_ = masksInPixels; }
  void SetMaskInteraction(SpriteMaskInteraction m) { interaction_ = m; }

  // A quad with corners in order around it (e.g. bottom-left, bottom-right, top-right,
  // top-left) and their texture coordinates. A null texture draws flat colour.
  void Quad(const TextureData* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color);
  // A convex polygon, as a fan from its first corner.
  void Polygon(const TextureData* texture, const ClipVertex* corners, int count, const Color& color);
  // Triangles already in output pixels (no matrix, no masks).
  void Triangles(const TextureData* texture, const Vertex* vertices, int vertexCount, const int* indices,
                 int indexCount);
  void Flush();

  int batches() const { return batches_; }  // back end calls since Begin

 private:
  void Emit(const TextureData* texture, const ClipPolygon& poly, const Color& color);
  void ClipAndEmit(const TextureData* texture, const ClipPolygon& pixels, const Color& color);
  void Use(const TextureData* texture, int extraVertices);

  RenderBackend* backend_ = nullptr;
  Vec2 outputSize_;
  Mat2D matrix_;
  const std::vector<ConvexOutline>* masks_ = nullptr;
  SpriteMaskInteraction interaction_ = SpriteMaskInteraction::None;
  const TextureData* texture_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<ClipPolygon> piecesA_, piecesB_;
  int batches_ = 0;
};

}  // namespace rh
