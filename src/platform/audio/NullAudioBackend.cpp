/*
 * Simulates playback by counting time on a table of voice slots. Play takes a free slot and raises
 * its generation, and the other calls look the voice up through Get, so an id from an earlier use
 * of the slot finds nothing. Non-looping voices end only inside Advance, which has to be called
 * for time to pass.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

namespace rh {

namespace {
// Frame times are floats; summing them must not leave a clip a hair short of its end.
constexpr double kEndSlack = 1e-6;
}  // namespace

const NullAudioBackend::Voice* NullAudioBackend::Get(VoiceId id) const {
  if (!id.valid() || id.slot >= voices_.size()) return nullptr;
  const Voice& v = voices_[id.slot];
  return v.active && v.generation == id.generation ? &v : nullptr;
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  if (!clip || clip.frames() == 0) return {};
  // The search starts at 1 to keep slot 0 out of use; the table grows only when the other slots
  // are busy.
  uint32_t slot = 1;
  while (slot < voices_.size() && voices_[slot].active) ++slot;
  if (slot == voices_.size()) voices_.emplace_back();
  Voice& v = voices_[slot];
  v.generation += 1;
  v.active = true;
  v.loop = loop;
  v.duration = clip.duration();
  v.played = 0;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  return {slot, v.generation};
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = Get(voice)) v->active = false;
}

void NullAudioBackend::StopAll() {
  for (Voice& v : voices_) v.active = false;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Get(voice) != nullptr; }

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Get(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::Advance(float seconds) {
  if (seconds <= 0) return;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    v.played += seconds;
    // A voice of 0.5 s that has played 0.4999995 s counts as finished. Looping voices run until
    // stopped.
    if (!v.loop && v.played + kEndSlack >= v.duration) v.active = false;
  }
}

int NullAudioBackend::playingCount() const {
  return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

float NullAudioBackend::audibleVolume(VoiceId voice) const {
  const Voice* v = Get(voice);
  return v && !muted_ ? v->volume : 0.0f;
}

double NullAudioBackend::playedTime(VoiceId voice) const {
  const Voice* v = Get(voice);
  return v ? v->played : 0.0;
}

}  // namespace rh
