// The sound service: the coin interval, music kept per scene, self-removing sound objects,
// and the profile saved when the app pauses or quits.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SoundManagerTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "services/AudioHelper.h"

using namespace soundtest;

// Exercises the sound service through its static calls and watches the objects they return, the
// audio back end's count of playing sounds and the preferences. A request gives a sound object in
// the active scene, or null when it is refused or no manager exists. The tests hold these objects
// by rh::Ref, which turns false once the object is destroyed, so frames must run before a removal
// shows. Most expectations rest on elapsed time, so the frame counts and their order matter.
TEST_F(SoundManagerFixture, CoinSoundsCloserThanTheIntervalPlayOnce) {
  SoundManager* m = CreateManager();
  struct Case {
    int frames;       // of 0.025 s between the two requests
    int expectSounds;
  };
  // The interval is 0.1 s and its end is included: three frames make 0.075 s and the second coin
  // is refused, four make 0.1 s and it plays.
  for (Case c : {Case{0, 1}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{6, 2}}) {
    SCOPED_TRACE(testing::Message() << c.frames * 0.025 << " s apart");
    Frames(20);  // well past any earlier request
    rh::Ref<rh::GameObject> first = SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN);
    Frames(c.frames, 0.025f);
    rh::Ref<rh::GameObject> second = SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN);
    EXPECT_TRUE(first);
    EXPECT_EQ(1 + (second ? 1 : 0), c.expectSounds);
  }
  // Only coins are limited, and a looping request is never held back.
  Frames(20);
  EXPECT_TRUE(SoundManager::PlaySound(GameConstant::AUDIO_CLICK));
  EXPECT_TRUE(SoundManager::PlaySound(GameConstant::AUDIO_CLICK));
  EXPECT_TRUE(SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN));
  // Looping skips the interval but still records its time, so the plain request after it is
  // refused.
  EXPECT_TRUE(SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN, true));
  EXPECT_FALSE(SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN));  // the loop counted as a play
  EXPECT_EQ(m->m_durationConfig, (std::map<std::string, float>{{"collect-coin", 0.1f}}));
}

TEST_F(SoundManagerFixture, PositionalCoinsObeyTheIntervalButDoNotRestartIt) {
  CreateManager();
  const rh::Vec2 at{3, 4};
  // Starts the interval at 0 s. The positional request at 0.05 s falls inside it, those at 0.1 s
  // do not.
  ASSERT_TRUE(SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN));
  Frames(2, 0.025f);
  EXPECT_FALSE(SoundManager::PlaySound3D(GameConstant::AUDIO_EAT_COIN, 5, false, at));
  Frames(2, 0.025f);
  // 0.1 s after the flat one: plays, twice in a row, since positional plays record no time.
  EXPECT_TRUE(SoundManager::PlaySound3D(GameConstant::AUDIO_EAT_COIN, 5, false, at));
  EXPECT_TRUE(SoundManager::PlaySound3D(GameConstant::AUDIO_EAT_COIN, 5, false, at));
  // Allowed because the last recorded time is still the first one's, 0.1 s ago. This flat play
  // records a new time, which stops the positional one that follows.
  EXPECT_TRUE(SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN));
  EXPECT_FALSE(SoundManager::PlaySound3D(GameConstant::AUDIO_EAT_COIN, 5, false, at));
}

TEST_F(SoundManagerFixture, SoundObjectsAreFlatOrPlacedAndGoWhenTheirClipEnds) {
  CreateManager();
  rh::Ref<rh::GameObject> click = SoundManager::PlaySound(GameConstant::AUDIO_CLICK);  // 0.1 s
  rh::Ref<rh::GameObject> lever = SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_SWITCH, 5, false, {2, -3});
  rh::Ref<rh::GameObject> wheel = SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_WHEEL, 10, true, {7, 1});
  ASSERT_TRUE(click && lever && wheel);
  EXPECT_EQ(click->scene(), rh::SceneManager::ActiveScene());
  EXPECT_FLOAT_EQ(SourceOf(click.get())->spatialBlend, 0.0f);
  EXPECT_FLOAT_EQ(SourceOf(lever.get())->spatialBlend, 1.0f);  // the template's
  EXPECT_FLOAT_EQ(SourceOf(lever.get())->maxDistance, 5.0f);
  EXPECT_EQ(lever->transform()->position(), (rh::Vec3{2, -3, 0}));
  EXPECT_EQ(wheel->transform()->position(), (rh::Vec3{7, 1, 0}));
  // Five frames are 0.083 s, inside the click's 0.1 s; two more make 0.117 s, past its end.
  Frames(5);
  EXPECT_TRUE(click);
  Frames(2);
  EXPECT_FALSE(click);
  EXPECT_TRUE(lever);
  Frames(30);
  EXPECT_FALSE(lever);
  Frames(120);
  EXPECT_TRUE(wheel);  // a loop stays until its caller destroys it
  EXPECT_TRUE(SourceOf(wheel.get())->isPlaying());
  // A loop has no end of its own, so its holder must destroy it; the object goes as the next frame
  // runs.
  rh::Destroy(wheel.get());
  Frames(1);
  EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(SoundManagerFixture, AMissingClipGivesASilentObjectThatRemovesItselfNextFrame) {
  CreateManager();
  rh::Ref<rh::GameObject> flat = SoundManager::PlaySound("no-such-clip");
  rh::Ref<rh::GameObject> placed = SoundManager::PlaySound3D("no-such-clip", 5, false, {1, 1});
  rh::Ref<rh::GameObject> loop = SoundManager::PlaySound("no-such-loop", true);
  // An unknown clip still yields an object, unlike a refused request, so callers get something to
  // hold.
  ASSERT_TRUE(flat && placed && loop);
  EXPECT_FALSE(SourceOf(flat.get())->isPlaying());
  EXPECT_EQ(audio->playingCount(), 0);
  Frames(1);
  EXPECT_FALSE(flat);
  EXPECT_FALSE(placed);
  EXPECT_TRUE(loop);  // silent, and kept until its caller lets it go
  // The loop is the one root left; the manager is not counted, as it lives outside the scene that
  // sounds are put in.
  EXPECT_EQ(rh::SceneManager::ActiveScene()->roots().size(), 1u);
}

TEST_F(SoundManagerFixture, MusicIsKeptWhileItPlaysAndReplacedAfterASceneSwitch) {
  SoundManager* m = CreateManager();
  rh::Ref<rh::GameObject> home = SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_HOME, true, true);
  ASSERT_TRUE(home);
  rh::GameObject* again = SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_GAME, true, true);
  // While music plays, a request for another track returns the object already playing and leaves
  // its clip alone.
  EXPECT_EQ(again, home.get());
  EXPECT_EQ(SourceOf(again)->clip.name(), GameConstant::AUDIO_MUSIC_HOME);
  EXPECT_EQ(audio->playingCount(), 1);
  EXPECT_TRUE(m->m_sounds.empty());  // music is not an effect

  Open("Level");
  // The music belonged to the scene that closed, which frees the place for the new track below.
  EXPECT_FALSE(home);
  EXPECT_TRUE(SoundManager::s_api);  // the manager survives the switch
  rh::Ref<rh::GameObject> level = SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_GAME, true, true);
  ASSERT_TRUE(level);
  EXPECT_EQ(SourceOf(level.get())->clip.name(), GameConstant::AUDIO_MUSIC_GAME);
  EXPECT_EQ(level->scene()->name(), "Level");
  EXPECT_EQ(audio->playingCount(), 1);

  SoundManager::StopMusic();
  // After the stop the object needs a frame to go; then a new request for music is accepted.
  Frames(1);
  EXPECT_FALSE(level);
  EXPECT_FALSE(m->m_music);
  EXPECT_TRUE(SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_HOME, true, true));
}

TEST_F(SoundManagerFixture, WithoutAManagerNothingPlaysAndSettingsReadFromTheStore) {
  prefs->SetInt(GameConstant::PLAYER_PREF_SOUND, 0);
  EXPECT_EQ(SoundManager::PlaySound(GameConstant::AUDIO_CLICK), nullptr);
  EXPECT_EQ(SoundManager::PlaySound3D(GameConstant::AUDIO_CLICK, 5, false, {0, 0}), nullptr);
  // Without a manager the call changes and saves nothing: music, with no stored value, still reads
  // as on, while sound reads the stored 0.
  SoundManager::MuteMusic(true, true);
  SoundManager::StopMusic();
  EXPECT_TRUE(SoundManager::IsMusicOn());
  EXPECT_FALSE(SoundManager::IsSoundOn());
  EXPECT_EQ(prefs->saveCount, 0);
}

TEST_F(SoundManagerFixture, TheFirstManagerServesAndAnAuthoredTemplateShapesTheSounds) {
  // The blend of 0.5 differs from the usual template's 1, so the value found on the sound shows
  // which template was used. The template is inactive, and the manager has to activate the copy.
  rh::Templates::Register("sound-object", nlohmann::json::parse(R"({"name": "sound", "active": false,
      "components": [{"type": "AudioSource", "spatialBlend": 0.5}, {"type": "AudioHelper"}]})"));
  rh::GameObject* g = rh::Instantiate(nlohmann::json::parse(R"({"name": "sound-manager",
      "components": [{"type": "SoundManager", "m_template": "sound-object", "m_clips": ["click", "object-switch"]}]})"));
  ASSERT_NE(g, nullptr);
  SoundManager* first = g->GetComponent<SoundManager>();
  EXPECT_TRUE(g->dontDestroyOnLoad());
  SoundManager* second = CreateManager();
  EXPECT_EQ(SoundManager::s_api.get(), first);
  EXPECT_NE(second, first);

  ASSERT_EQ(first->m_clips.size(), 2u);
  // Served by the first manager although a second exists: the second was created without this
  // template and clip list.
  rh::Ref<rh::GameObject> lever = SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_SWITCH, 5, false, {0, 0});
  ASSERT_TRUE(lever);
  EXPECT_TRUE(lever->activeInHierarchy());
  EXPECT_FLOAT_EQ(SourceOf(lever.get())->spatialBlend, 0.5f);
  EXPECT_TRUE(SourceOf(lever.get())->isPlaying());
  // Clips outside the manager's list do not play.
  EXPECT_FALSE(SourceOf(SoundManager::PlaySound(GameConstant::AUDIO_HOME_WHEEL))->isPlaying());
}

TEST_F(SoundManagerFixture, TheProfileIsSavedWhenTheAppPausesOrQuits) {
  CreateManager();
  MainModel::totalCoin = 4321;
  MainModel::currentSkin = 7;
  rh::Engine::Get().SendApplicationPause(false);  // coming back saves nothing
  EXPECT_EQ(prefs->saveCount, 0);
  EXPECT_FALSE(prefs->HasKey(GameConstant::PREF_USER_COIN));

  rh::Engine::Get().SendApplicationPause(true);
  EXPECT_EQ(prefs->GetInt(GameConstant::PREF_USER_COIN), 4321);
  EXPECT_EQ(prefs->GetInt(GameConstant::PREF_CURRENT_SKIN), 7);
  // The values are not just set but written out, since the app may not get another chance after a
  // pause.
  EXPECT_FALSE(prefs->HasPendingChanges());
  // The number of saves per pause is left open; quitting must simply add to it.
  const int afterPause = prefs->saveCount;
  EXPECT_GE(afterPause, 1);

  MainModel::totalCoin = 5000;
  rh::Engine::Get().SendApplicationQuit();
  EXPECT_EQ(prefs->GetInt(GameConstant::PREF_USER_COIN), 5000);
  EXPECT_GT(prefs->saveCount, afterPause);
}

TEST_F(SoundManagerFixture, ALoopingPositionalSoundTravelsWithTheNodeItIsPutUnder) {
  CreateManager();
  rh::GameObject* ear = rh::GameObject::Create("camera");
  ear->AddComponent<rh::AudioListener>();
  rh::GameObject* floor = rh::GameObject::Create("floor");
  rh::Ref<rh::GameObject> hum = SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_WHEEL, 10, true, {0, 0});
  ASSERT_TRUE(hum);
  EXPECT_FLOAT_EQ(Heard(hum), 1.0f);

  // Made a child of a moving floor at its origin: heard from where the floor is, every frame.
  hum->transform()->SetParent(floor->transform(), false);
  hum->transform()->SetLocalPosition({0, 0, 0});
  // Volume falls evenly from 1 at distance 1 to 0 at 10, so 5.5 gives (10 - 5.5) / (10 - 1) = 0.5.
  floor->transform()->SetPosition({0, 5.5f, 0});
  Frames(1);
  EXPECT_NEAR(Heard(hum), 0.5f, 1e-5f) << "half way to its audible distance of 10";
  floor->transform()->SetPosition({0, 12, 0});
  // Two seconds out of reach, to show that silence does not make the loop remove itself.
  Frames(120);
  EXPECT_FLOAT_EQ(Heard(hum), 0.0f) << "out of reach";
  EXPECT_TRUE(SourceOf(hum.get())->isPlaying()) << "silent, not stopped: it is heard again on the way back";
  floor->transform()->SetPosition({0, 1, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(Heard(hum), 1.0f);

  // A handle tells when the sound is gone: destroyed by its holder, or with the floor.
  rh::Ref<rh::GameObject> second = SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_WHEEL, 10, true, {0, 0});
  rh::Destroy(hum.get());
  Frames(1);
  EXPECT_FALSE(hum);
  // As a child of the floor the sound is destroyed along with it, so its holder's handle turns
  // false without a call of its own.
  second->transform()->SetParent(floor->transform());
  rh::Destroy(floor);
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(audio->playingCount(), 0);
}
