#pragma once
// Sound through SDL_mixer. Every voice is a mixer channel, music included; channels are
// added when all are busy, and each channel's volume is set from its voice every frame.
// Clips are converted once to the device's format and kept while the back end lives.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace rh {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default audio device; null with a one-line `error` when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMasterMute(bool mute) override;
  bool masterMute() const override { return muted_; }
  void SetPaused(bool paused) override;
  int playingCount() const override;

  int channelCount() const { return int(channels_.size()); }
  // The mixer's volume of the voice's channel (0 … 128), -1 when the voice is gone (tests).
  int mixerVolume(VoiceId voice) const;

 private:
  SdlAudioBackend() = default;
  struct Converted;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int FreeChannel();
  void Apply(int channel);
  bool Owns(VoiceId voice) const;

  struct Channel {
    uint32_t generation = 0;
    float volume = 1;
  };
  std::vector<Channel> channels_;
  std::unordered_map<const AudioClipData*, std::unique_ptr<Converted>> chunks_;
  int deviceRate_ = 0;
  uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 0;
  bool muted_ = false;
};

}  // namespace rh
