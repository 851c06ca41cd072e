/*
 * Renders one layer by adding it into a shared mono buffer, so layers mix by being rendered in
 * turn. Pitches, levels and seeds are worked out once before the loop; each frame then sums the
 * unison voices, distorts, applies the envelope and volume, and filters. LayerEnd sets how many
 * frames are needed, including the filter's ring.
 */
#include "Layer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Effects.h"
#include "Random.h"
#include "Signal.h"

namespace rhtool::synth {

namespace {
constexpr int kMaxUnison = 16;
constexpr std::size_t kControlStep = 32;  // samples between filter sweep updates
constexpr double kVibratoFadeIn = 0.15;   // seconds, after a vibrato's delay

double FilterRing(const LayerFilter& f) {
  if (f.type == FilterType::None) return 0;
  // Sharper resonance rings longer: q 0.707 gives 0.03 s, q 4.707 gives 0.11 s.
  return 0.03 + 0.02 * std::max(0.0, f.q - 0.707);
}

// In a looping clip a steady tone must fit a whole number of cycles into the loop, or the
// wave would jump where the end joins the start.
// Mean of exp(a sin x) over a cycle. Vibrato is divided by it so the average pitch stays
// on the note, which keeps a looping drone's cycles whole.
double BesselI0(double a) {
  // The first four terms of the series. A depth of one semitone makes a about 0.058 and q about
  // 0.0008, so the terms left out are negligible.
  double q = a * a / 4;
  return 1 + q + q * q / 4 + q * q * q / 36;
}

double SnapToLoop(double freq, double loopSeconds) {
  if (loopSeconds <= 0 || freq <= 0) return freq;
  // 100.3 Hz in a 2 s loop is 200.6 cycles, rounded to 201, so 100.5 Hz. At least one cycle is
  // kept, so a low pitch cannot round to 0.
  return std::max(1.0, std::round(freq * loopSeconds)) / loopSeconds;
}
}  // namespace

double LayerEnd(const LayerDesc& layer, const NoteContext& note) {
  double held = note.continuous ? note.gate : Envelope(layer.envelope, note.gate).End();
  return held + FilterRing(layer.filter);
}

void RenderLayer(const LayerDesc& layer, const NoteContext& note, std::vector<float>& out,
                 std::size_t offset) {
  // Without this the unsigned subtraction below would wrap round.
  if (offset >= out.size()) return;
  std::size_t frames = std::min(SecondsToFrames(LayerEnd(layer, note)), out.size() - offset);
  Envelope env(layer.envelope, note.gate);

  int voices = std::clamp(layer.unison, 1, kMaxUnison);
  Random phases(MixSeed(layer.seed, note.seed));
  std::vector<Oscillator> oscs;
  std::vector<double> mul(voices);
  for (int k = 0; k < voices; ++k) {
    // Three voices with a spread of 20 cents sit at -10, 0 and +10. A single voice skips the
    // division by voices - 1.
    double cents = layer.detune + (voices > 1 ? layer.spread * (double(k) / (voices - 1) - 0.5) : 0);
    mul[k] = std::exp2(cents / 1200.0) * layer.ratio;
    double phase = k == 0 ? layer.phase : phases.NextUnit();
    oscs.emplace_back(layer.wave, layer.duty, phase, MixSeed(layer.seed ^ note.seed, 17u * k + 1));
  }
  // Voices out of step add in power, so the square root keeps the loudness about level: four
  // voices are halved.
  float norm = float(1.0 / std::sqrt(double(voices)));
  float level = float(layer.gain * note.velocity);

  bool fixed = layer.freq.has_value();
  double base = fixed ? layer.freq->value : note.freq;
  bool steady = layer.bend.Empty() && layer.vibrato.depth == 0 && !(fixed && layer.freq->Varies());
  std::vector<double> steadyFreq(voices);
  for (int k = 0; k < voices; ++k) steadyFreq[k] = SnapToLoop(base * mul[k], note.loopSeconds);
  double vibRate = SnapToLoop(layer.vibrato.rate, note.loopSeconds);
  // Semitones to natural-log pitch, so that exp() of this equals 2^(depth / 12).
  double vibAmount = layer.vibrato.depth * std::numbers::ln2 / 12.0;
  double vibMean = BesselI0(vibAmount);

  // Static because the cursor holds a reference and needs a curve that outlives it.
  static const Curve kNoCurve;
  CurveCursor freqCurve(fixed ? layer.freq->curve : kNoCurve);
  CurveCursor bend(layer.bend), volume(layer.volume), cutoff(layer.filter.cutoff.curve);
  bool sweep = layer.filter.cutoff.Varies();
  Biquad filter;
  if (layer.filter.type != FilterType::None)
    filter.Set(layer.filter.type, layer.filter.cutoff.At(0), layer.filter.q);

  float* dst = out.data() + offset;
  for (std::size_t i = 0; i < frames; ++i) {
    double t = double(i) / kSampleRate;
    float sum = 0;
    if (steady) {
      for (int k = 0; k < voices; ++k) sum += oscs[k].Next(steadyFreq[k]);
    } else {
      double f = fixed ? (layer.freq->Varies() ? freqCurve.At(t) : base) : base;
      if (!layer.bend.Empty()) f *= std::exp2(bend.At(t) / 12.0);
      if (layer.vibrato.depth != 0 && t >= layer.vibrato.delay) {
        double v = t - layer.vibrato.delay;
        double fade = layer.vibrato.delay > 0 ? std::min(1.0, v / kVibratoFadeIn) : 1.0;
        f *= std::exp(vibAmount * fade * std::sin(2 * std::numbers::pi * vibRate * v)) / vibMean;
      }
      for (int k = 0; k < voices; ++k) sum += oscs[k].Next(f * mul[k]);
    }
    float v = sum * norm;
    // Distorted before the envelope, so the tone stays equally driven while the note fades.
    if (layer.drive > 0) v = Saturate(v, layer.drive);
    // A continuous layer gets silence after the gate, leaving those last frames to the filter's
    // ring.
    double amp = note.continuous ? (t < note.gate ? 1.0 : 0.0) : env.At(t);
    if (!layer.volume.Empty()) amp *= volume.At(t);
    v *= float(amp) * level;
    if (layer.filter.type != FilterType::None) {
      // Recomputing coefficients is costly, so a sweep moves in steps of 32 frames, starting with
      // frame 0.
      if (sweep && i % kControlStep == 0) filter.Set(layer.filter.type, cutoff.At(t), layer.filter.q);
      v = filter.Process(v);
    }
    dst[i] += v;
  }
}

}  // namespace rhtool::synth
