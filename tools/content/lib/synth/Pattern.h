#pragma once
// Patterns of notes in a readable text form, for the sequencer.
//
// Notes:  "E5:0.5 G5 A5:1! r:0.5 C5+E5+G5:2 A3min:4 | ..."
//   a token is a note (C4 is middle C, sharps '#', flats 'b'), a chord of notes joined by '+'
//   or a chord name (root, octave, then maj min dim aug sus2 sus4 maj7 min7 dom7 maj6 min6
//   add9 maj9 min9 pow), or a rest 'r'; ':' and a length in beats (0.5, 1/3) which carries
//   on to the next tokens; '!' accents the note, '?' plays it softly; '|' marks a bar line and
//   must fall on one.
// Grids:  "x..x ..x. X... x.o." one character per step: x hit, X accent, o soft, . rest;
//   spaces are ignored and '|' must fall on a bar line.
#include <string_view>
#include <vector>

namespace rhtool::synth {

struct NoteEvent {
  double beat = 0;          // start, in beats from the pattern start
  double length = 1;        // in beats
  std::vector<int> notes;   // MIDI numbers (60 = C4)
  double velocity = 0.8;
};

struct Pattern {
  double beats = 0;  // whole bars
  std::vector<NoteEvent> events;
};

// Throws RecipeError.
Pattern ParseNotes(std::string_view text, int beatsPerBar);
Pattern ParseGrid(std::string_view grid, double step, int beatsPerBar, int note);

// "C4" -> 60, "F#3" -> 54, "Bb2" -> 46; throws RecipeError for anything else.
int ParseNoteName(std::string_view name);

double NoteFrequency(double midi);

}  // namespace rhtool::synth
