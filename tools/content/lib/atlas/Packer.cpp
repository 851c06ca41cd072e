#include "lib/atlas/Packer.h"

#include <algorithm>
#include <numeric>

namespace rhtool::atlas {

namespace {

class Skyline {
 public:
  Skyline(int w, int h) : w_(w), h_(h), segs_{{0, 0, w}} {}

  // Finds the lowest (then leftmost) spot for a w × h cell and takes it.
  bool Insert(int w, int h, int& outX, int& outY) {
    int bestY = h_ + 1, bestX = 0;
    size_t bestI = segs_.size();
    for (size_t i = 0; i < segs_.size(); ++i) {
      const int x = segs_[i].x;
      if (x + w > w_) break;
      int y = 0;
      for (size_t j = i; j < segs_.size() && segs_[j].x < x + w; ++j) y = std::max(y, segs_[j].y);
      if (y + h <= h_ && y < bestY) {
        bestY = y;
        bestX = x;
        bestI = i;
      }
    }
    if (bestI == segs_.size()) return false;
    outX = bestX;
    outY = bestY;
    // The new top edge replaces whatever lay under [x, x + w).
    std::vector<Seg> next;
    for (const Seg& s : segs_) {
      const int s0 = s.x, s1 = s.x + s.width;
      if (s1 <= bestX || s0 >= bestX + w) {
        next.push_back(s);
        continue;
      }
      if (s0 < bestX) next.push_back({s0, s.y, bestX - s0});
      if (s1 > bestX + w) next.push_back({bestX + w, s.y, s1 - (bestX + w)});
    }
    next.push_back({bestX, bestY + h, w});
    std::sort(next.begin(), next.end(), [](const Seg& a, const Seg& b) { return a.x < b.x; });
    segs_.clear();
    for (const Seg& s : next) {
      if (!segs_.empty() && segs_.back().y == s.y) segs_.back().width += s.width;
      else segs_.push_back(s);
    }
    return true;
  }

 private:
  struct Seg {
    int x, y, width;
  };
  int w_, h_;
  std::vector<Seg> segs_;
};

// Places `order` (indices) into one w × h page; returns the indices that did not fit.
std::vector<size_t> Fill(const std::vector<PackSize>& cells, const std::vector<size_t>& order, int w, int h,
                         int page, int padding, std::vector<PackPlacement>& out, bool stopAtFirstMiss) {
  Skyline sky(w, h);
  std::vector<size_t> missed;
  for (size_t i : order) {
    int x, y;
    if (sky.Insert(cells[i].width, cells[i].height, x, y)) {
      out[i] = {page, x + padding, y + padding};
    } else {
      missed.push_back(i);
      if (stopAtFirstMiss) return missed;
    }
  }
  return missed;
}

}  // namespace

bool Pack(const std::vector<PackSize>& sizes, int maxSide, int padding, PackResult& out) {
  out = {};
  out.placements.assign(sizes.size(), {});
  std::vector<PackSize> cells;
  for (const PackSize& s : sizes) {
    cells.push_back({s.width + 2 * padding, s.height + 2 * padding});
    if (cells.back().width > maxSide || cells.back().height > maxSide || s.width <= 0 || s.height <= 0) return false;
  }
  // Tall first, then wide, then by position: the same input always packs the same way.
  std::vector<size_t> remaining(sizes.size());
  std::iota(remaining.begin(), remaining.end(), size_t(0));
  std::stable_sort(remaining.begin(), remaining.end(), [&](size_t a, size_t b) {
    if (cells[a].height != cells[b].height) return cells[a].height > cells[b].height;
    return cells[a].width > cells[b].width;
  });
  while (!remaining.empty()) {
    long long area = 0;
    int widest = 0, tallest = 0;
    for (size_t i : remaining) {
      area += (long long)cells[i].width * cells[i].height;
      widest = std::max(widest, cells[i].width);
      tallest = std::max(tallest, cells[i].height);
    }
    const int page = int(out.pages.size());
    bool done = false;
    // The smallest power-of-two page (square, or half as high) that holds everything left.
    for (int side = 16; side <= maxSide && !done; side *= 2) {
      for (int h : {side / 2, side}) {
        if (h < tallest || side < widest || (long long)side * h < area) continue;
        std::vector<PackPlacement> trial = out.placements;
        if (Fill(cells, remaining, side, h, page, padding, trial, true).empty()) {
          out.placements = std::move(trial);
          out.pages.push_back({side, h});
          remaining.clear();
          done = true;
          break;
        }
      }
    }
    if (done) break;
    // Too much for one page: fill a full page and go on with the rest.
    std::vector<size_t> rest = Fill(cells, remaining, maxSide, maxSide, page, padding, out.placements, false);
    out.pages.push_back({maxSide, maxSide});
    if (rest.size() == remaining.size()) return false;  // cannot happen: every cell fits a page
    remaining = std::move(rest);
  }
  return true;
}

}  // namespace rhtool::atlas
