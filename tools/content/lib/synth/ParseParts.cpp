/*
 * Turns JSON values into the curve, layer and effect descriptions that synthesis works from,
 * refusing numbers outside fixed ranges. The object readers take their keys one by one from a
 * JsonObject and call Finish after the last one. Readers of nested values receive the value
 * together with its path, so an error can name the exact place, as in layers[1].filter. No state
 * is kept between calls, and the first problem ends the parse by throwing.
 */
#include "ParseParts.h"

#include "Pattern.h"
#include "RecipeError.h"

namespace rhtool::synth {

namespace {
constexpr double kMaxSeconds = 120;
// Pitch limits for a layer's freq. The lower one stays above zero because freq curves are
// geometric; the upper one also caps filter cutoffs and delay tone.
constexpr double kMinHz = 1, kMaxHz = 20000;

std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Each field's own initial value is passed as the default, so a key left out keeps what Adsr
// starts with.
Adsr ParseEnvelope(JsonObject o) {
  Adsr a;
  a.attack = o.Number("attack", a.attack, 0, 10);
  a.decay = o.Number("decay", a.decay, 0, 30);
  a.sustain = o.Number("sustain", a.sustain, 0, 1);
  a.release = o.Number("release", a.release, 0, 30);
  o.Finish();
  return a;
}

Vibrato ParseVibrato(JsonObject o) {
  Vibrato v;
  v.rate = o.RequiredNumber("rate", 0, 40);
  v.depth = o.RequiredNumber("depth", 0, 12);
  v.delay = o.Number("delay", 0, 0, 10);
  o.Finish();
  return v;
}

LayerFilter ParseLayerFilter(JsonObject o) {
  LayerFilter f;
  std::string type = o.String("type", "lowpass");
  if (!FilterFromName(type, f.type)) o.Fail("type", "unknown filter '" + type + "' (lowpass, highpass, bandpass, onepole)");
  if (!o.Has("cutoff")) o.Fail("cutoff", "missing (Hz, or a curve)");
  // The lower limit of 10 keeps every point of a cutoff curve above zero, which geometric curves
  // need.
  f.cutoff = ParseParam(o.Raw("cutoff"), o.PathOf("cutoff"), 10, kMaxHz, true);
  f.q = o.Number("q", f.q, 0.1, 30);
  o.Finish();
  return f;
}
}  // namespace

// The caller picks lo and hi to suit the curve: with geometric set, lo has to be above zero. A
// successful result has at least one point, which ParseParam relies on.
Curve ParseCurve(const nlohmann::json& j, const std::string& path, double lo, double hi, bool geometric) {
  const char* shape = "expected a curve [[seconds, value], ...]";
  if (!j.is_array() || j.empty()) FailAt(path, shape);
  Curve c;
  c.geometric = geometric;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& pt = j[i];
    std::string at = Index(path, i);
    if (!pt.is_array() || pt.size() != 2) FailAt(at, shape);
    double t = NumberAt(pt[0], at + "[0]", 0, kMaxSeconds);
    double v = NumberAt(pt[1], at + "[1]", lo, hi);
    // Equal times pass, earlier ones do not: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 fails at
    // index 2.
    if (!c.points.empty() && t < c.points.back().time) FailAt(at, "times must not go backwards");
    c.points.push_back({t, v});
  }
  return c;
}

Param ParseParam(const nlohmann::json& j, const std::string& path, double lo, double hi, bool geometric) {
  Param p;
  if (j.is_number()) {
    p.value = NumberAt(j, path, lo, hi);
    return p;
  }
  if (!j.is_array()) FailAt(path, "expected " + RangeText(lo, hi) + " or a curve [[seconds, value], ...]");
  p.curve = ParseCurve(j, path, lo, hi, geometric);
  // Keeps value meaningful for readers that ignore the curve: [[0, 880], [0.2, 220]] gives 880. A
  // plain number leaves the curve empty instead.
  p.value = p.curve.points.front().value;
  return p;
}

// A layer without freq or note is accepted and leaves freq unset. ParseLayered demands a pitch for
// tones in effects; layers of an instrument are not held to that.
LayerDesc ParseLayer(JsonObject o) {
  LayerDesc l;
  std::string wave = o.String("wave", "sine");
  if (!WaveFromName(wave, l.wave)) o.Fail("wave", "unknown wave '" + wave + "' (sine, square, triangle, saw, noise)");
  l.duty = o.Number("duty", l.duty, 0.01, 0.99);
  l.gain = o.Number("gain", l.gain, 0, 4);
  l.ratio = o.Number("ratio", l.ratio, 0.01, 32);
  l.detune = o.Number("detune", l.detune, -2400, 2400);
  // Tested before either key is read, since the note would otherwise overwrite freq without a
  // word.
  if (o.Has("freq") && o.Has("note")) o.Fail("note", "give either freq or note, not both");
  if (o.Has("freq")) l.freq = ParseParam(o.Raw("freq"), o.PathOf("freq"), kMinHz, kMaxHz, true);
  if (auto note = o.OptionalString("note")) {
    try {
      // "A4" becomes MIDI note 69 and then a constant 440 Hz with no curve. The pitch parser knows
      // nothing of the recipe, so its error is raised again under the note key.
      l.freq = Param{NoteFrequency(ParseNoteName(*note)), {}};
    } catch (const RecipeError& e) {
      o.Fail("note", e.what());
    }
  }
  // Bend runs from -48 to 48 and so may cross zero, which rules out a geometric curve.
  if (o.Has("bend")) l.bend = ParseCurve(o.Raw("bend"), o.PathOf("bend"), -48, 48, false);
  if (o.Has("vibrato")) l.vibrato = ParseVibrato(o.Object("vibrato"));
  if (o.Has("envelope")) l.envelope = ParseEnvelope(o.Object("envelope"));
  if (o.Has("volume")) l.volume = ParseCurve(o.Raw("volume"), o.PathOf("volume"), 0, 4, false);
  if (o.Has("filter")) l.filter = ParseLayerFilter(o.Object("filter"));
  l.drive = o.Number("drive", 0, 0, 1);
  l.unison = o.Integer("unison", 1, 1, 16);
  l.spread = o.Number("spread", 0, 0, 1200);
  l.start = o.Number("start", 0, 0, kMaxSeconds);
  if (o.Has("length")) l.length = o.RequiredNumber("length", 0, kMaxSeconds);
  l.phase = o.Number("phase", 0, 0, 1);
  l.seed = std::uint32_t(o.Integer("seed", 1, 0, 1 << 30));
  o.Finish();
  return l;
}

// At least one layer is required, whereas ParseEffects accepts an empty list as no effects.
std::vector<LayerDesc> ParseLayers(const nlohmann::json& j, const std::string& path) {
  if (!j.is_array() || j.empty()) FailAt(path, "expected a list of layers [{...}, ...]");
  std::vector<LayerDesc> out;
  for (std::size_t i = 0; i < j.size(); ++i) out.push_back(ParseLayer(JsonObject(j[i], Index(path, i))));
  return out;
}

// Reads the song's shared reverb, an object that needs no type key, so the type is set here.
EffectDesc ParseReverb(JsonObject o) {
  EffectDesc e;
  e.type = EffectType::Reverb;
  e.size = o.Number("size", e.size, 0, 1);
  e.damping = o.Number("damping", e.damping, 0, 1);
  e.width = o.Number("width", e.width, 0, 1);
  e.mix = o.Number("mix", e.mix, 0, 1);
  o.Finish();
  return e;
}

// The type decides which other keys are read, so it has to be resolved before the switch.
static EffectDesc ParseEffect(JsonObject o) {
  EffectDesc e;
  if (!o.Has("type")) o.Fail("type", "missing (delay, reverb, distortion, filter)");
  std::string type = o.String("type", "");
  if (!EffectFromName(type, e.type)) o.Fail("type", "unknown effect '" + type + "' (delay, reverb, distortion, filter)");
  switch (e.type) {
    case EffectType::Delay:
      e.time = o.RequiredNumber("time", 0.001, 4);
      e.feedback = o.Number("feedback", e.feedback, 0, 0.95);
      e.mix = o.Number("mix", e.mix, 0, 1);
      e.tone = o.Number("tone", e.tone, 100, kMaxHz);
      break;
    case EffectType::Reverb:
      e.size = o.Number("size", e.size, 0, 1);
      e.damping = o.Number("damping", e.damping, 0, 1);
      e.mix = o.Number("mix", e.mix, 0, 1);
      break;
    case EffectType::Distortion: e.drive = o.RequiredNumber("drive", 0, 1); break;
    case EffectType::Filter: {
      std::string f = o.String("filter", "lowpass");
      if (!FilterFromName(f, e.filter)) o.Fail("filter", "unknown filter '" + f + "' (lowpass, highpass, bandpass, onepole)");
      e.cutoff = o.RequiredNumber("cutoff", 10, kMaxHz);
      e.q = o.Number("q", e.q, 0.1, 30);
      break;
    }
  }
  o.Finish();
  return e;
}

std::vector<EffectDesc> ParseEffects(const nlohmann::json& j, const std::string& path) {
  if (!j.is_array()) FailAt(path, "expected a list of effects [{\"type\": ...}, ...]");
  std::vector<EffectDesc> out;
  for (std::size_t i = 0; i < j.size(); ++i) out.push_back(ParseEffect(JsonObject(j[i], Index(path, i))));
  return out;
}

}  // namespace rhtool::synth
