#pragma once
// What plays sounds: voices started from clips, with a volume each and a master mute.
// A voice id stays safe to use after its voice ended or was stopped: it then reports
// nothing playing and ignores changes.
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace rh {

struct VoiceId {
  uint32_t slot = 0;        // 0 is never a voice
  uint32_t generation = 0;
  bool valid() const { return slot != 0; }
  bool operator==(const VoiceId&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `clip` at `volume` (0 … 1). An empty clip, or a failure, gives an invalid id.
  virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  // False once a non-looping voice has played to its end, or after Stop.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Silences every voice (they keep playing) without losing their volumes.
  virtual void SetMasterMute(bool mute) = 0;
  virtual bool masterMute() const = 0;
  // Holds every voice where it is (the game is suspended) and lets them go on again.
  virtual void SetPaused(bool paused) {}
  // Once a frame with the frame's real (unscaled) time.
  virtual void Advance(float seconds) {}
  virtual int playingCount() const = 0;
};

}  // namespace rh
