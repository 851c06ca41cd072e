/*
 * Turns note text and step grids into timed events measured in beats. Both parsers walk their
 * input once, using the pattern's growing beat count as the current position: each event starts
 * there, and rests move it on without adding an event. Bar lines are checked against that position
 * and take no time. At the end the total must come to whole bars and is rounded to exactly that,
 * so patterns can be repeated without drift.
 */
#include "Pattern.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "RecipeError.h"

namespace rhtool::synth {

namespace {
// Tolerance, in bars, for the rounding error that builds up when lengths such as 1/3 are added.
constexpr double kEps = 1e-6;

// The steps are semitones above the root, with 0 for the root itself.
struct Chord {
  std::string_view name;
  std::vector<int> steps;
};

const std::vector<Chord>& Chords() {
  static const std::vector<Chord> kChords = {
      {"maj", {0, 4, 7}},          {"min", {0, 3, 7}},         {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},          {"sus2", {0, 2, 7}},        {"sus4", {0, 5, 7}},
      {"maj7", {0, 4, 7, 11}},     {"min7", {0, 3, 7, 10}},    {"dom7", {0, 4, 7, 10}},
      {"maj6", {0, 4, 7, 9}},      {"min6", {0, 3, 7, 9}},     {"add9", {0, 4, 7, 14}},
      {"maj9", {0, 4, 7, 11, 14}}, {"min9", {0, 3, 7, 10, 14}}, {"pow", {0, 7}}};
  return kChords;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Root letter, accidental and octave; returns how many characters were used (0 = not a note).
std::size_t ReadNote(std::string_view s, int& midi) {
  // Octave numbers change at C, so A and B carry the highest offsets although they come first in
  // the alphabet.
  static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return 0;
  int semi = kSemis[s[0] - 'A'];
  std::size_t i = 1;
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semi += s[i++] == '#' ? 1 : -1;
  bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  std::size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  // Exactly one octave digit is allowed, so both "C" and "C10" count as no note.
  if (i == digits || i - digits > 1) return 0;
  int octave = s[digits] - '0';
  if (negative) octave = -octave;
  // C4 gives (4 + 1) * 12 + 0 = 60 and Bb2 gives 36 + 10 = 46. The accidental may cross the
  // octave: Cb4 is 59.
  midi = (octave + 1) * 12 + semi;
  return i;
}

// Whatever follows the octave is taken as a chord name. "A3min" has root 57 and adds 57, 60 and
// 64.
void AddNotes(std::string_view part, std::vector<int>& notes) {
  int root = 0;
  std::size_t used = ReadNote(part, root);
  if (used == 0) throw RecipeError("bad note " + Quote(part));
  std::string_view quality = part.substr(used);
  if (quality.empty()) {
    notes.push_back(root);
    return;
  }
  for (const auto& c : Chords())
    if (c.name == quality) {
      for (int s : c.steps) notes.push_back(root + s);
      return;
    }
  throw RecipeError("unknown chord " + Quote(part) + " (after the octave write maj, min, min7, ...)");
}

double ParseLength(std::string_view s, std::string_view token) {
  auto bad = [&] { return RecipeError("bad length in " + Quote(token) + " (beats, e.g. 0.5 or 1/3)"); };
  double num = 0, den = 1;
  std::size_t slash = s.find('/');
  std::string_view a = s.substr(0, slash);
  auto r = std::from_chars(a.data(), a.data() + a.size(), num);
  // The number must use up all its text, so "0.5x" is refused and not read as 0.5.
  if (r.ec != std::errc() || r.ptr != a.data() + a.size()) throw bad();
  if (slash != std::string_view::npos) {
    std::string_view b = s.substr(slash + 1);
    auto r2 = std::from_chars(b.data(), b.data() + b.size(), den);
    if (r2.ec != std::errc() || r2.ptr != b.data() + b.size() || den <= 0) throw bad();
  }
  double len = num / den;
  // Written as a negation so that NaN, which from_chars can produce, fails as well.
  if (!(len > 0) || len > 64) throw bad();
  return len;
}

void CheckBarLine(double beat, int beatsPerBar) {
  double bars = beat / beatsPerBar;
  if (std::abs(bars - std::round(bars)) > kEps)
    throw RecipeError("bar line at beat " + Num(beat) + " is not on a bar boundary (bars have " +
                      std::to_string(beatsPerBar) + " beats)");
}

void CheckWholeBars(Pattern& p, int beatsPerBar) {
  if (p.events.empty() && p.beats == 0) throw RecipeError("pattern is empty");
  double bars = p.beats / beatsPerBar;
  if (std::abs(bars - std::round(bars)) > kEps || std::round(bars) < 1)
    throw RecipeError("pattern lasts " + Num(p.beats) + " beats, not a whole number of " +
                      std::to_string(beatsPerBar) + "-beat bars");
  // Removes the summing error left within kEps. ParseSection divides by this value and allows a
  // much smaller deviation.
  p.beats = std::round(bars) * beatsPerBar;
}

// The tokens are views into the text and are valid only as long as it is.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}
}  // namespace

// The whole name must be consumed, so a chord such as "C4maj" is refused here.
int ParseNoteName(std::string_view name) {
  int midi = 0;
  if (ReadNote(name, midi) != name.size() || name.empty())
    throw RecipeError("bad note " + Quote(name) + " (e.g. C4, F#3, Bb2)");
  return midi;
}

// Equal temperament from A4: 69 gives 440 Hz, and 57, twelve semitones lower, gives 220.
double NoteFrequency(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

Pattern ParseNotes(std::string_view text, int beatsPerBar) {
  Pattern p;
  // Lives outside the loop so that a length carries on to later tokens, rests included; velocity
  // starts afresh for each token.
  double length = 1.0;
  for (std::string_view token : Tokens(text)) {
    if (token == "|") {
      CheckBarLine(p.beats, beatsPerBar);
      continue;
    }
    std::string_view body = token;
    double velocity = 0.8;
    // The mark is stripped before the colon is looked for, so "A5:1!" leaves "1" as the length.
    if (body.back() == '!' || body.back() == '?') {
      velocity = body.back() == '!' ? 1.0 : 0.5;
      body.remove_suffix(1);
    }
    std::size_t colon = body.find(':');
    if (colon != std::string_view::npos) {
      length = ParseLength(body.substr(colon + 1), token);
      body = body.substr(0, colon);
    }
    if (body.empty()) throw RecipeError("empty note in " + Quote(token));
    if (body != "r" && body != ".") {
      NoteEvent e{p.beats, length, {}, velocity};
      std::size_t start = 0;
      // The <= lets a trailing plus through: "C5+" yields an empty last part, which AddNotes
      // refuses.
      while (start <= body.size()) {
        std::size_t plus = body.find('+', start);
        std::string_view part = body.substr(start, plus == std::string_view::npos ? plus : plus - start);
        AddNotes(part, e.notes);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
      }
      p.events.push_back(std::move(e));
    }
    p.beats += length;
  }
  CheckWholeBars(p, beatsPerBar);
  return p;
}

Pattern ParseGrid(std::string_view grid, double step, int beatsPerBar, int note) {
  if (!(step > 0)) throw RecipeError("grid step must be > 0 beats");
  Pattern p;
  for (char c : grid) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '|') {
      CheckBarLine(p.beats, beatsPerBar);
      continue;
    }
    double velocity = 0;
    switch (c) {
      case 'x': velocity = 0.8; break;
      case 'X': velocity = 1.0; break;
      case 'o': velocity = 0.45; break;
      case '.': break;
      default: throw RecipeError(std::string("bad grid character '") + c + "' (use x X o . |)");
    }
    // A dot keeps velocity at 0 and adds nothing, but time still advances: "x..x" with step 0.25
    // hits at beats 0 and 0.75.
    if (velocity > 0) p.events.push_back({p.beats, step, {note}, velocity});
    p.beats += step;
  }
  CheckWholeBars(p, beatsPerBar);
  return p;
}

}  // namespace rhtool::synth
