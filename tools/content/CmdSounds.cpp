// rollhome-content sounds: renders every sound recipe of a folder into WAV clips.
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Command.h"
#include "lib/synth/SoundBuild.h"
#include "lib/synth/Wav.h"

namespace {

namespace fs = std::filesystem;
using namespace rhtool::synth;

// Turns a folder of recipes into WAV clips in three stages: LoadRecipes parses them, RenderAll
// renders them with the given number of jobs, and the last loop encodes and writes them. Each of
// the first two stages must end without errors before the next begins, so the output folder is not
// touched until all clips exist in memory.
constexpr const char* kUsage = "sounds --in DIR --out DIR [--jobs N]   render DIR/<clip>.json recipes to <clip>.wav";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "rollhome-content sounds: %s (see rollhome-content sounds --help)\n", problem.c_str());
  return 2;
}

int Run(const std::vector<std::string>& args) {
  std::string in, out;
  // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one job.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::printf("usage: rollhome-content %s\n", kUsage);
      return 0;
    }
    if (a != "--in" && a != "--out" && a != "--jobs") return Usage("unknown option '" + a + "'");
    if (i + 1 >= args.size()) return Usage(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--in") in = v;
    else if (a == "--out") out = v;
    else {
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // *end is non-zero when text follows the number, as in "4x". An empty value parses as 0 and
      // fails the lower bound; a huge one is clamped by strtol to the largest long and fails the
      // upper bound.
      if (!end || *end || n < 1 || n > 256) return Usage("--jobs needs a number from 1 to 256");
      jobs = unsigned(n);
    }
  }
  if (in.empty() || out.empty()) return Usage("--in and --out are required");
  if (!fs::is_directory(in)) {
    std::fprintf(stderr, "rollhome-content sounds: %s: not a folder\n", in.c_str());
    return 1;
  }

  // Every recipe is checked before anything is written, so a bad one leaves the old clips.
  std::vector<std::string> errors;
  std::vector<RecipeFile> recipes = LoadRecipes(in, errors);
  for (const auto& e : errors) std::fprintf(stderr, "rollhome-content sounds: %s\n", e.c_str());
  if (!errors.empty()) return 1;
  if (recipes.empty()) {
    std::fprintf(stderr, "rollhome-content sounds: %s: no .json recipes\n", in.c_str());
    return 1;
  }

  std::vector<Signal> clips = RenderAll(recipes, jobs, errors);
  for (const auto& e : errors) std::fprintf(stderr, "rollhome-content sounds: %s\n", e.c_str());
  // A recipe that parses can still fail here, for example because it renders to silence.
  if (!errors.empty()) return 1;
  std::error_code ec;
  fs::create_directories(out, ec);
  // The error code is tested, not the return value, which is also false when the folder already
  // exists.
  if (ec) {
    std::fprintf(stderr, "rollhome-content sounds: %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    std::string error;
    // Clip i belongs to recipe i, so the two lists must keep the same order. Files are written one
    // at a time: if one fails, those before it stay replaced.
    if (!WriteFileAtomically(fs::path(out) / (recipes[i].clip + ".wav"), EncodeWav(clips[i]), error)) {
      std::fprintf(stderr, "rollhome-content sounds: %s\n", error.c_str());
      return 1;
    }
  }
  std::printf("sounds: %zu clips written to %s\n", recipes.size(), out.c_str());
  return 0;
}

rhtool::RegisterCommand reg("sounds", kUsage, Run);

}  // namespace
