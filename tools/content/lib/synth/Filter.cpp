/*
 * Set turns a filter type, cutoff and q into coefficients, which Process then applies sample by
 * sample. Set leaves the running state alone, so the cutoff can be changed in the middle of a
 * sound without restarting the filter.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace rhtool::synth {

// None has no name here, so "none" returns false like a misspelling, and out stays unchanged.
bool FilterFromName(std::string_view name, FilterType& out) {
  struct Entry { std::string_view name; FilterType type; };
  static constexpr Entry kTypes[] = {{"lowpass", FilterType::LowPass},
                                     {"highpass", FilterType::HighPass},
                                     {"bandpass", FilterType::BandPass},
                                     {"onepole", FilterType::OnePole}};
  for (const auto& e : kTypes)
    if (e.name == name) {
      out = e.type;
      return true;
    }
  return false;
}

void Biquad::Set(FilterType type, double cutoff, double q) {
  // The upper limit keeps w below pi, where the formulas still hold; q is floored below so alpha
  // never divides by zero.
  double f = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
  double w = 2.0 * std::numbers::pi * f / kSampleRate;
  double cw = std::cos(w), sw = std::sin(w);
  double alpha = sw / (2.0 * std::max(q, 0.1));
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (type) {
    case FilterType::None:
      b0_ = 1, b1_ = b2_ = a1_ = a2_ = 0;
      return;
    case FilterType::OnePole: {  // y += k (x - y), written in biquad form
      double k = 1.0 - std::exp(-w);
      b0_ = k, b1_ = 0, b2_ = 0, a1_ = -(1.0 - k), a2_ = 0;
      return;
    }
    case FilterType::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      break;
    case FilterType::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      break;
    case FilterType::BandPass:  // unity gain at the centre
      b0 = alpha, b1 = 0, b2 = -alpha;
      break;
  }
  a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
  // Process assumes a leading feedback coefficient of 1, hence the division by a0.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

}  // namespace rhtool::synth
