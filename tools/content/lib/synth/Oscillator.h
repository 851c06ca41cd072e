#pragma once
// Band-limited oscillators (polyBLEP edges keep high notes from sounding harsh) and white
// noise. Every waveform is centred on zero, so narrow squares add no offset.
#include <cstdint>
#include <string_view>

#include "Random.h"

namespace rhtool::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// "sine", "square", ... ; false when the name is unknown.
bool WaveFromName(std::string_view name, Wave& out);

class Oscillator {
 public:
  // duty: fraction of the period a square spends high (0.5 is a plain square).
  // phase: starting point in the period, 0..1.
  Oscillator(Wave wave, double duty, double phase, std::uint32_t seed);

  // One sample at the given frequency in Hz; advances the phase.
  float Next(double freq);

 private:
  float SquareAt(double dt) const;
  float TriangleAt() const;

  Wave wave_;
  double duty_;
  double phase_;
  Random noise_;
};

}  // namespace rhtool::synth
