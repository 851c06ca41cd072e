/*
 * Routes the static calls to the instance in s_api, which copies a sound object, sets its volume
 * from the current switch and hands the clip to the object's AudioHelper. Handles to the started
 * sources are kept, so a later mute or unmute reaches sounds already playing. The player's choices
 * and the switches in force are separate fields: a temporary mute changes only a switch, and only
 * the choices are written to the preference store.
 */
#include "services/SoundManager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/GameConstant.h"
#include "core/MainModel.h"
#include "platform/audio/AudioClips.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"
#include "services/AudioHelper.h"

RH_REGISTER_COMPONENT(SoundManager, RH_FIELD(m_template), RH_FIELD(m_clips));

namespace {

// Used when no template is authored: positional sounds fall off fully with distance.
const rh::Json& BuiltInSoundTemplate() {
  static const rh::Json tree = rh::Json::parse(R"({"name": "sound", "components": [
      {"type": "AudioSource", "spatialBlend": 1, "maxDistance": 10}, {"type": "AudioHelper"}]})");
  return tree;
}

// Frame times are floats: a request exactly one interval later must still play.
constexpr double kIntervalSlack = 1e-6;

}  // namespace

// ---------------------------------------------------------------- lifecycle

void SoundManager::Awake() {
  rh::DontDestroyOnLoad(gameObject());
  if (!s_api) s_api = this;
  LoadSettings();
  m_musicOn = m_musicChoice;
  m_soundOn = m_soundChoice;
  // Only clips listed here have a minimum interval; TooSoon lets the others through however often
  // they are asked for.
  m_durationConfig = {{GameConstant::AUDIO_EAT_COIN, 0.1f}};
  m_duration.clear();
  if (m_clips.empty()) m_clips = rh::AudioClips::All();
}

void SoundManager::OnDestroy() {
  // Handles go stale as soon as the object is destroyed: a stale s_api means it was this one.
  if (!s_api) s_api.reset();
}

void SoundManager::OnApplicationPause(bool paused) {
  // Only the serving instance saves, so a second manager does not write the profile again.
  if (paused && s_api.get() == this) MainModel::SaveAllInfo();
}

void SoundManager::OnApplicationQuit() {
  if (s_api.get() == this) MainModel::SaveAllInfo();
}

// ---------------------------------------------------------------- playing

rh::GameObject* SoundManager::PlaySound(const std::string& clipName, bool loop, bool music) {
  SoundManager* api = s_api.get();
  if (!api) return nullptr;
  return music ? api->PlayMusic(clipName, loop) : api->PlayEffect(clipName, loop);
}

rh::GameObject* SoundManager::PlaySound3D(const std::string& clipName, float distance, bool loop, rh::Vec2 position) {
  SoundManager* api = s_api.get();
  return api ? api->PlayPositional(clipName, distance, loop, position) : nullptr;
}

// The requested name is not compared with what is playing: asking for another track while a music
// object exists returns the current one. To change tracks within a scene, call StopMusic first.
rh::GameObject* SoundManager::PlayMusic(const std::string& clipName, bool loop) {
  // The music object belongs to the scene that started it; while it exists, requests keep it.
  if (!m_music) {
    rh::AudioSource* source = nullptr;
    AudioHelper* helper = nullptr;
    if (!NewSound(source, helper)) return nullptr;
    m_music = source;
    // Muted music still starts, at volume 0, so unmuting only has to raise the volume of a source
    // that is already there.
    source->volume = m_musicOn ? 1.0f : 0.0f;
    helper->Play(FindClip(clipName), loop);
  }
  rh::AudioSource* current = m_music.get();
  return current ? current->gameObject() : nullptr;
}

rh::GameObject* SoundManager::PlayEffect(const std::string& clipName, bool loop) {
  if (TooSoon(clipName, loop)) return nullptr;
  // Looping plays pass TooSoon but are stamped as well, so a loop also delays the next one-shot of
  // a clip that has an interval.
  m_duration[clipName] = rh::Time::time();
  rh::AudioSource* source = nullptr;
  AudioHelper* helper = nullptr;
  rh::GameObject* sound = NewSound(source, helper);
  if (!sound) return nullptr;
  source->volume = m_soundOn ? 1.0f : 0.0f;
  helper->Play(FindClip(clipName), loop);
  AddSound(source);
  return sound;
}

rh::GameObject* SoundManager::PlayPositional(const std::string& clipName, float distance, bool loop,
                                             rh::Vec2 position) {
  // Shares the interval with flat plays but does not count as one.
  if (TooSoon(clipName, loop)) return nullptr;
  rh::AudioSource* source = nullptr;
  AudioHelper* helper = nullptr;
  rh::GameObject* sound = NewSound(source, helper);
  if (!sound) return nullptr;
  source->volume = m_soundOn ? 1.0f : 0.0f;
  helper->Play3D(FindClip(clipName), distance, loop, position);
  AddSound(source);
  return sound;
}

bool SoundManager::TooSoon(const std::string& clipName, bool loop) const {
  if (loop) return false;
  auto interval = m_durationConfig.find(clipName);
  if (interval == m_durationConfig.end()) return false;
  auto last = m_duration.find(clipName);
  if (last == m_duration.end()) return false;
  // With an interval of 0.1 s and a last play at 2.0, a request at 2.05 is refused (0.050001 is
  // below 0.1) and one at 2.1 plays.
  return rh::Time::time() - last->second + kIntervalSlack < interval->second;
}

rh::AudioClip SoundManager::FindClip(const std::string& clipName) {
  if (m_clips.empty()) m_clips = rh::AudioClips::All();  // clips loaded after start-up
  for (const rh::AudioClip& c : m_clips)
    if (c && c.name() == clipName) return c;
  // An unknown name gives an empty clip, not a failed call: the caller still gets a sound object,
  // which its helper removes if it was not asked to loop.
  return {};
}

rh::GameObject* SoundManager::NewSound(rh::AudioSource*& source, AudioHelper*& helper) {
  rh::GameObject* sound = m_template.empty() ? rh::Instantiate(BuiltInSoundTemplate()) : rh::Instantiate(m_template);
  if (!sound) return nullptr;
  sound->SetActive(true);  // a template kept hidden in a scene copies hidden
  source = sound->GetComponent<rh::AudioSource>();
  helper = sound->GetComponent<AudioHelper>();
  // An incomplete template is repaired on each copy by adding what is missing, so the callers can
  // use both pointers unchecked. The static flag limits the message to once per run.
  if (!source || !helper) {
    static bool reported = false;
    if (!reported) std::fprintf(stderr, "content error: the sound template needs an AudioSource and an AudioHelper\n");
    reported = true;
    if (!source) source = sound->AddComponent<rh::AudioSource>();
    if (!helper) helper = sound->AddComponent<AudioHelper>();
  }
  // The helper may have looked for its source before one was added. Without this link it would
  // start nothing, and a one-shot would count as stopped and be destroyed.
  if (!helper->m_source) helper->m_source = source;
  return sound;
}

void SoundManager::AddSound(rh::AudioSource* source) {
  // Ended effects remove their own objects, so pruning on each addition keeps the list from
  // growing with every sound played.
  std::erase_if(m_sounds, [](const rh::Ref<rh::AudioSource>& s) { return !s; });
  m_sounds.push_back(source);
}

// ---------------------------------------------------------------- settings

bool SoundManager::IsMusicOn() {
  if (SoundManager* api = s_api.get()) return api->m_musicOn;
  // Before a manager exists the stored choice answers, and a key never written counts as on. With
  // a manager the answer includes a temporary mute.
  return rh::Prefs().GetInt(GameConstant::PLAYER_PREF_MUSIC, 1) == 1;
}

bool SoundManager::IsSoundOn() {
  if (SoundManager* api = s_api.get()) return api->m_soundOn;
  return rh::Prefs().GetInt(GameConstant::PLAYER_PREF_SOUND, 1) == 1;
}

void SoundManager::MuteMusic(bool mute, bool save) {
  SoundManager* api = s_api.get();
  if (!api) return;
  if (save) {
    // A saved change moves the choice and the switch together, so the stored value and what is
    // heard agree.
    api->m_musicChoice = !mute;
    api->m_musicOn = !mute;
    api->SaveSettings();
  } else if (mute) {
    api->m_musicOn = false;
  } else {
    // Unmuting does not simply switch music on: if the store holds 0, it stays off after the
    // advert. Both switches are restored, so sounds started from now on follow the stored sound
    // choice too.
    api->LoadSettings();
    api->m_musicOn = api->m_musicChoice;
    api->m_soundOn = api->m_soundChoice;
  }
  api->ApplyMusicVolume();
}

void SoundManager::MuteSound(bool mute, bool save) {
  SoundManager* api = s_api.get();
  if (!api) return;
  if (save) {
    api->m_soundChoice = !mute;
    api->m_soundOn = !mute;
    api->SaveSettings();
  } else if (mute) {
    api->m_soundOn = false;
  } else {
    // Reads the store again as MuteMusic does, so effects the player turned off stay silent after
    // a temporary mute ends.
    api->LoadSettings();
    api->m_musicOn = api->m_musicChoice;
    api->m_soundOn = api->m_soundChoice;
  }
  api->ApplySoundVolumes();
}

void SoundManager::StopMusic() {
  SoundManager* api = s_api.get();
  if (!api) return;
  // Destroys the whole sound object, not just its playback, since PlayMusic refuses a new track
  // while that object exists.
  if (rh::AudioSource* music = api->m_music.get()) rh::Destroy(music->gameObject());
  api->m_music.reset();
}

void SoundManager::LoadSettings() {
  // A missing key reads as 1, so a new player starts with music on; any stored value other than 1
  // means off.
  m_musicChoice = rh::Prefs().GetInt(GameConstant::PLAYER_PREF_MUSIC, 1) == 1;
  m_soundChoice = rh::Prefs().GetInt(GameConstant::PLAYER_PREF_SOUND, 1) == 1;
}

void SoundManager::SaveSettings() const {
  // The player's choices only: a temporary mute of the other setting must not be stored.
  rh::PreferenceStore& prefs = rh::Prefs();
  prefs.SetInt(GameConstant::PLAYER_PREF_MUSIC, m_musicChoice ? 1 : 0);
  prefs.SetInt(GameConstant::PLAYER_PREF_SOUND, m_soundChoice ? 1 : 0);
  prefs.Save();
}

void SoundManager::ApplyMusicVolume() {
  if (rh::AudioSource* music = m_music.get()) music->volume = m_musicOn ? 1.0f : 0.0f;
}

void SoundManager::ApplySoundVolumes() {
  // Must come before the loop, which uses each handle without checking that its source still
  // exists.
  std::erase_if(m_sounds, [](const rh::Ref<rh::AudioSource>& s) { return !s; });
  for (const rh::Ref<rh::AudioSource>& s : m_sounds) s->volume = m_soundOn ? 1.0f : 0.0f;
}
