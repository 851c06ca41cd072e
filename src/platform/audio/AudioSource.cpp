/*
 * Plays one clip at a time through the current audio back end and works out how loud it should be.
 * Play stores the voice together with the epoch it was started in, and Stop and isPlaying use the
 * voice only while that epoch is still current.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {

void AudioSource::Play() {
  Stop();
  if (!clip || !isActiveAndEnabled()) return;
  voice_ = Audio::backend().Play(clip, loop, effectiveVolume());
  epoch_ = Audio::epoch();
  if (voice_.valid()) Audio::Track(this, voice_);
}

void AudioSource::Stop() {
  // A voice from another epoch is forgotten without a call, as its id means nothing to the present
  // back end.
  if (voice_.valid() && epoch_ == Audio::epoch()) Audio::backend().Stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  return voice_.valid() && epoch_ == Audio::epoch() && Audio::backend().IsPlaying(voice_);
}

float AudioSource::effectiveVolume() const {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  if (blend <= 0) return v;
  const AudioListener* ear = Audio::listener();
  if (!ear || !transform()) return v;
  const float d = Vec2::Distance(ear->transform()->position().xy(), transform()->position().xy());
  // Volume 0.8, blend 0.5 and gain 0.5 give 0.8 × (0.5 + 0.25) = 0.6.
  return v * ((1 - blend) + blend * DistanceGain(d, maxDistance));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

RH_REGISTER_COMPONENT(AudioSource, RH_FIELD(clip), RH_FIELD(loop), RH_FIELD(volume), RH_FIELD(spatialBlend),
                      RH_FIELD(maxDistance), RH_FIELD(playOnAwake));

}  // namespace rh
