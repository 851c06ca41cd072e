/*
 * Rebuilds the global engine, scenes, profile, preferences and audio for each test, so nothing
 * carries over from the one before. The manager is not created in SetUp: tests call CreateManager
 * themselves and can fill the store first. To learn what is audible, Heard goes from a sound
 * object to its AudioSource, and from that source's voice to the audio back end.
 */
#pragma once
// A fresh engine with "Home" and "Level" scenes, in-memory preferences, the null audio back
// end, the clips the tests play, and a helper to create the sound manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameConstant.h"
#include "core/MainModel.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "services/SoundManager.h"

namespace soundtest {

class SoundManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Engine::Get().Reset();
    rh::SceneManager::UnregisterAll();
    rh::SceneManager::RegisterScene("Home", [](rh::Scene&) {});
    rh::SceneManager::RegisterScene("Level", [](rh::Scene&) {});
    MainModel::ResetForTests();
    auto p = std::make_unique<rh::MemoryPreferenceStore>();
    // The pointer is taken before ownership moves into the global slot. It is valid until TearDown
    // installs another store; audio below works the same way.
    prefs = p.get();
    rh::InstallPrefs(std::move(p));
    auto a = std::make_unique<rh::NullAudioBackend>();
    audio = a.get();
    rh::Audio::Install(std::move(a));
    rh::AudioClips::Clear();
    const std::pair<const char*, double> clips[] = {
        {GameConstant::AUDIO_MUSIC_HOME, 60.0}, {GameConstant::AUDIO_MUSIC_GAME, 60.0},
        {GameConstant::AUDIO_EAT_COIN, 0.3},    {GameConstant::AUDIO_CLICK, 0.1},
        {GameConstant::AUDIO_HOME_WHEEL, 1.0},  {GameConstant::AUDIO_OBJECT_SWITCH, 0.5}};
    for (auto [name, seconds] : clips) rh::AudioClips::Add(rh::AudioClip::Silent(name, seconds));
    Open("Home");
  }
  void TearDown() override {
    // The engine is reset first, so scene objects go while the clips, audio back end and
    // preferences they may use are still installed.
    rh::Engine::Get().Reset();
    rh::Templates::ClearRegistered();
    rh::AudioClips::Clear();
    rh::Audio::Install(nullptr);
    rh::InstallPrefs(std::make_unique<rh::MemoryPreferenceStore>());
  }

  static void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) rh::Engine::Get().Tick(dt);
  }
  static void Open(const std::string& scene) {
    rh::SceneManager::LoadScene(scene);
    // The load takes effect on a tick, so opening a scene also moves time on by one frame.
    Frames(1);
  }
  static SoundManager* CreateManager() {
    // Returns the component just made, which is not the one in use when an earlier manager exists.
    return rh::GameObject::Create("sound-manager")->AddComponent<SoundManager>();
  }
  static rh::AudioSource* SourceOf(rh::GameObject* sound) {
    // Null is accepted, so Heard can be asked about a sound that has already removed itself.
    return sound ? sound->GetComponent<rh::AudioSource>() : nullptr;
  }
  // What the listener hears of a sound object now (0 when it is gone or not playing).
  float Heard(rh::GameObject* sound) const {
    rh::AudioSource* s = SourceOf(sound);
    return s ? audio->audibleVolume(s->voice()) : 0.0f;
  }
  float Heard(const rh::Ref<rh::GameObject>& sound) const { return Heard(sound.get()); }

  rh::MemoryPreferenceStore* prefs = nullptr;
  rh::NullAudioBackend* audio = nullptr;
};

}  // namespace soundtest
