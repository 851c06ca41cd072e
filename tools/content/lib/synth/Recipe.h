#pragma once
// A sound recipe: how to make one clip. Either a set of layers (most effects) or a song
// (the music, and jingles), plus how the clip is finished.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Effects.h"
#include "Layer.h"
#include "Song.h"

namespace rhtool::synth {

struct LayeredSound {
  std::vector<LayerDesc> layers;
  std::vector<EffectDesc> effects;
};

struct Recipe {
  std::variant<LayeredSound, Song> body;
  bool loop = false;
  std::optional<double> duration;  // seconds; a loop's length; otherwise where the clip is cut
  int channels = 1;
  double peakDb = -1.0;            // the loudest sample after normalising, dB below full scale
  double fadeIn = 0.0;
  double fadeOut = 0.01;
};

// Parses the JSON text of a recipe. Throws RecipeError naming the place of the problem,
// e.g. "layers[1].envelope.attack: expected a number from 0 to 10".
Recipe ParseRecipe(const std::string& jsonText);

}  // namespace rhtool::synth
