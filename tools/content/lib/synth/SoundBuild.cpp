/*
 * Loads recipes from disk, renders them on a pool of threads and writes finished bytes to files.
 * LoadRecipe reports a problem by throwing, while LoadRecipes and RenderAll catch RecipeError for
 * each recipe and collect its text, so one bad recipe does not stop the others.
 */
#include "SoundBuild.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "RecipeError.h"
#include "Render.h"

namespace rhtool::synth {

namespace fs = std::filesystem;

RecipeFile LoadRecipe(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecipeError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return {file.stem().string(), file, ParseRecipe(text.str())};
  } catch (const RecipeError& e) {
    throw RecipeError(file.string() + ": " + e.what());
  }
}

std::vector<RecipeFile> LoadRecipes(const fs::path& dir, std::vector<std::string>& errors) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code forms report failures without throwing. A failure partway through discards the
  // whole listing, not just the rest.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    errors.push_back(dir.string() + ": " + ec.message());
    return {};
  }
  // Directory iteration has no specified order, so sorting makes the results repeatable.
  std::sort(files.begin(), files.end());
  std::vector<RecipeFile> out;
  for (const auto& f : files) {
    try {
      out.push_back(LoadRecipe(f));
    } catch (const RecipeError& e) {
      errors.push_back(e.what());
    }
  }
  return out;
}

std::vector<Signal> RenderAll(const std::vector<RecipeFile>& recipes, unsigned threads,
                              std::vector<std::string>& errors) {
  std::vector<Signal> out(recipes.size());
  std::vector<std::string> problems(recipes.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to exactly one thread, so the slots of out and problems
    // need no lock.
    for (std::size_t i; (i = next++) < recipes.size();) {
      try {
        out[i] = RenderRecipe(recipes[i].recipe);
      } catch (const RecipeError& e) {
        problems[i] = recipes[i].path.string() + ": " + e.what();
      }
    }
  };
  // Longest first would balance better, but the music pieces already split into threads.
  std::vector<std::thread> pool;
  // The calling thread is a worker too: 4 starts three more, while 0 and 1 start none.
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  // Gathered after the joins, so errors follow input order rather than finishing order.
  for (auto& p : problems)
    if (!p.empty()) errors.push_back(std::move(p));
  return out;
}

bool WriteFileAtomically(const fs::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
  fs::path tmp = file;
  // Staying in the target's folder lets the rename replace the file without copying between file
  // systems.
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) {
      error = tmp.string() + ": cannot be written";
      return false;
    }
  }
  // The stream was closed at the end of the block above, before the file is renamed.
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace rhtool::synth
