/*
 * Renders a recipe to samples and finishes the clip. RenderRecipe takes raw sound from the song or
 * layer renderer, mixes to mono if asked, filters out any offset, then folds a loop or cuts and
 * fades a single clip. Normalising comes last because folding, cutting and fading can all change
 * the peak. Samples of the channels are interleaved, so the helpers step by frames.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "RecipeError.h"

namespace rhtool::synth {

namespace {

constexpr double kOffsetCutoff = 12;   // Hz; below hearing, removes any offset
constexpr double kTrimLevel = 0.0005;  // natural end: the last sample above this share of the peak
constexpr double kTrimPad = 0.02;      // seconds kept after that sample
constexpr float kSilence = 1e-6f;      // a peak below this is no sound at all

Signal RenderLayered(const LayeredSound& s, const Recipe& r) {
  double loop = r.loop ? *r.duration : 0;
  auto noteFor = [&](const LayerDesc& l) {
    NoteContext n;
    // Layers without a pitch get 440; a freq curve supplies its first value.
    n.freq = l.freq ? l.freq->value : 440;
    n.continuous = r.loop && !l.length;
    // How long the note is held: its own length, else the loop, else what is left of the clip.
    // Duration 2 with start 0.5 gives 1.5 s; with no duration, 1 s is assumed.
    n.gate = l.length ? *l.length : (r.loop ? loop : std::max(0.0, r.duration.value_or(1.0) - l.start));
    n.loopSeconds = loop;
    return n;
  };
  double end = r.duration.value_or(0);
  for (const auto& l : s.layers) end = std::max(end, l.start + LayerEnd(l, noteFor(l)));
  Signal out;
  // Sized up front for the latest layer end plus the effects' tail, so echoes have room to ring
  // out.
  out.samples.assign(SecondsToFrames(end + ChainTail(s.effects) + 0.1), 0.0f);
  for (const auto& l : s.layers) RenderLayer(l, noteFor(l), out.samples, SecondsToFrames(l.start));
  for (const auto& e : s.effects) ApplyEffect(e, out);
  return out;
}

void RemoveOffset(Signal& s) {
  for (int c = 0; c < s.channels; ++c) {
    // Each channel needs a filter of its own, as the filter remembers earlier samples.
    Biquad hp;
    hp.Set(FilterType::HighPass, kOffsetCutoff, 0.707);
    for (std::size_t i = c; i < s.samples.size(); i += s.channels) s.samples[i] = hp.Process(s.samples[i]);
  }
}

void ToMono(Signal& s) {
  if (s.channels == 1) return;
  std::size_t frames = s.Frames();
  // Works in place because frame i is written at or before the samples it reads.
  for (std::size_t i = 0; i < frames; ++i) s.samples[i] = 0.5f * (s.samples[2 * i] + s.samples[2 * i + 1]);
  s.samples.resize(frames);
  s.channels = 1;
}

float Peak(const Signal& s) {
  float p = 0;
  for (float v : s.samples) p = std::max(p, std::abs(v));
  return p;
}

std::size_t NaturalEnd(const Signal& s) {
  float limit = Peak(s) * float(kTrimLevel);
  std::size_t last = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i)
    if (std::abs(s.samples[i]) > limit) last = i / s.channels;
  return last + SecondsToFrames(kTrimPad);
}

void Cut(Signal& s, std::size_t frames) { s.samples.resize(std::min(s.samples.size(), frames * s.channels), 0.0f); }

void Fade(Signal& s, double in, double out) {
  std::size_t frames = s.Frames();
  std::size_t nin = std::min(frames, SecondsToFrames(in)), nout = std::min(frames, SecondsToFrames(out));
  for (std::size_t i = 0; i < frames; ++i) {
    double g = 1;
    if (i < nin) g *= double(i) / nin;
    // The last frame gets gain 0. With nout at 0 this is never true, so there is no division by
    // zero.
    if (frames - i <= nout) g *= double(frames - 1 - i) / nout;
    if (g < 1)
      for (int c = 0; c < s.channels; ++c) s.samples[i * s.channels + c] *= float(g);
  }
}

}  // namespace

void FoldLoop(Signal& s, std::size_t frames) {
  std::size_t n = frames * s.channels;
  if (n == 0) return;
  // With 4 mono frames, samples 4 and 5 are added to 0 and 1. The modulo also wraps tails longer
  // than the loop.
  for (std::size_t i = n; i < s.samples.size(); ++i) s.samples[i % n] += s.samples[i];
  s.samples.resize(n, 0.0f);
}

Signal RenderRecipe(const Recipe& r) {
  const Song* song = std::get_if<Song>(&r.body);
  Signal s = song ? RenderSong(*song) : RenderLayered(std::get<LayeredSound>(r.body), r);
  if (r.channels == 1) ToMono(s);
  RemoveOffset(s);
  if (r.loop) {
    FoldLoop(s, SecondsToFrames(song ? SongSeconds(*song) : *r.duration));
  } else {
    Cut(s, r.duration ? SecondsToFrames(*r.duration) : NaturalEnd(s));
    Fade(s, r.fadeIn, r.fadeOut);
  }
  float peak = Peak(s);
  if (!(peak > kSilence)) throw RecipeError("the recipe renders to silence");
  // A peak of -1 dB gives a target of about 0.891.
  float gain = float(std::pow(10.0, r.peakDb / 20.0)) / peak;
  for (float& v : s.samples) v *= gain;
  return s;
}

}  // namespace rhtool::synth
