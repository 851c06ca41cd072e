#pragma once
// The corners of an outline in a uniform grid, so "which corners lie in this box" looks at a
// few cells instead of every corner: it keeps ear clipping near-linear on long outlines.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/math/Math.h"

namespace rh {

class PointGrid {
 public:
  explicit PointGrid(const std::vector<Vec2>& points) : alive_(points.size(), true) {
    if (points.empty()) return;
    lo_ = hi_ = points[0];
    for (const Vec2& p : points) {
      lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y)};
      hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y)};
    }
    // About one corner per cell.
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(points.size()))));
    columns_ = rows_ = std::min(side, 2048);
    cellW_ = std::max((hi_.x - lo_.x) / static_cast<float>(columns_), 1e-6f);
    cellH_ = std::max((hi_.y - lo_.y) / static_cast<float>(rows_), 1e-6f);
    cells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
    for (size_t i = 0; i < points.size(); ++i) cells_[Cell(Column(points[i].x), Row(points[i].y))].push_back(i);
  }

  void Remove(size_t index) { alive_[index] = false; }

  // Calls visit(index) for each corner still there that may lie in [lo, hi] (widened a little
  // so that rounding never hides one); stops early when visit returns true.
  template <class Visit>
  bool AnyIn(Vec2 lo, Vec2 hi, Visit&& visit) const {
    if (cells_.empty()) return false;
    const float margin = 1e-3f * std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f});
    const int c0 = Column(lo.x - margin), c1 = Column(hi.x + margin);
    const int r0 = Row(lo.y - margin), r1 = Row(hi.y + margin);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        for (size_t i : cells_[Cell(c, r)])
          if (alive_[i] && visit(i)) return true;
    return false;
  }

 private:
  int Column(float x) const {
    const float f = std::floor((x - lo_.x) / cellW_);
    return f <= 0 ? 0 : f >= static_cast<float>(columns_ - 1) ? columns_ - 1 : static_cast<int>(f);
  }
  int Row(float y) const {
    const float f = std::floor((y - lo_.y) / cellH_);
    return f <= 0 ? 0 : f >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(f);
  }
  size_t Cell(int c, int r) const { return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c); }

  std::vector<bool> alive_;
  Vec2 lo_, hi_;
  int columns_ = 1, rows_ = 1;
  float cellW_ = 1, cellH_ = 1;
  std::vector<std::vector<size_t>> cells_;
};

}  // namespace rh
