#pragma once
// Drum voices made from noise and sine sweeps: kick, snare, clap and hats.
#include <string_view>
#include <vector>

#include "Layer.h"

namespace rhtool::synth {

// tune: semitones up or down; decay: multiplies how long the hit rings.
// Returns false when the name is unknown.
bool DrumLayers(std::string_view name, double tune, double decay, std::vector<LayerDesc>& out);

// "kick, snare, clap, hat, openhat" for error messages.
const char* DrumNames();

}  // namespace rhtool::synth
