#pragma once
// A sound: 16-bit PCM samples with their rate and channel count, shared by every source that
// plays it. An AudioClip value is a cheap shared handle; an empty one plays nothing.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rh {

struct AudioClipData {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;                       // 1 or 2, interleaved
  mutable std::vector<int16_t> samples;  // frames × channels (a clip read from a file: see Samples)
  size_t frames() const {
    if (file) return file->frames;
    return channels > 0 ? samples.size() / size_t(channels) : 0;
  }
  double duration() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }

  // The samples. A clip loaded from a file (AudioClips::Load) knows its format and length from
  // the file's header and reads its samples here, on first use; safe from several threads.
  const std::vector<int16_t>& Samples() const;
  struct File {
    std::string path;
    size_t frames = 0;
    std::once_flag read;
  };
  std::shared_ptr<File> file;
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
    return data_ ? data_->Samples() : none;
  }
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

 private:
  std::shared_ptr<const AudioClipData> data_;
};

}  // namespace rh
