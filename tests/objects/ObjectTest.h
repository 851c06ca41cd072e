#pragma once
// The level objects' tests: the shipped ball standing on a floor (playtest::BallOnFloorTest),
// objects placed from the shipped templates, and, for the sound tests, a sound manager on the
// null back end that writes down what it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConstant.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/PlayTest.h"
#include "services/SoundManager.h"

namespace objecttest {

class ObjectTest : public playtest::BallOnFloorTest {
 protected:
  rh::GameObject* Add(const std::string& templ, rh::Vec2 at) { return Place(templ, at, level->transform()); }
  // Placed as a level places it (`tree` may name a template and override its fields), so it
  // is already in its place when it wakes.
  rh::GameObject* AddTree(rh::Json tree, rh::Vec2 at) {
    tree["position"] = {at.x, at.y};
    return rh::Instantiate(tree, level->transform());
  }
  void BallTo(float x, float y = 0.5f) {
    ball->transform()->SetPosition({x, y, 0});
    ball->GetComponent<rh::Rigidbody2D>()->SetVelocity({0, 0});
  }
  rh::Collider2D* BallCollider() const { return ball->GetComponent<rh::CircleCollider2D>(); }
  // Frames of exactly one physics step.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) rh::Engine::Get().Tick(rh::Time::kFixedDeltaTime);
  }
};

// With a sound manager on the null back end and a silent clip for every clip name of the game;
// every sound started is written down at the end of its frame, before a stopped loop goes.
class ObjectSoundTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    rh::Audio::Install(std::make_unique<rh::NullAudioBackend>());
    rh::AudioClips::Clear();
    using G = GameConstant;
    for (const char* clip : {G::AUDIO_EAT_COIN, G::AUDIO_EAT_ITEM, G::AUDIO_BALL_HELP, G::AUDIO_OBJECT_SAVE_BALL,
                             G::AUDIO_OBJECT_CHECK_POINT, G::AUDIO_BALL_JUMP, G::AUDIO_CLICK, G::AUDIO_BALL_HURT,
                             G::AUDIO_OBJECT_DOOR_SWITCH, G::AUDIO_OBJECT_MACE, G::AUDIO_OBJECT_SWITCH,
                             G::AUDIO_OBJECT_SWITCH_PRESS})
      rh::AudioClips::Add(rh::AudioClip::Silent(clip, 2));
    rh::GameObject* manager = rh::GameObject::Create("sound-manager");
    sound = manager->AddComponent<SoundManager>();
    manager->AddComponent<SoundLog>()->test = this;
  }
  void TearDown() override {
    ObjectTest::TearDown();
    rh::AudioClips::Clear();
    rh::Audio::Install(nullptr);
  }
  // The effects started since the last call: the clip, and for a positional one its audible
  // distance and place ("ball-help within 10 at 20,0"); a looping one says so.
  std::vector<std::string> Heard() {
    Collect();
    std::vector<std::string> out(log_.begin() + static_cast<long>(read_), log_.end());
    read_ = log_.size();
    return out;
  }
  // Looping sounds playing now, by clip.
  int Looping(const std::string& clip) const {
    int n = 0;
    for (const auto& r : sound->m_sounds)
      if (rh::AudioSource* s = r.get(); s && s->loop && s->clip.name() == clip && s->isPlaying()) ++n;
    return n;
  }

  SoundManager* sound = nullptr;

 private:
  class SoundLog : public rh::Component {
   public:
    RH_COMPONENT_TYPE(SoundLog)
    ObjectSoundTest* test = nullptr;
    int executionOrder() const override { return rh::ExecutionOrder::kCamera + 1; }
    void LateUpdate() override { test->Collect(); }
  };
  void Collect() {
    for (const auto& r : sound->m_sounds) {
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
      if (s->loop) line += " looping";
      log_.push_back(line);
    }
  }
  std::vector<rh::ObjectId> seen_;
  std::vector<std::string> log_;
  size_t read_ = 0;
};

}  // namespace objecttest
