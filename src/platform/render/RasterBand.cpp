#include "platform/render/RasterBand.h"

#include <algorithm>

namespace rh {

namespace {

struct PixelRange {
  int x0, x1;
};

// A visible piece of a triangle's row.
struct Piece {
  int triangle;
  SpanPiece span;
};

// Per thread, reused from frame to frame so a band allocates nothing once warmed up.
struct Scratch {
  std::vector<std::vector<PixelRange>> covered;  // per row of the band: sorted, disjoint
  std::vector<Piece> pieces;
  std::vector<RowSpan> spans;
  std::vector<SpanPiece> split;
};

// Calls visible(a, b) for every part of [x0, x1) outside the ranges of `covered`.
template <class Visible>
void Uncovered(const std::vector<PixelRange>& covered, int x0, int x1, Visible&& visible) {
  auto it = std::upper_bound(covered.begin(), covered.end(), x0, [](int x, const PixelRange& r) { return x < r.x1; });
  int x = x0;
  for (; it != covered.end() && it->x0 < x1; ++it) {
    if (it->x0 > x) visible(x, it->x0);
    x = std::max(x, it->x1);
  }
  if (x < x1) visible(x, x1);
}

// Adds [x0, x1) to the sorted, disjoint ranges, merging what touches it.
void Cover(std::vector<PixelRange>& covered, int x0, int x1) {
  auto first = std::lower_bound(covered.begin(), covered.end(), x0, [](const PixelRange& r, int x) { return r.x1 < x; });
  auto last = first;
  while (last != covered.end() && last->x0 <= x1) {
    x0 = std::min(x0, last->x0);
    x1 = std::max(x1, last->x1);
    ++last;
  }
  if (first == last) {
    covered.insert(first, {x0, x1});
    return;
  }
  *first = {x0, x1};
  covered.erase(first + 1, last);
}

}  // namespace

void DrawBand(const RasterTarget& target, const std::vector<TriangleSetup>& triangles, int y0, int y1, bool clear,
              uint32_t clearColor) {
  if (y0 >= y1) return;
  thread_local Scratch s;
  const size_t rows = size_t(y1 - y0);
  if (s.covered.size() < rows) s.covered.resize(rows);
  for (size_t r = 0; r < rows; ++r) s.covered[r].clear();
  s.pieces.clear();

  // Front to back: what each triangle still shows, and what it hides.
  for (size_t i = triangles.size(); i-- > 0;) {
    const TriangleSetup& t = triangles[i];
    if (t.y1 <= y0 || t.y0 >= y1) continue;
    s.spans.clear();
    TriangleSpans(t, y0, y1, s.spans);
    for (const RowSpan& span : s.spans) {
      std::vector<PixelRange>& covered = s.covered[size_t(span.y - y0)];
      s.split.clear();
      Uncovered(covered, span.x0, span.x1, [&](int a, int b) { SplitSpan(t, span.y, a, b, s.split); });
      for (const SpanPiece& p : s.split) {
        s.pieces.push_back({int(i), p});
        if (p.covers()) Cover(covered, p.x0, p.x1);
      }
    }
  }

  if (clear)
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(target.pixels + size_t(y) * size_t(target.pitch));
      Uncovered(s.covered[size_t(y - y0)], 0, target.width, [&](int a, int b) { std::fill(row + a, row + b, clearColor); });
    }
  // Back to front: the visible pieces in drawing order.
  for (size_t k = s.pieces.size(); k-- > 0;) {
    const Piece& p = s.pieces[k];
    DrawPiece(target, triangles[size_t(p.triangle)], p.span);
  }
}

}  // namespace rh
