#pragma once
// A small room reverb: eight damped comb filters in parallel and four all-pass diffusers in
// series per channel, the right channel slightly detuned from the left for width.
#include <array>
#include <vector>

namespace rhtool::synth {

class Reverb {
 public:
  Reverb(double size, double damping, int channelOffset);
  float Process(float x);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  std::array<Comb, 8> combs_;
  std::array<Allpass, 4> allpasses_;
  float feedback_, damp_;
};

// Seconds for the reverb of the given size to fall by 60 dB.
double ReverbRingTime(double size);

}  // namespace rhtool::synth
