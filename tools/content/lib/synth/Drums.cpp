/*
 * Builds each drum as one or two layer descriptions and renders no sound itself. DrumLayers turns
 * the tuning into a frequency factor and picks a voice function, which starts its layers from Hit,
 * sets pitch and filter, and replaces the contents of out.
 */
#include "Drums.h"

#include <cmath>

namespace rhtool::synth {

namespace {

// Sustain is 0 and the gate lasts attack plus decay, so the level has fallen to about nothing when
// the gate closes and the release has no step to hide.
LayerDesc Hit(Wave wave, double gain, double decay) {
  LayerDesc l;
  l.wave = wave;
  l.gain = gain;
  l.envelope = {0.001, decay, 0.0, 0.01};
  l.length = decay + 0.001;  // the hit rings the same whatever the note length
  return l;
}

// Scales the values but not the times, so tuning leaves the speed of the sweep alone. The list
// must not be empty, because front() is read.
Param Sweep(std::initializer_list<CurvePoint> points, double scale) {
  Param p;
  p.curve.geometric = true;
  for (auto pt : points) p.curve.points.push_back({pt.time, pt.value * scale});
  p.value = p.curve.points.front().value;
  return p;
}

void Kick(double k, double d, std::vector<LayerDesc>& out) {
  LayerDesc body = Hit(Wave::Sine, 1.0, 0.32 * d);
  body.freq = Sweep({{0, 170}, {0.03, 80}, {0.2, 50}}, k);
  // The click keeps its 12 ms whatever the decay factor; only the body rings longer.
  LayerDesc click = Hit(Wave::Noise, 0.25, 0.012);
  click.filter = {FilterType::LowPass, {2500 * k, {}}, 0.707};
  out = {body, click};
}

void Snare(double k, double d, std::vector<LayerDesc>& out) {
  LayerDesc tone = Hit(Wave::Triangle, 0.55, 0.09 * d);
  tone.freq = Sweep({{0, 230}, {0.05, 180}}, k);
  LayerDesc rattle = Hit(Wave::Noise, 1.6, 0.16 * d);
  rattle.filter = {FilterType::BandPass, {3800 * k, {}}, 0.6};
  rattle.seed = 7;
  out = {tone, rattle};
}

// The volume curve multiplies one decaying envelope, so the level peaks at 0, 9, 18 and 30 ms;
// after that the curve holds 1 and the envelope alone shapes the ring.
void Clap(double k, double d, std::vector<LayerDesc>& out) {
  LayerDesc n = Hit(Wave::Noise, 3.0, 0.14 * d);
  n.filter = {FilterType::BandPass, {1400 * k, {}}, 1.1};
  // three quick slaps before the ring, as hands never meet at once
  n.volume.points = {{0, 1},     {0.008, 0.25}, {0.009, 1}, {0.017, 0.25},
                     {0.018, 1}, {0.026, 0.35}, {0.03, 1}};
  n.seed = 11;
  out = {n};
}

void Hat(double k, double d, bool open, std::vector<LayerDesc>& out) {
  LayerDesc n = Hit(Wave::Noise, 1.5, (open ? 0.22 : 0.04) * d);
  n.filter = {FilterType::HighPass, {7500 * k, {}}, 0.9};
  n.seed = open ? 19 : 13;
  LayerDesc shine = Hit(Wave::Square, 0.15, (open ? 0.15 : 0.03) * d);
  shine.freq = Param{6100 * k, {}};
  shine.filter = {FilterType::HighPass, {6000 * k, {}}, 0.707};
  out = {n, shine};
}

}  // namespace

const char* DrumNames() { return "kick, snare, clap, hat, openhat"; }

bool DrumLayers(std::string_view name, double tune, double decay, std::vector<LayerDesc>& out) {
  // Semitones to a ratio: 12 gives 2, -12 gives 0.5, 0 leaves the frequencies as written.
  double k = std::exp2(tune / 12.0);
  if (name == "kick") Kick(k, decay, out);
  else if (name == "snare") Snare(k, decay, out);
  else if (name == "clap") Clap(k, decay, out);
  else if (name == "hat") Hat(k, decay, false, out);
  else if (name == "openhat") Hat(k, decay, true, out);
  else return false;
  return true;
}

}  // namespace rhtool::synth
