#pragma once
// A sound: 16-bit PCM samples with their rate and channel count, shared by every source that
// plays it. An AudioClip value is a cheap shared handle; an empty one plays nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rh {

struct AudioClipData {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;                 // 1 or 2, interleaved
  std::vector<int16_t> samples;     // frames × channels
  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  double duration() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const AudioClipData> d) : data_(std::move(d)) {}
  static AudioClip FromSamples(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  // Silence of the given length (tests and placeholders).
  static AudioClip Silent(std::string name, double seconds, int sampleRate = 44100);

  explicit operator bool() const { return data_ != nullptr; }
  const AudioClipData* data() const { return data_.get(); }
  const std::shared_ptr<const AudioClipData>& shared() const { return data_; }
  const std::string& name() const {
    static const std::string none;
    return data_ ? data_->name : none;
  }
  double duration() const { return data_ ? data_->duration() : 0; }
  size_t frames() const { return data_ ? data_->frames() : 0; }
  const std::vector<int16_t>& samples() const {
    static const std::vector<int16_t> none;
    return data_ ? data_->samples : none;
  }
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

 private:
  std::shared_ptr<const AudioClipData> data_;
};

}  // namespace rh
