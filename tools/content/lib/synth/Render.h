#pragma once
// Turns a recipe into the finished clip: rendered, cleared of any offset, looped or cut and
// faded, and normalised so its loudest sample sits at the recipe's peak.
#include "Recipe.h"
#include "Signal.h"

namespace rhtool::synth {

// Throws RecipeError when the recipe makes no sound.
Signal RenderRecipe(const Recipe& recipe);

// Folds everything past `frames` back onto the start, so whatever rings on at the end of a
// loop (reverb, echoes, held notes) is heard at its beginning, as in endless playback.
void FoldLoop(Signal& signal, std::size_t frames);

}  // namespace rhtool::synth
