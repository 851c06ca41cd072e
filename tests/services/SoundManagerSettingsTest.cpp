// Music and sound settings: the stored choice, live and later sounds following it, and
// temporary mutes that restore exactly what the player chose.
#include <gtest/gtest.h>

#include "SoundManagerTestSupport.h"

using namespace soundtest;

// Settings are read when the manager is created, so each case needs its own engine, store contents
// and manager.
TEST_F(SoundManagerFixture, SettingsAreReadFromTheStoreAtCreation) {
  struct Case {
    bool storeMusic, storeSound;
    int music, sound;  // stored values; -1 for none
    bool musicOn, soundOn;
  };
  // With nothing stored both settings are on. A stored value counts as on only when it is 1: the
  // last case stores 2 for music and expects it off, just like 0.
  for (Case c : {Case{false, false, -1, -1, true, true}, Case{true, true, 0, 1, false, true},
                 Case{true, true, 1, 0, true, false}, Case{true, true, 2, 1, false, true}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
    // The first manager created keeps serving, so the one from the previous case has to go before
    // a new one can read the changed store.
    rh::Engine::Get().Reset();
    Open("Home");
    prefs->DeleteAll();
    if (c.storeMusic) prefs->SetInt(GameConstant::PLAYER_PREF_MUSIC, c.music);
    if (c.storeSound) prefs->SetInt(GameConstant::PLAYER_PREF_SOUND, c.sound);
    CreateManager();
    EXPECT_EQ(SoundManager::IsMusicOn(), c.musicOn);
    EXPECT_EQ(SoundManager::IsSoundOn(), c.soundOn);
    rh::GameObject* music = SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_HOME, true, true);
    rh::GameObject* click = SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // A muted sound still gets its object; the setting shows in the volume, not in whether
    // PlaySound returns something.
    EXPECT_FLOAT_EQ(Heard(music), c.musicOn ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Heard(click), c.soundOn ? 1.0f : 0.0f);
  }
}

TEST_F(SoundManagerFixture, TurningSoundOffSilencesPlayingAndLaterEffectsButNotMusic) {
  CreateManager();
  // Ref handles are used because sound objects can destroy themselves; a Ref then tests as false
  // where a raw pointer would dangle.
  rh::Ref<rh::GameObject> music = SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_HOME, true, true);
  rh::Ref<rh::GameObject> wheel = SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_WHEEL, 10, true, {0, 0});
  rh::Ref<rh::GameObject> flat = SoundManager::PlaySound(GameConstant::AUDIO_HOME_WHEEL, true);
  rh::Ref<rh::GameObject> gone = SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  // Ten frames of 1/60 s are about 0.17 s, longer than the 0.1 s click.
  Frames(10);  // the click has ended and removed itself
  ASSERT_FALSE(gone);

  // The second argument decides whether the change is stored as the player's choice (true) or is
  // just temporary (false).
  SoundManager::MuteSound(true, true);  // the pause panel's toggle
  Frames(1);
  EXPECT_FALSE(SoundManager::IsSoundOn());
  EXPECT_FLOAT_EQ(Heard(wheel), 0.0f);
  EXPECT_FLOAT_EQ(Heard(flat), 0.0f);
  EXPECT_TRUE(SourceOf(wheel.get())->isPlaying());  // silent, not stopped
  EXPECT_FLOAT_EQ(Heard(music), 1.0f);
  rh::Ref<rh::GameObject> later = SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_WHEEL, 10, true, {0, 0});
  // No frame has run since this sound was made, so it must be silent from its very start.
  EXPECT_FLOAT_EQ(Heard(later), 0.0f);
  // The fallback is the opposite of the expected value, so a key that was never written would fail
  // the check.
  EXPECT_EQ(prefs->GetInt(GameConstant::PLAYER_PREF_SOUND, 1), 0);
  // Only sound was toggled, yet the music key now exists too: storing one setting writes both.
  EXPECT_EQ(prefs->GetInt(GameConstant::PLAYER_PREF_MUSIC, 0), 1);
  // The change is flushed to the store at once instead of waiting for a later save.
  EXPECT_FALSE(prefs->HasPendingChanges());

  SoundManager::MuteSound(false, true);
  Frames(1);
  EXPECT_TRUE(SoundManager::IsSoundOn());
  // The sound that was started while muted must come back as well, not just those that were
  // playing at the time.
  for (auto* s : {&wheel, &flat, &later}) EXPECT_FLOAT_EQ(Heard(*s), 1.0f);
  EXPECT_EQ(prefs->GetInt(GameConstant::PLAYER_PREF_SOUND, 0), 1);

  SoundManager::MuteMusic(true, true);
  Frames(1);
  EXPECT_FLOAT_EQ(Heard(music), 0.0f);
  EXPECT_FLOAT_EQ(Heard(wheel), 1.0f);
  EXPECT_EQ(prefs->GetInt(GameConstant::PLAYER_PREF_MUSIC, 1), 0);
}

TEST_F(SoundManagerFixture, ATemporaryMuteRestoresExactlyTheStoredSettings) {
  for (int stored = 0; stored < 4; ++stored) {
    // The two low bits give the four combinations; stored = 2, for example, is music off and sound
    // on.
    const bool musicOn = stored & 1, soundOn = stored & 2;
    SCOPED_TRACE(testing::Message() << "stored music " << musicOn << " sound " << soundOn);
    rh::Engine::Get().Reset();
    Open("Home");
    prefs->SetInt(GameConstant::PLAYER_PREF_MUSIC, musicOn ? 1 : 0);
    prefs->SetInt(GameConstant::PLAYER_PREF_SOUND, soundOn ? 1 : 0);
    prefs->Save();
    // Counted before the manager exists, so the later comparison also catches a save made by
    // creating it.
    const int saves = prefs->saveCount;
    CreateManager();
    rh::GameObject* music = SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_HOME, true, true);
    rh::GameObject* wheel = SoundManager::PlaySound(GameConstant::AUDIO_HOME_WHEEL, true);

    SoundManager::MuteMusic(true, false);  // an advert starts
    SoundManager::MuteSound(true, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Heard(music), 0.0f);
    EXPECT_FLOAT_EQ(Heard(wheel), 0.0f);
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_FALSE(SoundManager::IsSoundOn());

    // Lifting the mute must not simply turn everything on. With stored = 1 the music returns to
    // full volume while the wheel stays silent.
    SoundManager::MuteMusic(false, false);  // and ends
    SoundManager::MuteSound(false, false);
    Frames(1);
    EXPECT_EQ(SoundManager::IsMusicOn(), musicOn);
    EXPECT_EQ(SoundManager::IsSoundOn(), soundOn);
    EXPECT_FLOAT_EQ(Heard(music), musicOn ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Heard(wheel), soundOn ? 1.0f : 0.0f);
    EXPECT_EQ(prefs->saveCount, saves);  // a temporary mute writes nothing
    EXPECT_EQ(prefs->GetInt(GameConstant::PLAYER_PREF_MUSIC), musicOn ? 1 : 0);
    EXPECT_EQ(prefs->GetInt(GameConstant::PLAYER_PREF_SOUND), soundOn ? 1 : 0);
  }
}

TEST_F(SoundManagerFixture, ASettingsToggleDuringATemporaryMuteStoresOnlyThePlayersChoice) {
  CreateManager();
  rh::GameObject* music = SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_HOME, true, true);
  rh::GameObject* wheel = SoundManager::PlaySound(GameConstant::AUDIO_HOME_WHEEL, true);
  SoundManager::MuteSound(true, false);  // temporarily silent
  // Storing writes both settings while sound is temporarily off, so the value saved for sound has
  // to come from the player's choice and not from what can be heard now.
  SoundManager::MuteMusic(true, true);   // the player turns music off meanwhile
  EXPECT_EQ(prefs->GetInt(GameConstant::PLAYER_PREF_MUSIC, 1), 0);
  EXPECT_EQ(prefs->GetInt(GameConstant::PLAYER_PREF_SOUND, 0), 1);  // not the temporary 0
  Frames(1);
  EXPECT_FLOAT_EQ(Heard(wheel), 0.0f);  // still temporarily muted

  // Only the temporary mute is lifted. Music was turned off as a stored choice, so it stays off.
  SoundManager::MuteSound(false, false);
  Frames(1);
  EXPECT_TRUE(SoundManager::IsSoundOn());
  EXPECT_FALSE(SoundManager::IsMusicOn());
  EXPECT_FLOAT_EQ(Heard(wheel), 1.0f);
  EXPECT_FLOAT_EQ(Heard(music), 0.0f);
}
