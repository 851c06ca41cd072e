#pragma once
// Packs rectangles into as few pages as it can (skyline, bottom-left first), each page at
// most maxSide × maxSide and as small a power of two as fits. Every rectangle gets a cell
// `padding` pixels larger on each side; cells never overlap and stay inside their page.
#include <vector>

namespace rhtool::atlas {

struct PackSize {
  int width = 0, height = 0;
};

struct PackPlacement {
  int page = -1;
  int x = 0, y = 0;  // top-left of the picture itself (inside its cell's padding)
};

struct PackResult {
  std::vector<PackPlacement> placements;  // one per input, same order
  std::vector<PackSize> pages;
};

// False when a rectangle (plus padding) is larger than a page.
bool Pack(const std::vector<PackSize>& sizes, int maxSide, int padding, PackResult& out);

}  // namespace rhtool::atlas
