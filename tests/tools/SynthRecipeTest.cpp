// Recipe reading: every mistake a sound designer is likely to make gets an error that names
// the place in the file.
#include <gtest/gtest.h>

#include <string>

#include "lib/synth/Pattern.h"
#include "lib/synth/Recipe.h"
#include "lib/synth/RecipeError.h"

using namespace rhtool::synth;

namespace {

// These tests feed small JSON recipes, note strings and grids to the parsers and check either the
// error text or the parsed values. ErrorOf turns a thrown RecipeError into its message, so the big
// table test can compare text; any other exception type escapes it and fails the test. Song wraps
// a fragment in an otherwise valid song, which leaves the spliced part as the one thing wrong. The
// pattern tests below call ParseNotes, ParseGrid and ParseNoteName directly, without a recipe
// around them.
std::string ErrorOf(const std::string& json) {
  try {
    ParseRecipe(json);
  } catch (const RecipeError& e) {
    return e.what();
  }
  // An accepted recipe must not look like a match: this text contains none of the expected
  // fragments in the table, so a missing error fails its case.
  return "(no error)";
}

// A small valid song; tests splice one broken part into it.
std::string Song(const std::string& patterns, const std::string& sections = R"("s": {"bars": 1, "play": {"lead": "p"}})",
                 const std::string& arrangement = R"(["s"])", const std::string& extra = "") {
  // The pieces go in as raw JSON, so a caller supplies its own quotes and braces. The extra part
  // follows the arrangement directly and must therefore begin with a comma, as in the case that
  // adds a duration. The default section plays pattern "p" on "lead", so a caller that keeps it
  // has to define "p".
  return R"({"tempo": 120, "instruments": {"lead": {"layers": [{"wave": "square"}]}, "d": {"preset": "kick"}},
             "patterns": {)" + patterns + R"(}, "sections": {)" + sections + R"(}, "arrangement": )" + arrangement +
         extra + "}";
}

struct ErrorCase {
  const char* name;
  // Owns its text because Song builds some of these strings at run time; a pointer into such a
  // temporary would dangle once the table is filled.
  std::string json;
  const char* expected;  // part of the message
};

TEST(SynthRecipe, BadRecipesNameTheProblemAndItsPlace) {
  // The song cases rest on bars of 4 beats. In "hours of music" one section is 512 bars, 2048
  // beats, which at 120 bpm last 1024 s, already past the 600 s limit before it is repeated. C4:8
  // fills two bars, so it is too long for a section of 1 bar and does not repeat evenly in one of
  // 3.
  const ErrorCase cases[] = {
      {"not json", R"({"layers": [)", "not valid JSON"},
      {"neither kind", R"({"duration": 1})", "either \"layers\""},
      {"both kinds", R"({"layers": [{"freq": 1}], "instruments": {}})", "either \"layers\""},
      {"unknown wave", R"({"layers": [{"wave": "sqare", "freq": 440}]})", "layers[0].wave: unknown wave 'sqare'"},
      {"misspelt key", R"({"layers": [{"freq": 440, "envelope": {"atack": 0.1}}]})", "layers[0].envelope.atack: unknown key"},
      {"top-level typo", R"({"layers": [{"freq": 440}], "peek": -3})", "peek: unknown key"},
      {"out of range", R"({"layers": [{"freq": 440}, {"freq": 440, "gain": -1}]})", "layers[1].gain: expected a number from 0 to 4"},
      {"wrong type", R"({"layers": [{"freq": "high"}]})", "layers[0].freq: expected a number from 1 to 20000 or a curve"},
      {"tone without pitch", R"({"layers": [{"wave": "sine"}]})", "layers[0]: a tone needs freq or note"},
      {"freq and note", R"({"layers": [{"freq": 440, "note": "A4"}]})", "layers[0].note: give either freq or note"},
      {"bad note", R"({"layers": [{"note": "H4"}]})", "layers[0].note: bad note 'H4'"},
      {"curve goes back", R"({"layers": [{"freq": [[0.1, 400], [0, 300]]}]})", "layers[0].freq[1]: times must not go backwards"},
      {"curve point shape", R"({"layers": [{"freq": [[0.1, 400, 2]]}]})", "layers[0].freq[0]: expected a curve"},
      {"zero frequency", R"({"layers": [{"freq": [[0, 0], [1, 10]]}]})", "layers[0].freq[0][1]: expected a number from 1"},
      {"unknown filter", R"({"layers": [{"freq": 440, "filter": {"type": "notch", "cutoff": 500}}]})", "layers[0].filter.type: unknown filter 'notch'"},
      {"filter without cutoff", R"({"layers": [{"freq": 440, "filter": {"type": "lowpass"}}]})", "layers[0].filter.cutoff: missing"},
      {"unison not whole", R"({"layers": [{"freq": 440, "unison": 2.5}]})", "layers[0].unison: expected a whole number"},
      {"unknown effect", R"({"layers": [{"freq": 440}], "effects": [{"type": "chorus"}]})", "effects[0].type: unknown effect 'chorus'"},
      {"delay without time", R"({"layers": [{"freq": 440}], "effects": [{"type": "delay"}]})", "effects[0].time: missing"},
      {"loop without length", R"({"loop": true, "layers": [{"freq": 440}]})", "duration: missing"},
      {"fade on a loop", R"({"loop": true, "duration": 1, "fade_out": 0.1, "layers": [{"freq": 440}]})", "fade_out: a looping clip has no fades"},
      {"stereo effect", R"({"channels": 2, "layers": [{"freq": 440}]})", "channels: effects are mono"},
      {"peak above full scale", R"({"peak": 3, "layers": [{"freq": 440}]})", "peak: expected a number from -40 to -0.1"},
      {"bar line off the bar", Song(R"("p": "C4:1 D4:1 E4:1 | F4:1")"), "patterns.p: bar line at beat 3 is not on a bar boundary"},
      {"not whole bars", Song(R"("p": "C4:1 D4:1 E4:1")"), "patterns.p: pattern lasts 3 beats"},
      {"bad length", Song(R"("p": "C4:0 D4:4")"), "patterns.p: bad length in 'C4:0'"},
      {"unknown chord", Song(R"("p": "C4mjr:4")"), "patterns.p: unknown chord 'C4mjr'"},
      {"bad grid", Song(R"("p": {"grid": "x..y x... x... x..."})"), "patterns.p: bad grid character 'y'"},
      {"grid typo", Song(R"("p": {"grid": "x...", "stp": 1})"), "patterns.p.stp: unknown key"},
      {"unknown instrument", Song(R"("p": "C4:4")", R"("s": {"play": {"flute": "p"}})"), "sections.s.play.flute: unknown instrument 'flute'"},
      {"unknown pattern", Song(R"("p": "C4:4")", R"("s": {"play": {"lead": "nope"}})"), "sections.s.play.lead: unknown pattern 'nope'"},
      {"pattern overfills", Song(R"("p": "C4:8")", R"("s": {"bars": 1, "play": {"lead": "p"}})"), "does not fill the 1 bars"},
      {"pattern misfits", Song(R"("p": "C4:8")", R"("s": {"bars": 3, "play": {"lead": "p"}})"), "does not fill the 3 bars"},
      {"unknown section", Song(R"("p": "C4:4")", R"("s": {"play": {"lead": "p"}})", R"(["s", "x"])"), "arrangement[1]: unknown section 'x'"},
      {"music with duration", Song(R"("p": "C4:4")", R"("s": {"play": {"lead": "p"}})", R"(["s"])", R"(, "duration": 3)"), "duration: music lasts as long as its arrangement"},
      {"unknown drum", R"({"tempo": 100, "instruments": {"d": {"preset": "cowbell"}}, "patterns": {}, "sections": {}, "arrangement": []})", "instruments.d.preset: unknown drum 'cowbell'"},
      {"drum and layers", R"({"tempo": 100, "instruments": {"d": {"preset": "kick", "layers": []}}, "patterns": {}, "sections": {}, "arrangement": []})", "instruments.d.layers: give either layers or a drum preset"},
      {"no tempo", R"({"instruments": {"d": {"preset": "kick"}}})", "tempo: missing"},
      {"hours of music", Song(R"("p": "C4:4")", R"("s": {"bars": 512, "play": {"lead": "p"}})", R"(["s", "s"])"), "arrangement: the music lasts longer than 600 s"},
      {"not an object", "[1, 2]", "expected an object"},
  };
  // Matching a fragment leaves the rest of the wording free to change. The second ErrorOf call
  // runs only when the check fails, to show what was really reported.
  for (const auto& c : cases) EXPECT_NE(ErrorOf(c.json).find(c.expected), std::string::npos) << c.name << ": got " << ErrorOf(c.json);
}

// Keys that start with an underscore pass at the top level and inside a layer, where a misspelt
// key such as "peek" is refused. The note also has to arrive as a frequency: A4 becomes 440 Hz.
TEST(SynthRecipe, CommentKeysAndDefaultsAreAccepted) {
  Recipe r = ParseRecipe(R"({"_about": "a test", "layers": [{"_why": "x", "note": "A4"}]})");
  const auto& layers = std::get<LayeredSound>(r.body).layers;
  // Stops the test here on a wrong count, since the next line indexes the first layer.
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_DOUBLE_EQ(layers[0].freq->value, 440.0);
  EXPECT_FALSE(r.loop);
  EXPECT_EQ(r.channels, 1);
}

TEST(SynthPattern, NotesChordsLengthsAndAccents) {
  // Lengths carry on to the next tokens; '!' and '?' change the level.
  Pattern p = ParseNotes("C4:0.5 D4 E4maj:1! r Bb3+F4:1/3? F#5:2/3 | A2min7:4 |", 4);
  // Seven tokens give six events: the rest "r" takes up time but adds no event. It inherits length
  // 1 from the chord before it, which moves Bb3+F4 from beat 2 to beat 3.
  ASSERT_EQ(p.events.size(), 6u);
  struct Expect { double beat, length; std::vector<int> notes; double velocity; };
  // Chord notes are the root plus semitone steps: E4maj is 64 with +4 and +7, A2min7 is 45 with
  // +3, +7 and +10. Unlike lengths, levels do not carry on: F#5 is back at 0.8 after the quiet
  // chord.
  const Expect want[] = {{0, 0.5, {60}, 0.8},        {0.5, 0.5, {62}, 0.8},         {1, 1, {64, 68, 71}, 1.0},
                         {3, 1.0 / 3, {58, 65}, 0.5}, {3 + 1.0 / 3, 2.0 / 3, {78}, 0.8}, {4, 4, {45, 48, 52, 55}, 0.8}};
  for (std::size_t i = 0; i < 6; ++i) {
    // Thirds of a beat have no exact binary form, so positions and lengths are compared with a
    // tolerance.
    EXPECT_NEAR(p.events[i].beat, want[i].beat, 1e-9) << i;
    EXPECT_NEAR(p.events[i].length, want[i].length, 1e-9) << i;
    EXPECT_EQ(p.events[i].notes, want[i].notes) << i;
    EXPECT_DOUBLE_EQ(p.events[i].velocity, want[i].velocity) << i;
  }
  // 0.5 + 0.5 + 1 + 1 + 1/3 + 2/3 + 4 makes 8 beats, with the rest included, so both bars are
  // full.
  EXPECT_DOUBLE_EQ(p.beats, 8);
}

TEST(SynthPattern, GridStepsAndLevels) {
  // Spaces take no time, and each other character except the bar line is one step of 0.5 beat. The
  // last hit is the eleventh step, so it falls on 10 * 0.5 = beat 5.
  Pattern p = ParseGrid("X.x. o... | ..x. ....", 0.5, 4, 36);
  ASSERT_EQ(p.events.size(), 4u);
  EXPECT_DOUBLE_EQ(p.events[0].beat, 0);
  EXPECT_DOUBLE_EQ(p.events[0].velocity, 1.0);
  EXPECT_DOUBLE_EQ(p.events[1].beat, 1.0);
  EXPECT_DOUBLE_EQ(p.events[2].beat, 2.0);
  // Only the order of the levels is fixed here: "o" must be quieter than "x", by whatever amount.
  EXPECT_LT(p.events[2].velocity, p.events[1].velocity);
  EXPECT_DOUBLE_EQ(p.events[3].beat, 5.0);
  EXPECT_EQ(p.events[3].notes, std::vector<int>{36});
  // The dots after the last hit count too: 16 steps of 0.5 beat.
  EXPECT_DOUBLE_EQ(p.beats, 8);
}

TEST(SynthPattern, NoteNames) {
  struct Case { const char* name; int midi; };
  // The number is 12 * (octave + 1) plus the semitone above C, so F#3 is 48 + 6 and Bb2 is 36 +
  // 10. B9 gives 131, which shows that the parser does not stop at the MIDI limit of 127.
  const Case ok[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"C-1", 0}, {"B9", 131}};
  for (const auto& c : ok) EXPECT_EQ(ParseNoteName(c.name), c.midi) << c.name;
  // Covers an empty name, a letter outside A to G, a missing octave with and without a sharp, a
  // lower-case letter, a two-digit octave and trailing text.
  for (const char* bad : {"", "H4", "C", "c4", "C#", "C44", "C4x"}) EXPECT_THROW(ParseNoteName(bad), RecipeError) << bad;
  EXPECT_NEAR(NoteFrequency(69), 440.0, 1e-9);
  // Twelve semitones above A4 double its frequency.
  EXPECT_NEAR(NoteFrequency(81), 880.0, 1e-9);
}

}  // namespace
