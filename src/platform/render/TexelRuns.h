#pragma once
// Where a picture is clear, opaque or in between, row by row, as runs of texels. The
// software rasteriser skips clear runs without reading them and copies opaque runs without
// blending; only the "mixed" runs (soft edges, glyphs) need the per-texel alpha test.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Image.h"

namespace rh {

class TexelRuns {
 public:
  enum class Kind : uint8_t { Clear, Opaque, Mixed };
  struct Run {
    int32_t end = 0;  // texel columns [end of the previous run, end)
    Kind kind = Kind::Mixed;
  };
  // Clear and opaque stretches shorter than this are folded into mixed runs: a run costs a
  // search and a division, a handful of texels cost less tested one by one.
  static constexpr int kShortestRun = 8;

  TexelRuns() = default;
  explicit TexelRuns(const Image& image);

  int height() const { return int(rowStart_.empty() ? 0 : rowStart_.size() - 1); }
  // The runs of row y, left to right, covering the whole width.
  std::span<const Run> Row(int y) const {
    return {runs_.data() + rowStart_[size_t(y)], runs_.data() + rowStart_[size_t(y) + 1]};
  }
  size_t runCount() const { return runs_.size(); }

 private:
  std::vector<Run> runs_;
  std::vector<uint32_t> rowStart_;  // index of each row's first run; one more for the end
};

}  // namespace rh
