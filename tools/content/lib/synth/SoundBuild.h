#pragma once
// Builds a folder of recipes into a folder of WAV files, several clips at a time.
#include <filesystem>
#include <string>
#include <vector>

#include "Recipe.h"
#include "Signal.h"

namespace rhtool::synth {

struct RecipeFile {
  std::string clip;            // file name without ".json": the clip's name in the game
  std::filesystem::path path;
  Recipe recipe;
};

// Reads every *.json of the folder, sorted by name. Each bad file adds one line
// "<path>: <problem>" to errors and is left out.
std::vector<RecipeFile> LoadRecipes(const std::filesystem::path& dir, std::vector<std::string>& errors);

// Parses one recipe file; throws RecipeError whose text starts with the file's path.
RecipeFile LoadRecipe(const std::filesystem::path& file);

// Renders every recipe, `threads` at a time; results keep the order of the input. A recipe
// that cannot be rendered adds "<path>: <problem>" to errors and leaves its clip empty.
std::vector<Signal> RenderAll(const std::vector<RecipeFile>& recipes, unsigned threads,
                              std::vector<std::string>& errors);

// Writes through a temporary file and a rename, so a failed write leaves the old file whole.
bool WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                         std::string& error);

}  // namespace rhtool::synth
