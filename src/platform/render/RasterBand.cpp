#include "platform/render/RasterBand.h"

#include <algorithm>
#include <bit>

namespace rh {

namespace {

// A visible piece of a triangle's row.
struct Piece {
  int triangle;
  SpanPiece span;
};

// The covered pixels of a row, one bit each: marking and searching a range costs a few words
// however finely the row is cut up (many small sprites).
class RowCover {
 public:
  explicit RowCover(uint64_t* words) : w_(words) {}

  void Cover(int x0, int x1) {
    if (x0 >= x1) return;
    const int a = x0 >> 6, b = (x1 - 1) >> 6;
    const uint64_t first = ~uint64_t(0) << (x0 & 63), last = ~uint64_t(0) >> (63 - ((x1 - 1) & 63));
    if (a == b) {
      w_[a] |= first & last;
      return;
    }
    w_[a] |= first;
    for (int i = a + 1; i < b; ++i) w_[i] = ~uint64_t(0);
    w_[b] |= last;
  }

  // Calls visible(a, b) for every stretch of [x0, x1) not covered.
  template <class Visible>
  void Uncovered(int x0, int x1, Visible&& visible) const {
    for (int x = Next(x0, x1, false); x < x1;) {
      const int end = Next(x, x1, true);
      visible(x, end);
      x = Next(end, x1, false);
    }
  }

 private:
  // The first pixel in [x, x1) whose bit is `covered`, or x1.
  int Next(int x, int x1, bool covered) const {
    while (x < x1) {
      const uint64_t word = covered ? w_[x >> 6] : ~w_[x >> 6];
      const uint64_t bits = word >> (x & 63);
      if (bits) return std::min(x1, x + std::countr_zero(bits));
      x = (x | 63) + 1;
    }
    return x1;
  }
  uint64_t* w_;
};

// Per thread, reused from frame to frame so a band allocates nothing once warmed up.
struct Scratch {
  std::vector<uint64_t> covered;  // the band's rows, `words` each
  std::vector<Piece> pieces;
  std::vector<RowSpan> spans;
  std::vector<SpanPiece> split;
};

}  // namespace

void DrawBand(const RasterTarget& target, const std::vector<TriangleSetup>& triangles, int y0, int y1, bool clear,
              uint32_t clearColor) {
  if (y0 >= y1) return;
  thread_local Scratch s;
  const size_t words = size_t(target.width + 63) / 64;
  s.covered.assign(size_t(y1 - y0) * words, 0);
  auto cover = [&](int y) { return RowCover(s.covered.data() + size_t(y - y0) * words); };
  s.pieces.clear();

  // Front to back: what each triangle still shows, and what it hides.
  for (size_t i = triangles.size(); i-- > 0;) {
    const TriangleSetup& t = triangles[i];
    if (t.y1 <= y0 || t.y0 >= y1) continue;
    s.spans.clear();
    TriangleSpans(t, y0, y1, s.spans);
    for (const RowSpan& span : s.spans) {
      RowCover covered = cover(span.y);
      s.split.clear();
      covered.Uncovered(span.x0, span.x1, [&](int a, int b) { SplitSpan(t, span.y, a, b, s.split); });
      for (const SpanPiece& p : s.split) {
        s.pieces.push_back({int(i), p});
        if (p.covers()) covered.Cover(p.x0, p.x1);
      }
    }
  }

  if (clear)
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(target.pixels + size_t(y) * size_t(target.pitch));
      cover(y).Uncovered(0, target.width, [&](int a, int b) { std::fill(row + a, row + b, clearColor); });
    }
  // Back to front: the visible pieces in drawing order.
  for (size_t k = s.pieces.size(); k-- > 0;) {
    const Piece& p = s.pieces[k];
    DrawPiece(target, triangles[size_t(p.triangle)], p.span);
  }
}

}  // namespace rh
