/*
 * Gathers vertices and indices in two buffers and hands them to the back end when the texture
 * changes, the batch fills up or Flush is called. Quad and Polygon map their corners to pixels,
 * then go through mask clipping where needed and end in Emit, while Triangles appends directly.
 * Begin must come first: it sets the back end and resets matrix, masks and interaction, so callers
 * set those afterwards.
 */
#include "platform/render/DrawList.h"

namespace rh {

namespace {
constexpr size_t kMaxBatchVertices = 1 << 16;

// A cheap box test before the exact clipping; boxes that merely touch count as overlapping.
bool Overlaps(const ConvexOutline& m, Vec2 lo, Vec2 hi) {
  return m.lo.x <= hi.x && lo.x <= m.hi.x && m.lo.y <= hi.y && lo.y <= m.hi.y;
}
}  // namespace

void DrawList::Begin(RenderBackend& backend) {
  backend_ = &backend;
  outputSize_ = {float(backend.width()), float(backend.height())};
  matrix_ = Mat2D{};
  masks_ = nullptr;
  interaction_ = SpriteMaskInteraction::None;
  texture_ = nullptr;
  vertices_.clear();
  indices_.clear();
  batches_ = 0;
  // Room for 1024 quads at 4 vertices and 6 indices each. Clearing a vector keeps its capacity, so
  // this normally runs once.
  if (vertices_.capacity() < 4096) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
  }
}

void DrawList::Use(const TextureData* texture, int extraVertices) {
  // The limit is checked before appending: with 65534 vertices waiting, a quad would make 65538,
  // so the batch goes out first. One larger Triangles call is not split.
  if (texture != texture_ || vertices_.size() + size_t(extraVertices) > kMaxBatchVertices) {
    Flush();
    texture_ = texture;
  }
}

void DrawList::Flush() {
  if (!backend_ || indices_.empty()) {
    vertices_.clear();
    indices_.clear();
    return;
  }
  backend_->DrawTriangles(texture_, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
  ++batches_;
  vertices_.clear();
  indices_.clear();
}

void DrawList::Emit(const TextureData* texture, const ClipPolygon& poly, const Color& color) {
  // Clipping can leave fewer than three corners, which means nothing to draw.
  if (poly.n < 3) return;
  Use(texture, poly.n);
  // Read after Use, which may have flushed and emptied the buffer; an earlier value would point
  // past the new batch.
  const int base = int(vertices_.size());
  Vertex v;
  SetVertexColor(v, color);  // once for all corners
  for (int i = 0; i < poly.n; ++i) {
    v.x = poly.v[size_t(i)].p.x;
    v.y = poly.v[size_t(i)].p.y;
    v.u = poly.v[size_t(i)].uv.x;
    v.v = poly.v[size_t(i)].uv.y;
    vertices_.push_back(v);
  }
  // Fan around corner 0: four corners give (0,1,2) and (0,2,3), each offset by base.
  for (int i = 1; i + 1 < poly.n; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void DrawList::Quad(const TextureData* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color) {
  if (color.a <= 0) return;
  ClipPolygon poly;
  poly.n = 4;
  for (int i = 0; i < 4; ++i) poly.v[size_t(i)] = {matrix_.Apply(corners[i]), uvs[i]};
  // Unmasked quads skip the bounding box work in ClipAndEmit.
  if (interaction_ == SpriteMaskInteraction::None) {
    Emit(texture, poly, color);
    return;
  }
  ClipAndEmit(texture, poly, color);
}

void DrawList::Polygon(const TextureData* texture, const ClipVertex* corners, int count, const Color& color) {
  if (count < 3 || color.a <= 0) return;
  ClipPolygon poly;
  poly.n = std::min(count, ClipPolygon::kMax);
  for (int i = 0; i < poly.n; ++i) poly.v[size_t(i)] = {matrix_.Apply(corners[i].p), corners[i].uv};
  ClipAndEmit(texture, poly, color);
}

void DrawList::ClipAndEmit(const TextureData* texture, const ClipPolygon& poly, const Color& color) {
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  for (int i = 0; i < poly.n; ++i) {
    const Vec2 p = poly.v[size_t(i)].p;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  if (interaction_ == SpriteMaskInteraction::None || !masks_) {
    // Without a mask list nothing can be inside a mask, so such shapes vanish and the others are
    // drawn whole.
    if (interaction_ != SpriteMaskInteraction::VisibleInsideMask) Emit(texture, poly, color);
    return;
  }
  if (interaction_ == SpriteMaskInteraction::VisibleInsideMask) {
    // Visible wherever any mask covers it.
    ClipPolygon inside;
    for (const ConvexOutline& m : *masks_) {
      if (!Overlaps(m, lo, hi)) continue;
      ClipInside(poly, m, inside);
      Emit(texture, inside, color);
    }
    return;
  }
  // Visible outside every mask: cut each mask out of the remaining pieces in turn.
  piecesA_.clear();
  piecesA_.push_back(poly);
  ClipPolygon cut[ConvexOutline::kMaxOutline];
  for (const ConvexOutline& m : *masks_) {
    // lo and hi still bound the original shape, and so every piece cut from it; a mask that misses
    // them cannot touch any piece.
    if (!Overlaps(m, lo, hi)) continue;
    piecesB_.clear();
    for (const ClipPolygon& piece : piecesA_) {
      const int k = ClipOutside(piece, m, cut);
      for (int i = 0; i < k; ++i) piecesB_.push_back(cut[i]);
    }
    // The pieces left by this mask become the input for the next one. Swapping reuses both
    // buffers.
    piecesA_.swap(piecesB_);
    if (piecesA_.empty()) return;
  }
  for (const ClipPolygon& piece : piecesA_) Emit(texture, piece, color);
}

void DrawList::Triangles(const TextureData* texture, const Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  Use(texture, vertexCount);
  const int base = int(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  // Incoming indices count from the caller's first vertex, so they are shifted to where those
  // vertices landed in the batch.
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

}  // namespace rh
