#pragma once
// A sound manager on the null audio back end, with a silent clip for each name given, and the
// effects it was asked to play.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"

namespace playtest {

class SoundBench {
 public:
  // Create it once the engine is set up (in SetUp), and let it go before the engine is reset.
  explicit SoundBench(std::initializer_list<const char*> clips, double seconds = 2) {
    rh::Audio::Install(std::make_unique<rh::NullAudioBackend>());
    rh::AudioClips::Clear();
    for (const char* clip : clips) rh::AudioClips::Add(rh::AudioClip::Silent(clip, seconds));
    manager = rh::GameObject::Create("sound-manager")->AddComponent<SoundManager>();
  }
  ~SoundBench() {
    rh::AudioClips::Clear();
    rh::Audio::Install(nullptr);
  }
  SoundBench(const SoundBench&) = delete;
  SoundBench& operator=(const SoundBench&) = delete;

  // The effects started since the last call: the clip, and for a positional one its audible
  // distance and place ("ball-help within 10 at 20,0").
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& r : manager->m_sounds) {
      rh::AudioSource* s = r.get();
      if (!s || std::find(seen_.begin(), seen_.end(), r.id()) != seen_.end()) continue;
      seen_.push_back(r.id());
      std::string line = s->clip.name();
      if (s->spatialBlend > 0) {
        const rh::Vec3 at = s->transform()->position();
        char where[64];
        std::snprintf(where, sizeof where, " within %g at %g,%g", s->maxDistance, at.x, at.y);
        line += where;
      }
      out.push_back(line);
    }
    return out;
  }

  SoundManager* manager = nullptr;

 private:
  std::vector<rh::ObjectId> seen_;
};

}  // namespace playtest
