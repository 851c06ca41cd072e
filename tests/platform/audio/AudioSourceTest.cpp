// Sources on the null back end: playing state over simulated frames, stopping with the
// object, volumes reaching the voice, the master mute, and content that plays on awake.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"

using namespace audiotest;

namespace {

rh::AudioSource* MakeSource(const rh::AudioClip& clip, bool loop = false) {
  rh::GameObject* g = rh::GameObject::Create("sound");
  auto* s = g->AddComponent<rh::AudioSource>();
  s->clip = clip;
  s->loop = loop;
  return s;
}

}  // namespace

TEST_F(AudioFixture, ANonLoopingClipStopsPlayingAfterItsLength) {
  // 0.25 s at 60 frames a second: the 15th frame completes it.
  auto* s = MakeSource(rh::AudioClip::Silent("a", 0.25));
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(14);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->playingCount(), 0);

  // The same with uneven frame times, and with the game's clock frozen: sound time is real time.
  rh::Time::SetTimeScale(0);
  s->Play();
  Frames(2, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  Frames(1, 0.05f);
  EXPECT_FALSE(s->isPlaying());
  rh::Time::SetTimeScale(1);
}

TEST_F(AudioFixture, ALoopPlaysOnUntilStoppedAndPlayRestartsRatherThanStacks) {
  auto* s = MakeSource(rh::AudioClip::Silent("loop", 0.1), true);
  s->Play();
  Frames(60);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(audio->playedTime(s->voice()), 1.0, 1e-4);
  s->Play();
  s->Play();
  EXPECT_EQ(audio->playingCount(), 1);
  EXPECT_DOUBLE_EQ(audio->playedTime(s->voice()), 0.0);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioFixture, DestroyingOrHidingTheObjectStopsItsSound) {
  const rh::AudioClip clip = rh::AudioClip::Silent("loop", 1);
  auto* a = MakeSource(clip, true);
  auto* b = MakeSource(clip, true);
  auto* child = MakeSource(clip, true);
  child->transform()->SetParent(a->transform());
  a->Play();
  b->Play();
  child->Play();
  ASSERT_EQ(audio->playingCount(), 3);
  rh::Destroy(a->gameObject());  // takes the child along
  Frames(1);
  EXPECT_EQ(audio->playingCount(), 1);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(audio->playingCount(), 0);
  b->Play();  // an inactive source plays nothing
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioFixture, NothingPlaysWithoutAClip) {
  auto* s = MakeSource(rh::AudioClip());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  s->clip = rh::AudioClip::Silent("empty", 0);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioFixture, VolumeChangesReachTheVoiceWithinTheFrameAndMasterMuteSilencesAll) {
  auto* s = MakeSource(rh::AudioClip::Silent("loop", 1), true);
  s->volume = 0;
  s->Play();
  EXPECT_FLOAT_EQ(audio->audibleVolume(s->voice()), 0.0f);  // silent from its first sample
  s->volume = 0.75f;
  Frames(1);
  EXPECT_FLOAT_EQ(audio->audibleVolume(s->voice()), 0.75f);
  s->volume = 3;  // out of range is clamped
  Frames(1);
  EXPECT_FLOAT_EQ(audio->audibleVolume(s->voice()), 1.0f);

  rh::Audio::SetMasterMute(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(audio->audibleVolume(s->voice()), 0.0f);
  // A back end installed while muted starts muted.
  auto fresh = std::make_unique<rh::NullAudioBackend>();
  rh::NullAudioBackend* second = fresh.get();
  rh::Audio::Install(std::move(fresh));  // frees the fixture's back end
  audio = nullptr;
  EXPECT_TRUE(second->masterMute());
  rh::Audio::SetMasterMute(false);
  EXPECT_FALSE(second->masterMute());
}

TEST_F(AudioFixture, ReplacingTheBackEndForgetsWhatTheOldOnePlayed) {
  auto* s = MakeSource(rh::AudioClip::Silent("loop", 1), true);
  s->Play();
  auto fresh = std::make_unique<rh::NullAudioBackend>();
  rh::NullAudioBackend* second = fresh.get();
  rh::Audio::Install(std::move(fresh));  // frees the fixture's back end
  audio = nullptr;
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(second->playingCount(), 0);
  // The new back end's first voice reuses slot 1; the old id must not claim it.
  auto* t = MakeSource(rh::AudioClip::Silent("other", 1), true);
  t->Play();
  EXPECT_EQ(t->voice(), s->voice());
  EXPECT_FALSE(s->isPlaying());
  s->Stop();
  EXPECT_TRUE(t->isPlaying());
  EXPECT_EQ(second->playingCount(), 1);
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenContentIsPlaced) {
  rh::AudioClips::Add(rh::AudioClip::Silent("music-main", 2));
  rh::GameObject* g = rh::Instantiate(nlohmann::json::parse(R"({"name": "music", "components": [
      {"type": "AudioSource", "clip": "music-main", "loop": true, "playOnAwake": true}]})"));
  ASSERT_NE(g, nullptr);
  auto* s = g->GetComponent<rh::AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  g->SetActive(false);
  g->SetActive(true);  // like the engines we know, enabling again starts it again
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio->playingCount(), 1);
}
