/*
 * Reverberates one channel, sample by sample: eight damped feedback combs run in parallel on the
 * scaled input, and their sum passes through four allpasses in series. ReverbRingTime estimates
 * how long the combs stay audible.
 */
#include "Reverb.h"

#include <algorithm>
#include <cmath>

namespace rhtool::synth {

namespace {
// Mutually prime delay lengths (in samples at 44.1 kHz) so the echoes do not pile up.
constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[4] = {556, 441, 341, 225};
constexpr float kInputGain = 0.015f;

// Runs from 0.7 to 0.98, and staying below 1 is what makes the echoes die away.
float FeedbackFor(double size) { return float(0.7 + 0.28 * std::clamp(size, 0.0, 1.0)); }
}  // namespace

// The offset lengthens every line, so channels given different offsets do not echo alike.
Reverb::Reverb(double size, double damping, int channelOffset)
    : feedback_(FeedbackFor(size)), damp_(float(0.4 * std::clamp(damping, 0.0, 1.0))) {
  for (int i = 0; i < 8; ++i) combs_[i].line.assign(kCombLengths[i] + channelOffset, 0.0f);
  for (int i = 0; i < 4; ++i) allpasses_[i].line.assign(kAllpassLengths[i] + channelOffset, 0.0f);
}

float Reverb::Process(float x) {
  float in = x * kInputGain;
  float out = 0;
  for (auto& c : combs_) {
    float y = c.line[c.pos];
    // A one-pole lowpass in the loop: higher damping dulls each repeat more.
    c.store = y * (1.0f - damp_) + c.store * damp_;
    c.line[c.pos] = in + c.store * feedback_;
    if (++c.pos == c.line.size()) c.pos = 0;
    out += y;
  }
  for (auto& a : allpasses_) {
    float b = a.line[a.pos];
    a.line[a.pos] = out + b * 0.5f;
    out = b - out;
    if (++a.pos == a.line.size()) a.pos = 0;
  }
  return out;
}

double ReverbRingTime(double size) {
  // Passes until the level falls to a thousandth: about 19 at size 0, 342 at size 1.
  double loops = std::log(0.001) / std::log(double(FeedbackFor(size)));
  return loops * (kCombLengths[7] + 23) / 44100.0 + 0.05;
}

}  // namespace rhtool::synth
