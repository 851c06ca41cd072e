/*
 * Turns a song's arrangement into timed notes for each instrument, renders each instrument to its
 * own track on its own thread, then pans and sums the tracks into a stereo mix. Schedule makes the
 * notes, InstrumentEnd uses them to find how long the buffers must be, and RenderInstrument plays
 * them into a buffer of that length. The shared reverb is fed by a separate mono send and added
 * back before the effects on the whole mix.
 */
#include "Song.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

#include "Random.h"
#include "RecipeError.h"

namespace rhtool::synth {

namespace {

struct Hit {
  double time;  // seconds
  NoteContext note;
};

double SecondsPerBeat(const Song& s) { return 60.0 / s.tempo; }

// Every note the instrument plays, in time order of the arrangement.
std::vector<Hit> Schedule(const Song& song, const std::string& name, const Instrument& inst) {
  std::vector<Hit> hits;
  Random rng(MixSeed(inst.seed, 0xB0B));
  double spb = SecondsPerBeat(song);
  double sectionStart = 0;
  std::uint32_t counter = 0;
  for (const auto& sectionName : song.arrangement) {
    const Section& section = song.sections.at(sectionName);
    double sectionBeats = double(section.bars) * song.beatsPerBar;
    auto part = section.play.find(name);
    if (part != section.play.end()) {
      const Pattern& p = song.patterns.at(part->second);
      // Only whole copies of the pattern are played; the small tolerance absorbs rounding. In a
      // section of 16 beats a 6-beat pattern starts at 0 and 6, but not at 12, since 18 exceeds
      // 16.
      for (double rep = 0; rep + p.beats <= sectionBeats + 1e-9; rep += p.beats)
        for (const NoteEvent& e : p.events) {
          // Drawn once per event, so the notes of a chord share one level.
          double level = e.velocity * (1.0 + inst.humanize * 0.5 * rng.NextSigned());
          for (int n : e.notes) {
            NoteContext ctx;
            ctx.freq = NoteFrequency(n + inst.transpose);
            ctx.gate = e.length * spb * inst.gate;
            ctx.velocity = std::clamp(level, 0.0, 1.0);
            // The counter runs on across sections, so inserting a note changes the seeds of all
            // later notes of this instrument.
            ctx.seed = MixSeed(inst.seed, ++counter);
            // Positions are summed in beats and converted once: at tempo 120, section start 16,
            // repeat 4 and beat 1 give 21 * 0.5 = 10.5 s.
            hits.push_back({(sectionStart + rep + e.beat) * spb, ctx});
          }
        }
    }
    // Advances even where the instrument is silent, which keeps all instruments aligned.
    sectionStart += sectionBeats;
  }
  return hits;
}

double InstrumentEnd(const Instrument& inst, const std::vector<Hit>& hits) {
  double end = 0;
  for (const Hit& h : hits)
    for (const LayerDesc& l : inst.layers) end = std::max(end, h.time + l.start + LayerEnd(l, h.note));
  return end + ChainTail(inst.effects);
}

void RenderInstrument(const Instrument& inst, const std::vector<Hit>& hits, Signal& out) {
  for (const Hit& h : hits)
    for (const LayerDesc& l : inst.layers) RenderLayer(l, h.note, out.samples, SecondsToFrames(h.time + l.start));
  for (const EffectDesc& e : inst.effects) ApplyEffect(e, out);
}

}  // namespace

double SongSeconds(const Song& song) {
  double beats = 0;
  for (const auto& name : song.arrangement) beats += double(song.sections.at(name).bars) * song.beatsPerBar;
  return beats * SecondsPerBeat(song);
}

Signal RenderSong(const Song& song) {
  // Must come first: SongSeconds and Schedule look sections up with at(), which would throw
  // std::out_of_range instead of RecipeError.
  for (const auto& name : song.arrangement)
    if (!song.sections.count(name)) throw RecipeError("arrangement names unknown section '" + name + "'");

  std::vector<std::pair<const Instrument*, std::vector<Hit>>> parts;
  double end = SongSeconds(song);
  for (const auto& [name, inst] : song.instruments) {
    parts.emplace_back(&inst, Schedule(song, name, inst));
    end = std::max(end, InstrumentEnd(inst, parts.back().second));
  }
  double bus = song.reverb ? EffectTail(*song.reverb) : 0;
  std::size_t frames = SecondsToFrames(end + bus + ChainTail(song.effects) + 0.05);

  // Instruments render on their own threads; they are mixed below in a fixed order, so the
  // result does not depend on scheduling.
  std::vector<Signal> tracks(parts.size());
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Each worker touches only its own track, and tracks is not resized after this, so the
    // references stay valid. The index is captured by value because the loop changes it.
    tracks[i].samples.assign(frames, 0.0f);
    workers.emplace_back([&, i] { RenderInstrument(*parts[i].first, parts[i].second, tracks[i]); });
  }
  for (auto& w : workers) w.join();

  Signal mix;
  mix.channels = 2;
  mix.samples.assign(frames * 2, 0.0f);
  std::vector<float> send(frames, 0.0f);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Instrument& inst = *parts[i].first;
    // Maps pan -1..1 to 0..pi/2 for a constant-power law. The sqrt2 gives both sides a factor of 1
    // at the centre; hard left gives about 1.414 and 0.
    double angle = (std::clamp(inst.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    float gl = float(inst.gain * std::cos(angle) * std::numbers::sqrt2);
    float gr = float(inst.gain * std::sin(angle) * std::numbers::sqrt2);
    float gs = float(inst.gain * inst.reverb);
    const std::vector<float>& x = tracks[i].samples;
    for (std::size_t f = 0; f < frames; ++f) {
      mix.samples[2 * f] += gl * x[f];
      mix.samples[2 * f + 1] += gr * x[f];
      send[f] += gs * x[f];
    }
  }
  if (song.reverb) {
    Signal wet = ReverbToStereo(*song.reverb, send);
    for (std::size_t k = 0; k < mix.samples.size(); ++k) mix.samples[k] += wet.samples[k];
  }
  for (const EffectDesc& e : song.effects) ApplyEffect(e, mix);
  return mix;
}

}  // namespace rhtool::synth
