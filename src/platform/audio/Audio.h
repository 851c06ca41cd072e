#pragma once
// The audio facility: the back end that plays voices, the listener, and the frame step that
// keeps every playing source's volume current.
//
//   rh::Audio::InstallSdl();          // or leave the default null back end (headless, tests)
//   rh::AudioClips::Load(resources + "/sounds");
//   source->clip = rh::AudioClips::Find("click");
//   source->Play();
//
// Each frame (after LateUpdate) the back end is advanced by the frame's real time and every
// playing source gets volume × its positional gain (see AudioListener.h) pushed to its voice.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace rh {

class AudioSource;
class AudioListener;

class Audio {
 public:
  // Never null: a NullAudioBackend until another one is installed.
  static AudioBackend& backend();
  // Replaces the back end; whatever the old one played is stopped and forgotten.
  static void Install(std::unique_ptr<AudioBackend> backend);
  // Opens the sound device through SDL_mixer. On failure the current back end stays and the
  // result is one line saying why; "" on success.
  static std::string InstallSdl();

  static void SetMasterMute(bool mute);
  static bool masterMute();
  // Holds every voice while the game is suspended; they go on where they were.
  static void SetPaused(bool paused);

  // The listener positional sources are heard from: the last one enabled that is still
  // enabled; null when there is none.
  static AudioListener* listener();

  // Runs the frame step now (the engine calls it once a frame; tests may too).
  static void Step(float realSeconds);

  // Bookkeeping used by AudioSource and AudioListener.
  static uint32_t epoch();  // changes with every Install, so old voice ids go stale
  static void Track(AudioSource* source, VoiceId voice);
  static void AddListener(AudioListener* listener);
  static void RemoveListener(AudioListener* listener);
};

}  // namespace rh
