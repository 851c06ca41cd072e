#pragma once
// Resonant low / high / band-pass filters (the usual biquad forms) and a one-pole low-pass.
#include <string_view>

namespace rhtool::synth {

enum class FilterType { None, LowPass, HighPass, BandPass, OnePole };

bool FilterFromName(std::string_view name, FilterType& out);

class Biquad {
 public:
  void Set(FilterType type, double cutoff, double q);
  float Process(float x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return float(y);
  }
  void Reset() { z1_ = z2_ = 0; }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

}  // namespace rhtool::synth
