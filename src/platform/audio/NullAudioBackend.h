#pragma once
// Headless audio: plays nothing but keeps time, so a non-looping voice stops playing once
// the frame times given to Advance add up to its clip's length. Deterministic.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rh {

class NullAudioBackend final : public AudioBackend {
 public:
  VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMasterMute(bool mute) override { muted_ = mute; }
  bool masterMute() const override { return muted_; }
  void Advance(float seconds) override;
  int playingCount() const override;

  // What a listener would hear of the voice (0 when muted or gone); tests read it.
  float audibleVolume(VoiceId voice) const;
  // Seconds the voice has played (looping voices keep counting).
  double playedTime(VoiceId voice) const;

 private:
  struct Voice {
    uint32_t generation = 0;
    bool active = false;
    bool loop = false;
    double duration = 0;
    double played = 0;
    float volume = 1;
  };
  const Voice* Get(VoiceId id) const;
  Voice* Get(VoiceId id) { return const_cast<Voice*>(static_cast<const NullAudioBackend*>(this)->Get(id)); }

  std::vector<Voice> voices_ = std::vector<Voice>(1);  // slot 0 stays unused
  bool muted_ = false;
};

}  // namespace rh
