/*
 * Builds clips from samples; silence takes the same path, as mono zeros.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace rh {

AudioClip AudioClip::FromSamples(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
  auto d = std::make_shared<AudioClipData>();
  d->name = std::move(name);
  d->sampleRate = sampleRate;
  d->channels = channels;
  d->samples = std::move(samples);
  return AudioClip(std::move(d));
}

AudioClip AudioClip::Silent(std::string name, double seconds, int sampleRate) {
  // Rounds to the nearest frame: 0.5 seconds at 44100 gives 22050. A zero or negative length gives
  // a clip without samples, which still tests true.
  const size_t frames = seconds > 0 ? size_t(std::llround(seconds * sampleRate)) : 0;
  return FromSamples(std::move(name), sampleRate, 1, std::vector<int16_t>(frames, 0));
}

}  // namespace rh
