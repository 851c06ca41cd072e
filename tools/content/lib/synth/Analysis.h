#pragma once
// Measurements that stand in for listening: level, offset, clipping and how smoothly a loop's
// end runs into its start.
#include <cstddef>

#include "Signal.h"

namespace rhtool::synth {

struct SoundStats {
  double seconds = 0;
  double peak = 0;         // largest |sample|
  double rms = 0;          // over the whole clip, all channels
  double offset = 0;       // mean sample value (largest over the channels, by size)
  std::size_t clipped = 0; // samples at or beyond full scale
  double seamStep = 0;     // |first - last| sample (largest over the channels)
  double typicalStep = 0;  // 99.9th percentile of |sample-to-sample step| inside the clip
};

SoundStats Analyse(const Signal& signal);

}  // namespace rhtool::synth
