#pragma once
// A piece of music: instruments, patterns of notes, sections that say which instrument plays
// which pattern, and the order of the sections.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Effects.h"
#include "Layer.h"
#include "Pattern.h"
#include "Signal.h"

namespace rhtool::synth {

struct Instrument {
  std::vector<LayerDesc> layers;
  double gain = 1.0;
  double pan = 0.0;        // -1 left .. 1 right
  double reverb = 0.0;     // send to the shared reverb
  double gate = 0.9;       // share of each note's length the key is held
  int transpose = 0;       // semitones
  double humanize = 0.0;   // random variation of note levels, 0..1
  std::uint32_t seed = 1;
  std::vector<EffectDesc> effects;  // on this instrument alone, before panning
};

struct Section {
  int bars = 4;
  std::map<std::string, std::string> play;  // instrument -> pattern
};

struct Song {
  double tempo = 100;  // beats per minute
  int beatsPerBar = 4;
  std::map<std::string, Instrument> instruments;
  std::map<std::string, Pattern> patterns;
  std::map<std::string, Section> sections;
  std::vector<std::string> arrangement;  // section names in playing order
  std::optional<EffectDesc> reverb;      // shared room; its mix is the return level
  std::vector<EffectDesc> effects;       // on the whole mix
};

double SongSeconds(const Song& song);

// Stereo render of the song from its first beat; the result runs past SongSeconds by the
// ring of the last notes and the effects. Throws RecipeError for references that do not fit.
Signal RenderSong(const Song& song);

}  // namespace rhtool::synth
