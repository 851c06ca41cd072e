#include "platform/render/TexelRuns.h"

namespace rh {

namespace {

TexelRuns::Kind KindOf(uint8_t alpha) {
  return alpha == 0 ? TexelRuns::Kind::Clear : alpha == 255 ? TexelRuns::Kind::Opaque : TexelRuns::Kind::Mixed;
}

// Appends `r` to the row, merging it into the last run when both are of one kind.
void Push(std::vector<TexelRuns::Run>& runs, size_t rowFirst, TexelRuns::Run r) {
  if (runs.size() > rowFirst && runs.back().kind == r.kind) runs.back().end = r.end;
  else runs.push_back(r);
}

}  // namespace

TexelRuns::TexelRuns(const Image& image) {
  rowStart_.reserve(size_t(image.height) + 1);
  std::vector<Run> raw;
  for (int y = 0; y < image.height; ++y) {
    rowStart_.push_back(uint32_t(runs_.size()));
    if (image.width <= 0) continue;
    // Exact runs first, then the short clear and opaque ones become mixed.
    raw.clear();
    const uint8_t* p = image.pixel(0, y);
    Kind kind = KindOf(p[3]);
    for (int x = 1; x < image.width; ++x) {
      const Kind k = KindOf(p[size_t(x) * 4 + 3]);
      if (k != kind) {
        raw.push_back({x, kind});
        kind = k;
      }
    }
    raw.push_back({image.width, kind});
    const size_t first = runs_.size();
    int32_t start = 0;
    for (const Run& r : raw) {
      const bool shortRun = r.kind != Kind::Mixed && r.end - start < kShortestRun;
      Push(runs_, first, {r.end, shortRun ? Kind::Mixed : r.kind});
      start = r.end;
    }
  }
  rowStart_.push_back(uint32_t(runs_.size()));
}

}  // namespace rh
