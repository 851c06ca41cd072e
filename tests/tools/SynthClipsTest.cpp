// The shipped sound recipes: one for every clip the game plays, each rendering to a clean,
// audible clip of a length that suits its use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "lib/synth/Analysis.h"
#include "lib/synth/RecipeError.h"
#include "lib/synth/SoundBuild.h"

using namespace rhtool::synth;
namespace fs = std::filesystem;

namespace {

const fs::path kRecipes = fs::path(ROLLHOME_SOURCE_DIR) / "content" / "sounds";

// The defaults describe a mono one-shot, so {0.03, 0.08} needs nothing more; {0.3, 4, true} is a
// mono loop and {30, 60, true, 2} a stereo loop. Lengths are inclusive.
struct ClipRule {
  double minSeconds, maxSeconds;
  bool loop = false;
  int channels = 1;
};

// Every clip name the game asks for, with the length its use calls for.
const std::map<std::string, ClipRule>& Rules() {
  // Keys must equal the clip names of the recipes exactly. Adding one also means raising the count
  // of 31 checked below, and the count of 6 if it loops.
  static const std::map<std::string, ClipRule> rules = {
      {"music-main", {30, 60, true, 2}},        {"music-game-2", {30, 60, true, 2}},
      {"click", {0.03, 0.08}},                  {"collect-coin", {0.1, 0.25}},
      {"object-bullet", {0.1, 0.6}},            {"object-door-switch", {0.3, 4, true}},
      {"object-switch", {0.1, 0.6}},            {"object-cloud-in", {0.2, 1.2}},
      {"object-cloud-out", {0.2, 1.2}},         {"object-loxo", {0.2, 1.0}},
      {"object-save-ball", {0.3, 1.5}},         {"object-enemi-shoot", {0.08, 0.5}},
      {"ball-hurt", {0.15, 0.8}},               {"object-elevator", {0.3, 4, true}},
      {"ball-dead", {0.5, 2.0}},                {"collect-item", {0.2, 1.0}},
      {"object-switch-press", {0.1, 0.6}},      {"home_open", {0.5, 2.5}},
      {"home-wheel", {0.3, 4, true}},           {"ball-complete", {0.3, 1.5}},
      {"object-check-point", {0.3, 1.5}},       {"ball-jump", {0.08, 0.4}},
      {"ball-hurt-enemi", {0.1, 0.6}},          {"ball-help", {0.3, 1.2}},
      {"victory", {1.5, 6}},                    {"rain-coin", {0.3, 4, true}},
      {"gameover", {1.5, 6}},                   {"bonus-heart", {0.3, 1.5}},
      {"spin-start", {5.5, 6.5}},               {"spin-win", {0.8, 3}},
      {"object-mace", {0.2, 1.0}},
  };
  return rules;
}

// Rendered once for all the tests below.
struct Shipped {
  // Members are initialised in declaration order. This list must come first because loading and
  // rendering both write to it, and recipes must precede clips because rendering reads them.
  std::vector<std::string> errors;
  std::vector<RecipeFile> recipes;
  // Runs parallel to recipes: the tests pair clips[i] with recipes[i].
  std::vector<Signal> clips;
  Shipped() : recipes(LoadRecipes(kRecipes, errors)), clips(RenderAll(recipes, 8, errors)) {}
};

class ShippedClips : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the result lives in a function-local
  // static; otherwise every test would render all the clips again.
  static const Shipped& Get() {
    static const Shipped shipped;
    return shipped;
  }
  const std::vector<std::string>* errors_ = &Get().errors;
  const std::vector<RecipeFile>* recipes_ = &Get().recipes;
  const std::vector<Signal>* clips_ = &Get().clips;
};

TEST_F(ShippedClips, OneValidRecipePerClipName) {
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list. Load and render errors both end up here.
  EXPECT_TRUE(errors_->empty()) << errors_->front();
  std::set<std::string> have, want;
  for (const auto& r : *recipes_) have.insert(r.clip);
  for (const auto& [name, rule] : Rules()) want.insert(name);
  // Comparing whole sets catches a missing recipe as well as one the game has no rule for.
  EXPECT_EQ(have, want);
  EXPECT_EQ(want.size(), 31u);
}

TEST_F(ShippedClips, EachRendersCleanAudibleAudioOfAFittingLength) {
  for (std::size_t i = 0; i < recipes_->size(); ++i) {
    const std::string& name = (*recipes_)[i].clip;
    auto rule = Rules().find(name);
    // Without this, a clip with no rule would dereference the end iterator.
    if (rule == Rules().end()) continue;  // reported by the test above
    SoundStats st = Analyse((*clips_)[i]);
    SCOPED_TRACE(name);
    EXPECT_EQ((*clips_)[i].channels, rule->second.channels);
    EXPECT_EQ((*recipes_)[i].recipe.loop, rule->second.loop);
    EXPECT_GE(st.seconds, rule->second.minSeconds);
    EXPECT_LE(st.seconds, rule->second.maxSeconds);
    EXPECT_EQ(st.clipped, 0u);
    // Together with the next check this keeps the loudest sample between 0.25 and 0.95, leaving
    // headroom below full scale.
    EXPECT_LE(st.peak, 0.95);
    EXPECT_GE(st.peak, 0.25);
    EXPECT_GT(st.rms, 0.03);   // nothing near-silent
    EXPECT_LT(st.rms, 0.45);   // nor a wall of distortion
    // The average may sit slightly above or below zero, but not by more than this.
    EXPECT_LT(std::abs(st.offset), 0.003);
  }
}

TEST_F(ShippedClips, LoopsJoinWithoutAJump) {
  int loops = 0;
  for (std::size_t i = 0; i < recipes_->size(); ++i) {
    if (!(*recipes_)[i].recipe.loop) continue;
    ++loops;
    SoundStats st = Analyse((*clips_)[i]);
    // The step from the last sample to the first is no larger than the steps inside the clip.
    EXPECT_LE(st.seamStep, st.typicalStep) << (*recipes_)[i].clip;
  }
  // Clips not marked as loops are skipped above, so this count notices a recipe that lost its
  // flag. The six are the two music tracks, object-door-switch, object-elevator, home-wheel and
  // rain-coin.
  EXPECT_EQ(loops, 6);
}

TEST(SynthBuild, BadRecipeFilesAreReportedByPathAndSkipped) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("rollhome-synth-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is destroyed at the end of the statement, so each file is flushed and
  // closed before LoadRecipes reads the folder.
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("good.json", R"({"layers": [{"note": "C5"}], "duration": 0.1})");
  write("bad.json", R"({"layers": [{"note": "C5", "gian": 1}]})");
  // Neither loaded nor reported: the single error expected below belongs to bad.json, so files of
  // other types are passed over silently.
  write("readme.txt", "not a recipe");
  std::vector<std::string> errors;
  auto recipes = LoadRecipes(dir, errors);
  ASSERT_EQ(recipes.size(), 1u);
  EXPECT_EQ(recipes[0].clip, "good");
  ASSERT_EQ(errors.size(), 1u);
  // Pins the whole message: the file's path, then the place inside the JSON, then the reason. The
  // index counts from 0, so layers[0] is the first layer.
  EXPECT_EQ(errors[0], (dir / "bad.json").string() + ": layers[0].gian: unknown key");

  // A clip is replaced whole or not at all.
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "out.wav", {1, 2, 3}, error)) << error;
  // The parent folder does not exist and is not created, so the write has to fail and name the
  // path in its error.
  EXPECT_FALSE(WriteFileAtomically(dir / "missing-folder" / "out.wav", {1}, error));
  EXPECT_NE(error.find("missing-folder"), std::string::npos);
  EXPECT_EQ(fs::file_size(dir / "out.wav"), 3u);
  // A successful write must leave no temporary file beside the clip.
  EXPECT_FALSE(fs::exists(dir / "out.wav.tmp"));
  fs::remove_all(dir);
}

}  // namespace
