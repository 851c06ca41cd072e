/*
 * Processes signals in place, channel by channel, with fresh delay, reverb or filter state for
 * each channel so that they never bleed into each other. ApplyEffect chooses the effect and does
 * not lengthen the signal, so room for the time given by EffectTail or ChainTail must be there
 * before it runs. ReverbToStereo stands apart: it builds a new signal holding only the wet sound.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Reverb.h"

namespace rhtool::synth {

bool EffectFromName(std::string_view name, EffectType& out) {
  struct Entry { std::string_view name; EffectType type; };
  static constexpr Entry kTypes[] = {{"delay", EffectType::Delay},
                                     {"reverb", EffectType::Reverb},
                                     {"distortion", EffectType::Distortion},
                                     {"filter", EffectType::Filter}};
  for (const auto& e : kTypes)
    if (e.name == name) {
      out = e.type;
      return true;
    }
  return false;
}

double EffectTail(const EffectDesc& e) {
  switch (e.type) {
    case EffectType::Delay: {
      // The same clamp as in ApplyDelay, so the estimate matches the sound; staying below 1 also
      // keeps the logarithm below zero.
      double fb = std::clamp(e.feedback, 0.0, 0.95);
      // Counts echoes until the level is a thousandth: feedback 0.5 needs about 10, so with 0.25 s
      // between echoes the tail is about 2.7 s.
      double echoes = fb > 0.001 ? std::log(0.001) / std::log(fb) : 1.0;
      return e.time * (echoes + 1.0);
    }
    case EffectType::Reverb: return ReverbRingTime(e.size);
    case EffectType::Filter: return 0.05;
    case EffectType::Distortion: return 0.0;
  }
  return 0.0;
}

double ChainTail(const std::vector<EffectDesc>& effects) {
  constexpr double kMaxTail = 30;
  double t = 0;
  // Tails add up because each effect is fed the ring of the one before.
  for (const auto& e : effects) t += EffectTail(e);
  return std::min(t, kMaxTail);
}

float Saturate(float x, double drive) {
  if (drive <= 0) return x;
  double k = 1.0 + 12.0 * drive;
  // Dividing by tanh(k) maps 1 to 1. With drive 0.5, k is 7 and an input of 0.1 comes out near
  // 0.6.
  return float(std::tanh(k * x) / std::tanh(k));
}

// Runs fn(channel, read/write accessor) over each channel of an interleaved signal.
template <typename Fn>
static void ForEachChannel(Signal& s, Fn fn) {
  std::size_t frames = s.Frames();
  for (int c = 0; c < s.channels; ++c) fn(c, s.samples.data() + c, frames, std::size_t(s.channels));
}

static void ApplyDelay(const EffectDesc& e, Signal& s) {
  // At least one frame, since the loop reads and writes line[pos] even for a zero time.
  std::size_t lag = std::max<std::size_t>(1, SecondsToFrames(e.time));
  float fb = float(std::clamp(e.feedback, 0.0, 0.95));
  float mix = float(std::clamp(e.mix, 0.0, 1.0));
  ForEachChannel(s, [&](int, float* x, std::size_t frames, std::size_t stride) {
    std::vector<float> line(lag, 0.0f);
    Biquad tone;
    tone.Set(FilterType::OnePole, e.tone, 0.707);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < frames; ++i) {
      float& v = x[i * stride];
      float echo = line[pos];
      // The cell is read before it is overwritten, so echo is the sound from lag frames ago. The
      // feedback takes the input before the mix is added, so mix changes loudness but not how the
      // echoes decay.
      line[pos] = tone.Process(v + echo * fb);
      if (++pos == lag) pos = 0;
      v += mix * echo;
    }
  });
}

static void ApplyReverb(const EffectDesc& e, Signal& s) {
  float mix = float(std::clamp(e.mix, 0.0, 1.0));
  ForEachChannel(s, [&](int c, float* x, std::size_t frames, std::size_t stride) {
    Reverb room(e.size, e.damping, c * 23);
    for (std::size_t i = 0; i < frames; ++i) {
      float& v = x[i * stride];
      // The dry part drops only to half: mix 0.3 gives 0.85 dry and 0.3 wet, mix 1 gives 0.5 dry
      // and 1 wet.
      v = (1.0f - 0.5f * mix) * v + mix * room.Process(v);
    }
  });
}

Signal ReverbToStereo(const EffectDesc& e, const std::vector<float>& mono) {
  Signal out;
  out.channels = 2;
  out.samples.assign(mono.size() * 2, 0.0f);
  Reverb left(e.size, e.damping, 0), right(e.size, e.damping, 23);
  float width = float(std::clamp(e.width, 0.0, 1.0));
  float wet = float(std::clamp(e.mix, 0.0, 1.0));
  // Width 1 keeps the two reverbs apart, width 0 feeds both equally to each side (mono), and 0.5
  // splits them 0.75 to 0.25.
  float same = wet * (0.5f + 0.5f * width), cross = wet * (0.5f - 0.5f * width);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float l = left.Process(mono[i]), r = right.Process(mono[i]);
    out.samples[2 * i] = same * l + cross * r;
    out.samples[2 * i + 1] = same * r + cross * l;
  }
  return out;
}

void ApplyEffect(const EffectDesc& e, Signal& s) {
  switch (e.type) {
    case EffectType::Delay: ApplyDelay(e, s); return;
    case EffectType::Reverb: ApplyReverb(e, s); return;
    case EffectType::Distortion:
      for (float& v : s.samples) v = Saturate(v, e.drive);
      return;
    case EffectType::Filter:
      ForEachChannel(s, [&](int, float* x, std::size_t frames, std::size_t stride) {
        Biquad f;
        f.Set(e.filter, e.cutoff, e.q);
        for (std::size_t i = 0; i < frames; ++i) x[i * stride] = f.Process(x[i * stride]);
      });
      return;
  }
}

}  // namespace rhtool::synth
