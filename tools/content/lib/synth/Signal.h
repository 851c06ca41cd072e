#pragma once
// A block of audio samples at the synthesiser's fixed rate, interleaved when stereo.
#include <cstddef>
#include <vector>

namespace rhtool::synth {

inline constexpr int kSampleRate = 44100;

struct Signal {
  int channels = 1;
  std::vector<float> samples;  // frames * channels, interleaved

  std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double Seconds() const { return double(Frames()) / kSampleRate; }
};

inline std::size_t SecondsToFrames(double seconds) {
  return seconds <= 0 ? 0 : std::size_t(seconds * kSampleRate + 0.5);
}

}  // namespace rhtool::synth
