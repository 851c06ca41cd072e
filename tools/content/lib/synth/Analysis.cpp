/*
 * Measures a clip by walking its interleaved samples one channel at a time: power, peak and clip
 * count pool over the channels, offset and seam keep the worst channel, and the collected steps
 * are ranked at the end.
 */
#include "Analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rhtool::synth {

SoundStats Analyse(const Signal& s) {
  SoundStats st;
  st.seconds = s.Seconds();
  std::size_t frames = s.Frames();
  if (frames == 0) return st;
  double sumSq = 0;
  std::vector<float> steps;
  steps.reserve(s.samples.size());
  for (int c = 0; c < s.channels; ++c) {
    double sum = 0;
    for (std::size_t i = 0; i < frames; ++i) {
      float v = s.samples[i * s.channels + c];
      sum += v;
      sumSq += double(v) * v;
      st.peak = std::max(st.peak, double(std::abs(v)));
      if (std::abs(v) >= 0.99997f) ++st.clipped;
      if (i > 0) steps.push_back(std::abs(v - s.samples[(i - 1) * s.channels + c]));
    }
    double mean = sum / frames;
    // Compared by size but stored with its sign, so -0.02 replaces 0.01.
    if (std::abs(mean) > std::abs(st.offset)) st.offset = mean;
    st.seamStep = std::max(st.seamStep, double(std::abs(s.samples[c] - s.samples[(frames - 1) * s.channels + c])));
  }
  st.rms = std::sqrt(sumSq / double(s.samples.size()));
  if (!steps.empty()) {
    // Of 10000 steps this picks index 9990; the minimum keeps the index inside the list.
    std::size_t k = std::min(steps.size() - 1, std::size_t(double(steps.size()) * 0.999));
    std::nth_element(steps.begin(), steps.begin() + k, steps.end());
    st.typicalStep = steps[k];
  }
  return st;
}

}  // namespace rhtool::synth
