// Rendering: reproducible output, clean loops, offset-free and normalised clips, and WAV files
// that read back as written.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib/synth/Analysis.h"
#include "lib/synth/Envelope.h"
#include "lib/synth/Recipe.h"
#include "lib/synth/RecipeError.h"
#include "lib/synth/Render.h"
#include "lib/synth/Wav.h"

using namespace rhtool::synth;

namespace {

Signal Render(const std::string& json) { return RenderRecipe(ParseRecipe(json)); }

double Rms(const Signal& s, double from, double to) {
  std::size_t a = SecondsToFrames(from) * s.channels, b = std::min(s.samples.size(), SecondsToFrames(to) * s.channels);
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += double(s.samples[i]) * s.samples[i];
  return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// Something of everything that carries state or randomness: noise, unison phases, filters,
// echo and reverb, and a song with humanised levels.
const char* kBusyEffect = R"({"layers": [
    {"wave": "noise", "seed": 4, "length": 0.2, "filter": {"type": "bandpass", "cutoff": [[0, 500], [0.3, 4000]], "q": 2}},
    {"wave": "saw", "note": "A3", "unison": 5, "spread": 30, "seed": 9, "drive": 0.4, "vibrato": {"rate": 5, "depth": 0.5}}],
  "effects": [{"type": "delay", "time": 0.1, "feedback": 0.5}, {"type": "reverb", "size": 0.7}]})";
const char* kBusySong = R"({"tempo": 150, "instruments": {
    "keys": {"humanize": 0.5, "layers": [{"wave": "square", "unison": 3, "spread": 20}], "reverb": 0.4},
    "hat": {"preset": "hat", "humanize": 0.8}},
  "patterns": {"m": "C4maj:1 D4min E4min:2", "h": {"grid": "xxxxxxxxxxxxxxxx"}},
  "sections": {"a": {"play": {"keys": "m", "hat": "h"}, "bars": 2}}, "arrangement": ["a"],
  "reverb": {"size": 0.8}})";

TEST(SynthRender, SameRecipeGivesTheSameBytes) {
  for (const char* json : {kBusyEffect, kBusySong}) {
    auto first = EncodeWav(Render(json)), second = EncodeWav(Render(json));
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
  }
  // The seed is what varies the noise: a different one must give a different sound.
  std::string reseeded = kBusyEffect;
  reseeded.replace(reseeded.find("\"seed\": 4"), 9, "\"seed\": 5");
  EXPECT_NE(EncodeWav(Render(kBusyEffect)), EncodeWav(Render(reseeded)));
}

TEST(SynthRender, ClipsAreNormalisedToTheirPeakWithoutOffset) {
  // A narrow pulse and a falling kick both carry a large offset before it is removed.
  struct Case { const char* json; double peakDb; };
  const Case cases[] = {
      {R"({"peak": -6, "duration": 0.5, "layers": [{"wave": "square", "duty": 0.1, "freq": 200}]})", -6},
      {R"({"peak": -1, "layers": [{"freq": [[0, 150], [0.2, 40]], "envelope": {"decay": 0.3, "sustain": 0}}]})", -1}};
  for (const auto& c : cases) {
    SoundStats st = Analyse(Render(c.json));
    EXPECT_NEAR(st.peak, std::pow(10, c.peakDb / 20.0), 1e-4) << c.json;
    EXPECT_LT(std::abs(st.offset), 0.002) << c.json;
    EXPECT_EQ(st.clipped, 0u);
  }
}

TEST(SynthRender, SilenceIsAnError) {
  // Every clip of the game must be heard; a recipe that makes nothing is a mistake.
  for (const char* json : {R"({"duration": 0.2, "layers": [{"freq": 440, "gain": 0}]})",
                           R"({"duration": 0.2, "layers": [{"freq": 440, "start": 0.5}]})",
                           R"({"tempo": 100, "instruments": {"k": {"preset": "kick"}}, "patterns": {"p": "r:4"},
                               "sections": {"s": {"bars": 1, "play": {"k": "p"}}}, "arrangement": ["s"]})"})
    EXPECT_THROW(Render(json), RecipeError) << json;
}

TEST(SynthRender, LengthIsTheDurationOrTheNaturalEnd) {
  EXPECT_EQ(Render(R"({"duration": 0.25, "layers": [{"freq": 440}]})").Frames(), SecondsToFrames(0.25));
  // Without a duration the clip ends where its ring has died away, not at an arbitrary tail.
  Signal s = Render(R"({"layers": [{"freq": 440, "length": 0.1, "envelope": {"release": 0.2}}]})");
  EXPECT_GT(s.Seconds(), 0.25);
  EXPECT_LT(s.Seconds(), 0.4);
  // The end is faded: no click when the clip stops.
  EXPECT_LT(std::abs(s.samples.back()), 1e-3);
}

TEST(SynthRender, LoopingToneJoinsWithoutAJump) {
  // 443.3 Hz does not fit 0.5 s a whole number of times; the loop rounds it so the wave runs on.
  Signal s = Render(R"({"loop": true, "duration": 0.5, "layers": [
      {"wave": "saw", "freq": 443.3, "filter": {"type": "lowpass", "cutoff": 3000}},
      {"wave": "sine", "freq": 97.1, "vibrato": {"rate": 5.3, "depth": 1}}]})");
  ASSERT_EQ(s.Frames(), SecondsToFrames(0.5));
  SoundStats st = Analyse(s);
  EXPECT_LE(st.seamStep, st.typicalStep * 1.05) << "seam " << st.seamStep << " typical " << st.typicalStep;
  EXPECT_GT(st.rms, 0.1);  // no fade-in dip: a drone plays at full level from its first sample
  EXPECT_GT(Rms(s, 0, 0.01), 0.5 * st.rms);
}

TEST(SynthRender, LoopTailsWrapOntoTheStart) {
  // A ping near the end of the loop rings through reverb; played endlessly that ring is heard at
  // the start of the next pass, so it must be in the first samples of the clip.
  const char* body = R"("layers": [{"note": "A5", "start": 0.85, "length": 0.05, "envelope": {"release": 0.3}}],
                        "effects": [{"type": "reverb", "size": 0.9, "mix": 0.6}]})";
  Signal looped = Render(std::string(R"({"loop": true, "duration": 1.0, )") + body);
  Signal once = Render(std::string(R"({"duration": 1.0, )") + body);
  EXPECT_GT(Rms(looped, 0, 0.1), 0.01);
  EXPECT_LT(Rms(once, 0, 0.1), 1e-6);
  SoundStats st = Analyse(looped);
  EXPECT_LE(st.seamStep, st.typicalStep * 1.05);
}

TEST(SynthRender, SongLoopCarriesItsLastNoteOverTheSeam) {
  Signal s = Render(R"({"loop": true, "tempo": 120, "instruments": {
      "pad": {"gate": 1, "layers": [{"wave": "triangle", "envelope": {"attack": 0.01, "release": 0.5}}]}},
    "patterns": {"p": "r:3 C4maj:1"}, "sections": {"a": {"bars": 1, "play": {"pad": "p"}}}, "arrangement": ["a"]})");
  EXPECT_EQ(s.channels, 2);
  EXPECT_EQ(s.Frames(), SecondsToFrames(2.0));  // one 4-beat bar at 120 bpm
  EXPECT_GT(Rms(s, 0, 0.1), 0.05);              // the chord's release, wrapped round
  EXPECT_LT(Rms(s, 0.8, 1.4), 1e-4);            // silence in the rest before it
  SoundStats st = Analyse(s);
  EXPECT_LE(st.seamStep, st.typicalStep * 1.05);
}

TEST(SynthRender, FoldAddsEverythingPastTheEndOntoTheStart) {
  Signal s;
  s.channels = 2;
  s.samples = {1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 100, 200};  // 6 frames, loop of 2
  FoldLoop(s, 2);
  EXPECT_EQ(s.samples, (std::vector<float>{1 + 5 + 30, 2 + 6 + 40, 3 + 10 + 100, 4 + 20 + 200}));
}

TEST(SynthEnvelope, NoJumpWhereTheGateCloses) {
  // The release starts from wherever the envelope is, also when the note ends mid-attack or
  // mid-decay; a jump there is a click on every short note.
  struct Case { Adsr adsr; double gate; };
  const Case cases[] = {{{0.1, 0.2, 0.5, 0.1}, 0.05}, {{0.01, 0.2, 0.5, 0.1}, 0.1}, {{0.01, 0.2, 0.5, 0.1}, 1.0},
                        {{0.0, 0.0, 1.0, 0.0}, 0.2},  {{0.05, 0.3, 0.0, 0.2}, 0.5}};
  for (const auto& c : cases) {
    Envelope e(c.adsr, c.gate);
    double step = 1.0 / kSampleRate;
    for (double t = 0; t < e.End() + 0.01; t += step)
      ASSERT_LT(std::abs(e.At(t + step) - e.At(t)), 0.05) << "gate " << c.gate << " t " << t;
    EXPECT_EQ(e.At(e.End() + step), 0.0);
  }
}

TEST(SynthWav, WritesAndReadsBack16BitPcm) {
  Signal s;
  s.channels = 2;
  s.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};  // 2.0 is clamped to full scale
  auto bytes = EncodeWav(s);
  ASSERT_EQ(bytes.size(), 44u + 12u);
  Signal back;
  std::string error;
  ASSERT_TRUE(DecodeWav(bytes, back, error)) << error;
  EXPECT_EQ(back.channels, 2);
  ASSERT_EQ(back.samples.size(), 6u);
  const float want[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.0f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(back.samples[i], want[i], 1.0 / 16384) << i;

  struct Bad { const char* name; std::vector<std::uint8_t> bytes; };
  auto truncated = bytes;
  truncated.resize(50);
  auto stereo48k = bytes;
  stereo48k[24] = 0x80, stereo48k[25] = 0xBB;  // 48000 Hz
  const Bad bad[] = {{"empty", {}}, {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
                     {"truncated", truncated}, {"other rate", stereo48k}};
  for (const auto& b : bad) EXPECT_FALSE(DecodeWav(b.bytes, back, error)) << b.name;
}

}  // namespace
