/*
 * Holds the program's one audio state: the back end, the voices being played and the enabled
 * listeners. Track adds a voice to the playing list, and Step, run after each LateUpdate, advances
 * the back end, drops finished entries and pushes current volumes to the rest. The state is built
 * on the first call that needs it, which also registers the frame step with the engine.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace rh {

namespace {

// Runs the audio frame step after every LateUpdate.
class AudioSystem final : public EngineSystem {
 public:
  // Unscaled time keeps sound going at its own pace when game time is slowed or stopped.
  void LateUpdate(float) override { Audio::Step(Time::unscaledDeltaTime()); }
};

// The voice is kept beside the source so that it can still be stopped once the source is gone.
struct Playing {
  Ref<AudioSource> source;
  VoiceId voice;
};

struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  uint32_t epoch = 1;
  bool muted = false;
  std::vector<Playing> playing;
  std::vector<Ref<AudioListener>> listeners;  // in enable order
  AudioSystem system;
  State() { Engine::Get().AddSystem(&system); }
  ~State() { Engine::Get().RemoveSystem(&system); }
};

State& S() {
  static State s;
  return s;
}

}  // namespace

AudioBackend& Audio::backend() { return *S().backend; }

void Audio::Install(std::unique_ptr<AudioBackend> backend) {
  State& s = S();
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  s.backend->StopAll();
  s.playing.clear();
  s.backend = std::move(backend);
  s.backend->SetMasterMute(s.muted);
  // Voice ids of the old back end could equal ids the new one hands out; the changed epoch tells
  // them apart.
  s.epoch += 1;
}

std::string Audio::InstallSdl() {
  std::string error;
  auto b = SdlAudioBackend::Open(error);
  if (!b) return error;
  Install(std::move(b));
  return "";
}

void Audio::SetMasterMute(bool mute) {
  S().muted = mute;
  S().backend->SetMasterMute(mute);
}

bool Audio::masterMute() { return S().muted; }

void Audio::SetPaused(bool paused) { S().backend->SetPaused(paused); }

AudioListener* Audio::listener() {
  auto& ls = S().listeners;
  for (auto it = ls.rbegin(); it != ls.rend(); ++it)
    if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}

uint32_t Audio::epoch() { return S().epoch; }

void Audio::Track(AudioSource* source, VoiceId voice) { S().playing.push_back({Ref<AudioSource>(source), voice}); }

void Audio::AddListener(AudioListener* listener) {
  // Enabling a listener again moves it to the end, where listener() looks first, and leaves no
  // duplicate.
  RemoveListener(listener);
  S().listeners.push_back(Ref<AudioListener>(listener));
}

void Audio::RemoveListener(AudioListener* listener) {
  std::erase_if(S().listeners, [listener](const Ref<AudioListener>& r) { return !r || r.get() == listener; });
}

void Audio::Step(float realSeconds) {
  State& s = S();
  AudioBackend& b = *s.backend;
  b.Advance(realSeconds);
  std::erase_if(s.playing, [&b](const Playing& p) {
    AudioSource* src = p.source.get();
    if (!src) {
      b.Stop(p.voice);  // its object went away this frame
      return true;
    }
    // The source has moved on to another voice, or this one has ended; either way the entry goes
    // without a Stop.
    if (!(src->voice() == p.voice) || !b.IsPlaying(p.voice)) return true;
    b.SetVolume(p.voice, src->effectiveVolume());
    return false;
  });
}

}  // namespace rh
