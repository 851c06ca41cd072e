/*
 * Produces one sample per call from a phase between 0 and 1, which Next reads first and then
 * advances by frequency over sample rate. Square and saw jump, so their edges are smoothed to
 * reduce aliasing; noise ignores the phase.
 */
#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace rhtool::synth {

bool WaveFromName(std::string_view name, Wave& out) {
  struct Entry { std::string_view name; Wave wave; };
  static constexpr Entry kWaves[] = {{"sine", Wave::Sine}, {"square", Wave::Square},
                                     {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                     {"noise", Wave::Noise}};
  for (const auto& e : kWaves)
    if (e.name == name) {
      out = e.wave;
      return true;
    }
  return false;
}

Oscillator::Oscillator(Wave wave, double duty, double phase, std::uint32_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.01, 0.99)), phase_(phase - std::floor(phase)),
      noise_(seed) {}

// Correction that rounds off a step edge over one sample on each side of it.
static double PolyBlep(double t, double dt) {
  // Just after the edge the correction runs from -1 to 0, just before it from 0 to 1, so both
  // sides meet halfway. With dt 0 neither branch is taken and nothing divides by it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

float Oscillator::SquareAt(double dt) const {
  double v = phase_ < duty_ ? 1.0 : -1.0;
  v += PolyBlep(phase_, dt);
  // Phase since the falling edge, wrapped: phase 0.1 with duty 0.25 gives 0.85.
  double fall = phase_ - duty_;
  if (fall < 0) fall += 1.0;
  v -= PolyBlep(fall, dt);
  return float(v - (2.0 * duty_ - 1.0));  // remove the offset of an uneven duty
}

float Oscillator::TriangleAt() const {
  double v = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
  return float(v);
}

float Oscillator::Next(double freq) {
  // Capped at half a cycle per sample, so a single subtraction is enough to wrap the phase.
  double dt = std::clamp(freq / kSampleRate, 0.0, 0.5);
  float v = 0;
  switch (wave_) {
    case Wave::Sine: v = float(std::sin(2.0 * std::numbers::pi * phase_)); break;
    case Wave::Square: v = SquareAt(dt); break;
    case Wave::Triangle: v = TriangleAt(); break;
    // The saw drops at the wrap, so the correction is subtracted.
    case Wave::Saw: v = float(2.0 * phase_ - 1.0 - PolyBlep(phase_, dt)); break;
    case Wave::Noise: v = noise_.NextSigned(); break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return v;
}

}  // namespace rhtool::synth
