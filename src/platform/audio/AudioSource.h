#pragma once
// A sound-playing component. Set the clip and settings, then Play(). Volume changes take
// effect within the frame; a positional source (spatialBlend > 0) is heard by its distance
// from the listener (see AudioListener.h), where its object is in that frame: a source put
// under a moving node is heard travelling with it. Disabling or destroying the source stops it.
//
// In content: {"type": "AudioSource", "clip": "click", "loop": false, "volume": 1,
//              "spatialBlend": 1, "maxDistance": 10, "playOnAwake": false}
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace rh {

class AudioSource final : public Component {
 public:
  RH_COMPONENT_TYPE(AudioSource)

  AudioClip clip;
  bool loop = false;
  float volume = 1;          // 0 … 1
  float spatialBlend = 0;    // 0 flat, 1 fully positional
  float maxDistance = 500;   // silent from this distance on (positional part)
  bool playOnAwake = false;  // start whenever the source becomes active

  // Starts the clip from its beginning (restarting it if it plays). Without a clip, or on an
  // inactive object, nothing plays.
  void Play();
  void Stop();
  // True while the clip plays; false once a non-looping clip has ended.
  bool isPlaying() const;
  // The volume heard now: volume × positional gain, by spatialBlend.
  float effectiveVolume() const;
  VoiceId voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VoiceId voice_;
  uint32_t epoch_ = 0;
};

}  // namespace rh
