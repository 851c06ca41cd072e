#include "Envelope.h"

#include <algorithm>

namespace rhtool::synth {

Envelope::Envelope(const Adsr& adsr, double gate)
    : attack_(std::max(adsr.attack, kMinAttack)),
      decay_(std::max(adsr.decay, 0.0)),
      sustain_(std::clamp(adsr.sustain, 0.0, 1.0)),
      release_(std::max(adsr.release, kMinRelease)),
      gate_(std::max(gate, 0.0)),
      releaseFrom_(0) {
  releaseFrom_ = Held(gate_);
}

// Level while the gate is open. Decay and release fall on a squared curve, which sounds
// closer to a natural fade than a straight line and is cheap to compute.
double Envelope::Held(double t) const {
  if (t < attack_) return t / attack_;
  double d = t - attack_;
  if (d < decay_) {
    double x = 1.0 - d / decay_;
    return sustain_ + (1.0 - sustain_) * x * x;
  }
  return sustain_;
}

double Envelope::At(double t) const {
  if (t < 0) return 0;
  if (t < gate_) return Held(t);
  double r = t - gate_;
  if (r >= release_) return 0;
  double x = 1.0 - r / release_;
  return releaseFrom_ * x * x;
}

}  // namespace rhtool::synth
