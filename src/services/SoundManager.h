#pragma once
// The game's one sound service. Everything plays music and effects through its static
// operations, by clip name (GameConstant::AUDIO_...). Each sound gets its own object, copied
// from one template (an AudioSource and an AudioHelper) into the current scene, so sounds go
// with the scene that started them; music therefore changes when the scene changes.
//
//   SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
//   rh::Ref<rh::GameObject> wheel = SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_WHEEL, 10, true, pos);
//   rh::Destroy(wheel.get());   // a loop stops when its caller destroys the object
//   hum->transform()->SetParent(floor->transform(), false);   // a loop that travels with a node
//   hum->transform()->SetLocalPosition({0, 0, 0});            // (and goes with it)
//   impact->transform()->SetPosition(head->transform()->position());  // or is moved once
//
// The player's music and sound choices live in the preference store ("music-setting",
// "sound-setting"). A mute without saving (adverts) is temporary: it never reaches the store,
// and the unmute without saving brings back exactly what is stored.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

class SoundManager : public rh::Component {
 public:
  RH_COMPONENT_TYPE(SoundManager)

  // The instance serving the static calls: the first one created.
  static inline rh::Ref<SoundManager> s_api;

  rh::TemplateRef m_template;             // the sound object; a built-in one when not authored
  std::vector<rh::AudioClip> m_clips;     // every clip of the game; all loaded clips when empty
  rh::Ref<rh::AudioSource> m_music;       // the current music, while its object exists
  std::vector<rh::Ref<rh::AudioSource>> m_sounds;  // effects started (dead ones are pruned)
  bool m_musicOn = true;
  bool m_soundOn = true;
  std::map<std::string, float> m_durationConfig;   // clip -> minimum seconds between plays
  std::map<std::string, double> m_duration;        // clip -> game time of its last play

  // Flat playback. Music: starts only when no music object exists, and returns the current
  // music's object. Effects: none when the clip played too recently. Hold the result as an
  // rh::Ref: a non-looping sound's object removes itself when the clip ends.
  static rh::GameObject* PlaySound(const std::string& clipName, bool loop = false, bool music = false);
  // Positional playback at (x, y, 0), audible up to `distance` away.
  static rh::GameObject* PlaySound3D(const std::string& clipName, float distance, bool loop, rh::Vec2 position);
  static bool IsMusicOn();
  static bool IsSoundOn();
  // With `save` the choice is the player's and is stored; without it a mute is temporary and
  // an unmute restores the stored choices.
  static void MuteMusic(bool mute, bool save);
  static void MuteSound(bool mute, bool save);
  static void StopMusic();

  void Awake() override;
  void OnDestroy() override;
  // Phones may kill a paused app without telling it, so the profile is saved on pause too.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  rh::GameObject* PlayEffect(const std::string& clipName, bool loop);
  rh::GameObject* PlayMusic(const std::string& clipName, bool loop);
  rh::GameObject* PlayPositional(const std::string& clipName, float distance, bool loop, rh::Vec2 position);
  bool TooSoon(const std::string& clipName, bool loop) const;
  rh::AudioClip FindClip(const std::string& clipName);
  // A new sound object in the current scene, with its source and helper.
  rh::GameObject* NewSound(rh::AudioSource*& source, class AudioHelper*& helper);
  void AddSound(rh::AudioSource* source);
  void LoadSettings();
  void SaveSettings() const;
  void ApplyMusicVolume();
  void ApplySoundVolumes();

  // What the player chose (as stored), apart from any temporary mute in m_musicOn/m_soundOn.
  bool m_musicChoice = true;
  bool m_soundChoice = true;
};
