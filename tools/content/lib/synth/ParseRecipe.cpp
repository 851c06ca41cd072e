/*
 * Reads a whole recipe from JSON text and checks that its parts fit together before anything is
 * rendered. ParseRecipe parses the text and passes the tree to ParseTree, which reads the
 * finishing settings and then fills the body as either a layered effect or a song. A song is read
 * in order of dependency: instruments and patterns, then sections that name them, then the
 * arrangement that names sections. Syntax errors and unexpected JSON shapes both leave as
 * RecipeError.
 */
#include <cmath>

#include "Drums.h"
#include "ParseParts.h"
#include "Pattern.h"
#include "Recipe.h"
#include "RecipeError.h"

namespace rhtool::synth {

namespace {

// Limit on the playing time of the full arrangement, with repeated sections counted each time they
// occur.
constexpr double kMaxSongSeconds = 600;

Instrument ParseInstrument(JsonObject o) {
  Instrument inst;
  // The two tests are equal when both keys are present or both are absent, so one comparison
  // refuses either mistake.
  if (o.Has("preset") == o.Has("layers")) o.Fail("layers", "give either layers or a drum preset");
  if (auto preset = o.OptionalString("preset")) {
    // tune and decay are read only beside a preset; an instrument built from layers has no use for
    // them.
    double tune = o.Number("tune", 0, -24, 24), decay = o.Number("decay", 1, 0.05, 10);
    if (!DrumLayers(*preset, tune, decay, inst.layers))
      o.Fail("preset", "unknown drum '" + *preset + "' (" + DrumNames() + ")");
  } else {
    inst.layers = ParseLayers(o.Raw("layers"), o.PathOf("layers"));
  }
  inst.gain = o.Number("gain", inst.gain, 0, 4);
  inst.pan = o.Number("pan", inst.pan, -1, 1);
  inst.reverb = o.Number("reverb", inst.reverb, 0, 1);
  inst.gate = o.Number("gate", inst.gate, 0.05, 4);
  inst.transpose = o.Integer("transpose", 0, -48, 48);
  inst.humanize = o.Number("humanize", 0, 0, 1);
  inst.seed = std::uint32_t(o.Integer("seed", 1, 0, 1 << 30));
  if (o.Has("effects")) inst.effects = ParseEffects(o.Raw("effects"), o.PathOf("effects"));
  o.Finish();
  return inst;
}

// A string is read as notes and an object as a grid. The bar length comes from the song, so
// beats_per_bar must be known before any pattern is parsed.
Pattern ParsePatternValue(const nlohmann::json& j, const std::string& path, int beatsPerBar) {
  try {
    if (j.is_string()) return ParseNotes(j.get<std::string>(), beatsPerBar);
    JsonObject o(j, path);
    auto grid = o.OptionalString("grid");
    if (!grid) o.Fail("grid", "missing (a pattern is a text of notes or {\"grid\": \"x...\"})");
    // With the default step of 0.25 beats, sixteen characters fill a bar of four beats.
    double step = o.Number("step", 0.25, 1.0 / 64, 4);
    int note = ParseNoteName(o.String("note", "A4"));
    o.Finish();
    return ParseGrid(*grid, step, beatsPerBar, note);
  } catch (const RecipeError& e) {
    std::string msg = e.what();
    // Errors raised through the JsonObject already begin with the path and pass unchanged. Those
    // from ParseNotes, ParseGrid and ParseNoteName carry no place, so the path is put in front of
    // them.
    if (msg.starts_with(path)) throw;
    FailAt(path, msg);
  }
}

// Looks names up in the song, so its instruments, patterns and beatsPerBar must be filled in
// first.
Section ParseSection(JsonObject o, const Song& song) {
  Section s;
  s.bars = o.Integer("bars", 4, 1, 512);
  if (!o.Has("play")) o.Fail("play", "missing ({\"instrument\": \"pattern\", ...})");
  JsonObject play = o.Object("play");
  for (const auto& [inst, pattern] : o.Raw("play").items()) {
    std::string at = play.PathOf(inst);
    // Names starting with an underscore are skipped unchecked, here and among instruments,
    // patterns and sections.
    if (inst.starts_with("_")) continue;
    if (!song.instruments.count(inst)) FailAt(at, "unknown instrument '" + inst + "'");
    if (!pattern.is_string()) FailAt(at, "expected a pattern name");
    std::string name = pattern.get<std::string>();
    auto p = song.patterns.find(name);
    if (p == song.patterns.end()) FailAt(at, "unknown pattern '" + name + "'");
    double sectionBeats = double(s.bars) * song.beatsPerBar;
    // Four bars of 4 beats make 16: a pattern of 8 beats fits twice, one of 12 gives 1.33 and is
    // refused, and one of 32 gives 0.5 and is refused too. The divisor is never zero because the
    // pattern parsers insist on at least one bar.
    double reps = sectionBeats / p->second.beats;
    if (std::abs(reps - std::round(reps)) > 1e-9 || reps < 1)
      FailAt(at, "pattern '" + name + "' (" + std::to_string(int(p->second.beats / song.beatsPerBar)) +
                     " bars) does not fill the " + std::to_string(s.bars) + " bars of the section a whole number of times");
    s.play[inst] = name;
  }
  o.Finish();
  return s;
}

// Takes the object by reference and does not finish it, because ParseTree reads other keys from
// the same object and calls Finish itself.
Song ParseSong(JsonObject& o) {
  Song song;
  song.tempo = o.RequiredNumber("tempo", 20, 400);
  song.beatsPerBar = o.Integer("beats_per_bar", 4, 1, 16);
  {
    JsonObject insts = o.Object("instruments");
    for (const auto& [name, j] : o.Raw("instruments").items())
      if (!name.starts_with("_")) song.instruments[name] = ParseInstrument(JsonObject(j, insts.PathOf(name)));
    // Counted after the underscore names are dropped, so an object holding only those is refused
    // as well.
    if (song.instruments.empty()) FailAt("instruments", "no instruments");
  }
  if (!o.Has("patterns")) o.Fail("patterns", "missing");
  JsonObject patterns = o.Object("patterns");
  for (const auto& [name, j] : o.Raw("patterns").items())
    if (!name.starts_with("_")) song.patterns[name] = ParsePatternValue(j, patterns.PathOf(name), song.beatsPerBar);
  if (!o.Has("sections")) o.Fail("sections", "missing");
  JsonObject sections = o.Object("sections");
  for (const auto& [name, j] : o.Raw("sections").items())
    if (!name.starts_with("_")) song.sections[name] = ParseSection(JsonObject(j, sections.PathOf(name)), song);
  if (!o.Has("arrangement")) o.Fail("arrangement", "missing (a list of section names)");
  const auto& arr = o.Raw("arrangement");
  if (!arr.is_array() || arr.empty()) o.Fail("arrangement", "expected a list of section names");
  for (std::size_t i = 0; i < arr.size(); ++i) {
    std::string at = o.PathOf("arrangement") + "[" + std::to_string(i) + "]";
    if (!arr[i].is_string()) FailAt(at, "expected a section name");
    std::string name = arr[i].get<std::string>();
    if (!song.sections.count(name)) FailAt(at, "unknown section '" + name + "'");
    song.arrangement.push_back(name);
  }
  // The length depends on the tempo, the sections and their order, so it can be tested only once
  // the arrangement is complete.
  if (SongSeconds(song) > kMaxSongSeconds)
    o.Fail("arrangement", "the music lasts longer than " + std::to_string(int(kMaxSongSeconds)) + " s");
  if (o.Has("reverb")) song.reverb = ParseReverb(o.Object("reverb"));
  if (o.Has("effects")) song.effects = ParseEffects(o.Raw("effects"), o.PathOf("effects"));
  return song;
}

LayeredSound ParseLayered(JsonObject& o) {
  LayeredSound s;
  s.layers = ParseLayers(o.Raw("layers"), "layers");
  // Noise has no pitch to set, so only the other waves must give one.
  for (std::size_t i = 0; i < s.layers.size(); ++i)
    if (s.layers[i].wave != Wave::Noise && !s.layers[i].freq)
      FailAt("layers[" + std::to_string(i) + "]", "a tone needs freq or note");
  if (o.Has("effects")) s.effects = ParseEffects(o.Raw("effects"), "effects");
  return s;
}

}  // namespace

static Recipe ParseTree(const nlohmann::json& root);

Recipe ParseRecipe(const std::string& jsonText) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // The library puts a tag in brackets before its message. The tag spells parse_error with an
    // underscore, so this search lands on the readable part, and everything before it is dropped.
    auto cut = what.find("parse error");
    throw RecipeError("not valid JSON: " + (cut == std::string::npos ? what : what.substr(cut)));
  }
  try {
    return ParseTree(root);
  } catch (const nlohmann::json::exception& e) {  // a shape the checks above did not foresee
    throw RecipeError(std::string("unexpected JSON: ") + e.what());
  }
}

static Recipe ParseTree(const nlohmann::json& root) {
  JsonObject o(root, "");
  Recipe r;
  if (o.Has("layers") == o.Has("instruments"))
    throw RecipeError("a recipe has either \"layers\" (an effect) or \"instruments\" (music)");
  bool song = o.Has("instruments");
  r.loop = o.Boolean("loop", false);
  if (o.Has("duration")) r.duration = o.RequiredNumber("duration", 0.01, 600);
  // RenderLayered reads the duration of a looping effect without testing it, and this check
  // guarantees that it is there.
  if (r.loop && !song && !r.duration) o.Fail("duration", "missing (a looping effect needs its loop length)");
  if (song && r.duration) o.Fail("duration", "music lasts as long as its arrangement; leave duration out");
  if (!song && o.Has("channels")) o.Fail("channels", "effects are mono; only music may choose");
  r.channels = o.Integer("channels", song ? 2 : 1, 1, 2);
  r.peakDb = o.Number("peak", r.peakDb, -40, -0.1);
  r.fadeIn = o.Number("fade_in", 0, 0, 30);
  r.fadeOut = o.Number("fade_out", r.fadeOut, 0, 30);
  // Rendering skips fades for loops, so asking for one is reported instead of being ignored.
  if (r.loop && (o.Has("fade_in") || o.Has("fade_out"))) o.Fail(o.Has("fade_in") ? "fade_in" : "fade_out", "a looping clip has no fades");
  if (song) r.body = ParseSong(o);
  else r.body = ParseLayered(o);
  // Must follow the body parser, which takes its keys from this same object.
  o.Finish();
  return r;
}

}  // namespace rhtool::synth
