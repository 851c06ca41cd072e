#pragma once
// Effects applied to a whole mono or stereo signal: echo, reverb, distortion and filtering.
// Echo and reverb ring on past the end of their input; EffectTail says for how long, so the
// renderer can leave room for the ring (and wrap it onto the start of a looping clip).
#include <string_view>
#include <vector>

#include "Filter.h"
#include "Signal.h"

namespace rhtool::synth {

enum class EffectType { Delay, Reverb, Distortion, Filter };

bool EffectFromName(std::string_view name, EffectType& out);

struct EffectDesc {
  EffectType type = EffectType::Delay;
  double mix = 0.3;        // delay, reverb: share of the wet signal
  double time = 0.25;      // delay: seconds between echoes
  double feedback = 0.35;  // delay: level of each echo relative to the one before
  double tone = 5000;      // delay: low-pass in the echo path, Hz (echoes grow softer)
  double size = 0.5;       // reverb: room size 0..1 (longer ring)
  double damping = 0.5;    // reverb: 0..1, how fast the highs die away
  double width = 1.0;      // reverb: stereo width 0..1
  double drive = 0.5;      // distortion: 0..1
  FilterType filter = FilterType::LowPass;  // filter
  double cutoff = 2000;    // filter, Hz
  double q = 0.707;        // filter
};

// Seconds of sound the effect adds after its input falls silent.
double EffectTail(const EffectDesc& effect);
// The same for a chain, capped so a long echo with high feedback cannot ask for hours.
double ChainTail(const std::vector<EffectDesc>& effects);

void ApplyEffect(const EffectDesc& effect, Signal& signal);

// Reverb of a mono signal into a stereo one (the music's shared reverb bus).
Signal ReverbToStereo(const EffectDesc& reverb, const std::vector<float>& mono);

// Soft saturation used by distortion: a full-scale input stays at full scale, quieter parts
// are pushed up and the waveform rounds towards a square as drive grows.
float Saturate(float x, double drive);

}  // namespace rhtool::synth
