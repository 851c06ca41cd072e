#pragma once
// Shared by the audio tests: WAV bytes of any layout, a temporary folder, and a fixture with
// a fresh engine and a null back end the tests can look into.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/Engine.h"

namespace audiotest {

inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void PutTag(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

struct WavSpec {
  uint16_t encoding = 1;
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: the right value
};

// A WAV file holding `data` as its sample bytes.
inline std::vector<uint8_t> MakeWav(const WavSpec& s, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, uint32_t(36 + data.size()));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, s.encoding);
  Put16(b, s.channels);
  Put32(b, s.rate);
  const uint16_t align = s.blockAlign >= 0 ? uint16_t(s.blockAlign) : uint16_t(s.channels * s.bits / 8);
  Put32(b, s.rate * align);
  Put16(b, align);
  Put16(b, s.bits);
  PutTag(b, "data");
  Put32(b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// 16-bit mono of `frames` samples.
inline std::vector<uint8_t> MonoWav(size_t frames, uint32_t rate = 44100) {
  std::vector<uint8_t> data;
  for (size_t i = 0; i < frames; ++i) Put16(data, uint16_t(int16_t(i % 100)));
  WavSpec s;
  s.rate = rate;
  return MakeWav(s, data);
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("rh-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A fresh engine with an empty scene "A" and a null back end reachable as `audio`.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Engine::Get().Reset();
    rh::SceneManager::UnregisterAll();
    rh::SceneManager::RegisterScene("A", [](rh::Scene&) {});
    rh::SceneManager::LoadScene("A");
    rh::Engine::Get().Tick(0);
    auto b = std::make_unique<rh::NullAudioBackend>();
    audio = b.get();
    rh::Audio::Install(std::move(b));
    rh::Audio::SetMasterMute(false);
    rh::AudioClips::Clear();
  }
  void TearDown() override {
    rh::Engine::Get().Reset();
    rh::Audio::Install(nullptr);
    rh::AudioClips::Clear();
  }
  static void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) rh::Engine::Get().Tick(dt);
  }
  rh::NullAudioBackend* audio = nullptr;
};

}  // namespace audiotest
