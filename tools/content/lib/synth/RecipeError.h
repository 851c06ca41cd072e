#pragma once
// A problem in a sound recipe, worded for the person who wrote it.
#include <stdexcept>
#include <string>

namespace rhtool::synth {

struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace rhtool::synth
