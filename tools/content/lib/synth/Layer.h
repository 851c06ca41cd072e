#pragma once
// One synthesised voice: oscillator (or noise) -> distortion -> envelope and volume ->
// filter. Effects and notes are both made of layers; a note supplies the pitch and how long
// it is held, an effect layer its own.
#include <cstdint>
#include <optional>
#include <vector>

#include "Curve.h"
#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"

namespace rhtool::synth {

struct Vibrato {
  double rate = 0;   // Hz
  double depth = 0;  // semitones
  double delay = 0;  // seconds before it fades in (0: full from the start)
};

struct LayerFilter {
  FilterType type = FilterType::None;
  Param cutoff{2000, {}};  // Hz, may sweep
  double q = 0.707;
};

struct LayerDesc {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  double gain = 1.0;
  double ratio = 1.0;              // multiple of the note's frequency
  double detune = 0.0;             // cents
  std::optional<Param> freq;       // fixed frequency in Hz, ignoring the note
  Curve bend{{}, false};           // semitones over time
  Vibrato vibrato;
  Adsr envelope;
  Curve volume{{}, false};         // extra level over time, multiplies the envelope
  LayerFilter filter;
  double drive = 0;                // distortion 0..1
  int unison = 1;                  // oscillators stacked, spread in pitch
  double spread = 0;               // cents between the outermost unison voices
  double start = 0;                // effects: seconds from the clip start
  std::optional<double> length;    // effects: seconds the gate is held
  double phase = 0;                // starting phase 0..1
  std::uint32_t seed = 1;          // noise and unison phases
};

struct NoteContext {
  double freq = 440;       // the note's frequency
  double gate = 0.5;       // seconds the note is held
  double velocity = 1.0;   // level 0..1
  std::uint32_t seed = 1;  // varies noise between notes
  bool continuous = false; // looping drone: no envelope, the gate is the loop
  double loopSeconds = 0;  // > 0: round fixed pitches to whole cycles of this length
};

// Seconds from the note start until the layer is silent (release and filter ring included).
double LayerEnd(const LayerDesc& layer, const NoteContext& note);

// Adds the layer into out starting at frame offset; sound past the end of out is dropped.
void RenderLayer(const LayerDesc& layer, const NoteContext& note, std::vector<float>& out,
                 std::size_t offset);

}  // namespace rhtool::synth
