// WAV reading and the clip registry: every sample layout we accept decodes to the right
// 16-bit values, and every kind of damage is refused with a reason instead of read past.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Wav.h"
#include "platform/scene/Template.h"

using namespace audiotest;

namespace {

// A failed decode is recorded here but does not stop the test, and whatever is in d is still
// returned, so the caller's own checks run as well. Clearing the error first keeps an old message
// out of the failure text.
rh::AudioClipData Decode(const std::vector<uint8_t>& bytes, std::string& error) {
  rh::AudioClipData d;
  error.clear();
  EXPECT_TRUE(rh::DecodeWav(bytes.data(), bytes.size(), d, error)) << error;
  return d;
}

// Copies the bit pattern with memcpy, since reading a float through an integer pointer breaks the
// aliasing rules. Put32 then writes the low byte first whatever the host's byte order: 0.5f is
// 0x3F000000 and becomes 00 00 00 3F.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
  std::vector<uint8_t> b;
  for (float f : values) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Put32(b, u);
  }
  return b;
}

}  // namespace

TEST(Wav, EverySampleLayoutBecomesSixteenBit) {
  // The spec is filled in member order: encoding, channels, rate, bits. Leaving blockAlign at -1
  // makes MakeWav compute it.
  struct Case {
    const char* what;
    WavSpec spec;
    std::vector<uint8_t> data;
    std::vector<int16_t> expected;
  };
  // Worked values: the 8-bit byte 255 becomes (255 - 128) << 8 = 32512, and 0 becomes -128 << 8 =
  // -32768. The 24-bit bytes 11 34 12 lose the low 0x11 and leave 0x1234. Floats scale by 32767
  // and round, so 0.5 gives 16383.5 and then 16384, -1 gives -32767 rather than -32768, and 2.0 is
  // held at 32767.
  const std::vector<Case> cases = {
      {"16-bit mono", {1, 1, 44100, 16}, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80}, {1, -1, -32768}},
      {"8-bit is unsigned around 128", {1, 1, 22050, 8}, {128, 255, 0}, {0, 127 << 8, -32768}},
      {"24-bit keeps the top two bytes", {1, 1, 48000, 24}, {0x11, 0x34, 0x12, 0x00, 0x00, 0x80}, {0x1234, -32768}},
      {"32-bit keeps the top two bytes", {1, 1, 44100, 32}, {0, 0, 0x34, 0x12}, {0x1234}},
      {"float is scaled and clamped", {3, 1, 44100, 32}, FloatBytes({0.5f, -1.0f, 2.0f}), {16384, -32767, 32767}},
      {"stereo stays interleaved", {1, 2, 44100, 16}, {1, 0, 2, 0, 3, 0, 4, 0}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    // Decode's own check reports a line inside the helper, so without this label a failure would
    // not tell which case it came from.
    SCOPED_TRACE(c.what);
    std::string error;
    rh::AudioClipData d = Decode(MakeWav(c.spec, c.data), error);
    EXPECT_EQ(d.samples, c.expected);
    EXPECT_EQ(d.channels, c.spec.channels);
    EXPECT_EQ(d.sampleRate, int(c.spec.rate));
  }
}

// A stereo 16-bit frame takes 4 bytes, so the data is 22050 frames but 44100 samples. At 44100
// frames a second that lasts 0.5 s; dividing the sample count instead would give 1.0.
TEST(Wav, DurationCountsFramesNotSamples) {
  std::vector<uint8_t> data(4 * 22050, 0);  // 22050 stereo 16-bit frames
  std::string error;
  rh::AudioClipData d = Decode(MakeWav({1, 2, 44100, 16}, data), error);
  EXPECT_EQ(d.frames(), 22050u);
  EXPECT_DOUBLE_EQ(d.duration(), 0.5);
}

TEST(Wav, SkipsUnknownAndOddSizedChunks) {
  // A "LIST" chunk of odd size before the data: the pad byte must be skipped too.
  std::vector<uint8_t> wav = MakeWav({}, {7, 0});
  std::vector<uint8_t> list;
  PutTag(list, "LIST");
  // The size field says 3 although 4 bytes follow, because RIFF pads odd chunks to an even length
  // without counting the pad. A reader that went on after 3 bytes would take the next tag to start
  // at the zero byte and never see "data".
  Put32(list, 3);
  list.insert(list.end(), {'a', 'b', 'c', 0});
  // Offset 36 is where the data chunk starts in MakeWav's layout: 12 bytes of RIFF header, 8 of
  // chunk header and 16 of format. The size in the RIFF header is not raised to match, so the
  // result also depends on the decoder reading on past that size.
  wav.insert(wav.begin() + 36, list.begin(), list.end());
  std::string error;
  EXPECT_EQ(Decode(wav, error).samples, (std::vector<int16_t>{7}));
}

TEST(Wav, DamagedOrUnsupportedFilesAreRefusedWithAReason) {
  // The good file is 44 bytes of headers plus 8 of samples. Cutting 3 leaves a data chunk that
  // claims 8 bytes but has 5. The other two variants overwrite only a chunk's tag, at 12 or 36, so
  // its size still leads to the next chunk.
  const std::vector<uint8_t> good = MonoWav(4);
  auto truncated = good;
  truncated.resize(truncated.size() - 3);
  auto noFormat = good;
  std::memcpy(noFormat.data() + 12, "junk", 4);
  auto noData = good;
  std::memcpy(noData.data() + 36, "junk", 4);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // The 12-bit case passes a block size of 2 because 1 * 12 / 8 would come out as 1. The wrong
  // block size is 2 where 16-bit stereo needs 4, and half a frame is 6 bytes of 4-byte frames.
  const std::vector<Case> cases = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"other file", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE"},
      {"cut short", truncated, "runs past the end"},
      {"no format", noFormat, "no format chunk"},
      {"no data", noData, "no data chunk"},
      {"compressed", MakeWav({2, 1, 44100, 4}, {0, 0}), "unsupported encoding 2"},
      {"surround", MakeWav({1, 6, 44100, 16}, std::vector<uint8_t>(12)), "6 channels"},
      {"12-bit", MakeWav({1, 1, 44100, 12, 2}, {0, 0}), "12-bit"},
      {"zero rate", MakeWav({1, 1, 0, 16}, {0, 0}), "sample rate 0"},
      {"wrong block size", MakeWav({1, 2, 44100, 16, 2}, {0, 0, 0, 0}), "block size"},
      {"half a frame", MakeWav({1, 2, 44100, 16}, {0, 0, 0, 0, 0, 0}), "partial sample frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rh::AudioClipData d;
    std::string error;
    EXPECT_FALSE(rh::DecodeWav(c.bytes.data(), c.bytes.size(), d, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// The registry outlives a test, so these tests clear it at both ends. The extension matches in
// either case, and files of another type are passed over without an error.
TEST(AudioClipsTest, LoadsEveryWavOfAFolderByStem) {
  rh::AudioClips::Clear();
  TempDir dir;
  WriteFile(dir.path() / "collect-coin.wav", MonoWav(4410));
  WriteFile(dir.path() / "home_open.WAV", MonoWav(100));
  WriteFile(dir.path() / "notes.txt", {'x'});
  ASSERT_EQ(rh::AudioClips::Load(dir.path().string()), "");
  EXPECT_EQ(rh::AudioClips::count(), 2u);
  rh::AudioClip coin = rh::AudioClips::Find("collect-coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin.name(), "collect-coin");
  EXPECT_DOUBLE_EQ(coin.duration(), 0.1);
  EXPECT_TRUE(rh::AudioClips::Find("home_open"));
  EXPECT_FALSE(rh::AudioClips::Find("notes"));
  rh::AudioClips::Clear();
}

// The order matters: both clips are loaded while their files are good, and one file is spoilt
// before its samples are first asked for. Asking earlier would read the good bytes and miss the
// fallback.
TEST(AudioClipsTest, SamplesAreReadOnFirstUseAndAFileSpoiledSinceLoadPlaysSilenceOfItsLength) {
  rh::AudioClips::Clear();
  TempDir dir;
  const std::vector<uint8_t> wav = MonoWav(441);
  WriteFile(dir.path() / "jump.wav", wav);
  WriteFile(dir.path() / "spoilt.wav", wav);
  ASSERT_EQ(rh::AudioClips::Load(dir.path().string()), "");
  rh::AudioClip jump = rh::AudioClips::Find("jump"), spoilt = rh::AudioClips::Find("spoilt");
  ASSERT_TRUE(jump && spoilt);
  EXPECT_EQ(jump.frames(), 441u);  // from the header alone
  WriteFile(dir.path() / "spoilt.wav", {'R', 'I', 'F', 'F'});
  std::string error;
  EXPECT_EQ(jump.samples(), Decode(wav, error).samples);
  EXPECT_EQ(spoilt.frames(), 441u);
  // The silence has the 441 samples promised at load, so frames() and the sample data still agree.
  EXPECT_EQ(spoilt.samples(), std::vector<int16_t>(441, 0));
  rh::AudioClips::Clear();
}

// Loading a folder is all or nothing: a-good.wav is valid, yet it is not registered because its
// neighbour fails.
TEST(AudioClipsTest, ADamagedFileNamesItselfAndAddsNothing) {
  rh::AudioClips::Clear();
  rh::AudioClips::Add(rh::AudioClip::Silent("click", 0.1));
  TempDir dir;
  WriteFile(dir.path() / "a-good.wav", MonoWav(10));
  WriteFile(dir.path() / "b-bad.wav", {'R', 'I', 'F', 'F'});
  const std::string error = rh::AudioClips::Load(dir.path().string());
  EXPECT_NE(error.find("b-bad.wav"), std::string::npos) << error;
  EXPECT_NE(error.find("not a RIFF/WAVE"), std::string::npos) << error;
  EXPECT_FALSE(rh::AudioClips::Find("a-good"));
  EXPECT_TRUE(rh::AudioClips::Find("click"));  // what was loaded before stays

  EXPECT_NE(rh::AudioClips::Load((dir.path() / "missing").string()).find("does not exist"), std::string::npos);
  // With the bad file repaired, the only error left is two files sharing the stem a-good. This
  // needs a file system that tells upper from lower case; otherwise the second write replaces
  // a-good.wav and nothing clashes.
  WriteFile(dir.path() / "b-bad.wav", MonoWav(10));
  WriteFile(dir.path() / "a-good.WAV", MonoWav(10));
  EXPECT_NE(rh::AudioClips::Load(dir.path().string()).find("also named 'a-good'"), std::string::npos);
  rh::AudioClips::Clear();
}

TEST_F(AudioFixture, ContentNamesClipsAndAnUnknownNameIsAnError) {
  // The clip name is looked up while the tree is built, so the clip has to be registered first.
  rh::AudioClips::Add(rh::AudioClip::Silent("click", 0.1));
  rh::BuildResult ok = rh::BuildTree(nlohmann::json::parse(R"({"name": "s", "components": [
      {"type": "AudioSource", "clip": "click", "loop": true, "volume": 0.5, "spatialBlend": 1,
       "maxDistance": 10, "playOnAwake": false}]})"));
  // The message operand is evaluated only when the assertion fails, so errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(ok.errors.empty()) << ok.errors[0];
  auto* src = ok.object->GetComponent<rh::AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->clip.name(), "click");
  EXPECT_TRUE(src->loop);
  EXPECT_FLOAT_EQ(src->volume, 0.5f);
  EXPECT_FLOAT_EQ(src->spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(src->maxDistance, 10.0f);

  rh::BuildResult bad = rh::BuildTree(
      nlohmann::json::parse(R"({"name": "s", "components": [{"type": "AudioSource", "clip": "clik"}]})"));
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_NE(bad.errors[0].find("unknown sound 'clik'"), std::string::npos) << bad.errors[0];
}
