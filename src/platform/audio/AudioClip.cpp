/*
 * Makes clips from samples in memory and reads the samples of file-backed clips on first use. Such
 * a clip already answers its length from the header, so a later read must agree with that frame
 * count.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/audio/Wav.h"

namespace rh {

const std::vector<int16_t>& AudioClipData::Samples() const {
  if (!file) return samples;
  // Threads that arrive together wait here until the first has filled samples, which then stay
  // unchanged. A failed read isn't tried again: the silence stays.
  std::call_once(file->read, [this] {
    std::vector<uint8_t> bytes;
    AudioClipData decoded;
    std::string error;
    std::ifstream in(file->path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size >= 0) {
      bytes.resize(size_t(size));
      in.seekg(0);
      in.read(reinterpret_cast<char*>(bytes.data()), size);
    }
    if (size < 0 || !in) error = "cannot be read";
    else if (DecodeWav(bytes.data(), bytes.size(), decoded, error) && decoded.frames() != file->frames)
      error = "changed since it was loaded";
    if (!error.empty()) {
      std::fprintf(stderr, "sound '%s': %s\n", file->path.c_str(), error.c_str());
      decoded.samples.assign(file->frames * size_t(std::max(1, channels)), 0);  // keeps its length, plays silence
    }
    samples = std::move(decoded.samples);
  });
  return samples;
}

AudioClip AudioClip::FromSamples(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
  auto d = std::make_shared<AudioClipData>();
  d->name = std::move(name);
  d->sampleRate = sampleRate;
  d->channels = channels;
  d->samples = std::move(samples);
  return AudioClip(std::move(d));
}

AudioClip AudioClip::Silent(std::string name, double seconds, int sampleRate) {
  // Half a second at 44100 gives 22050 frames; zero or negative lengths give a clip without
  // frames.
  const size_t frames = seconds > 0 ? size_t(std::llround(seconds * sampleRate)) : 0;
  return FromSamples(std::move(name), sampleRate, 1, std::vector<int16_t>(frames, 0));
}

}  // namespace rh
