// The SDL_mixer back end on SDL's "dummy" output device (no sound card needed): channels
// added on demand, per-channel volumes, master mute, and voice ids that go stale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/SdlAudioBackend.h"

namespace {

// Each test gets its own fixture object from gtest, so channels, voices and mute state never carry
// over from one test to the next.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  // The driver variable must be set before Open, because SDL reads it when it starts its audio.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend = rh::SdlAudioBackend::Open(error);
    // A skip in SetUp also keeps the test body from running, so the tests may use backend without
    // checking it for null.
    if (!backend) GTEST_SKIP() << error;
  }
  std::unique_ptr<rh::SdlAudioBackend> backend;
  // Long enough never to end while a test runs.
  const rh::AudioClip longClip = rh::AudioClip::Silent("long", 20);
};

}  // namespace

TEST_F(SdlAudioBackendTest, ChannelsAreAddedWhenAllAreBusy) {
  const int initial = backend->channelCount();
  std::vector<rh::VoiceId> voices;
  // Three more sounds than there are channels. The clip lasts 20 seconds, so no channel frees
  // itself and the last three plays need new ones.
  for (int i = 0; i < initial + 3; ++i) voices.push_back(backend->Play(longClip, false, 1));
  EXPECT_GT(backend->channelCount(), initial);
  for (const rh::VoiceId& v : voices) EXPECT_TRUE(backend->IsPlaying(v));
  EXPECT_EQ(backend->playingCount(), initial + 3);
  backend->StopAll();
  EXPECT_EQ(backend->playingCount(), 0);
}

TEST_F(SdlAudioBackendTest, EachVoiceHasItsOwnVolumeAndMuteKeepsThem) {
  rh::VoiceId music = backend->Play(longClip, true, 1);
  rh::VoiceId effect = backend->Play(longClip, false, 0.5f);
  EXPECT_EQ(backend->mixerVolume(music), 128);
  // The mixer's full volume is 128, so 0.5 becomes 64.
  EXPECT_EQ(backend->mixerVolume(effect), 64);
  backend->SetVolume(effect, 0);
  EXPECT_EQ(backend->mixerVolume(effect), 0);
  EXPECT_EQ(backend->mixerVolume(music), 128);
  backend->SetMasterMute(true);
  EXPECT_EQ(backend->mixerVolume(music), 0);
  EXPECT_TRUE(backend->IsPlaying(music));
  // A voice begun under mute must be silent at once yet remember its volume of 1, which is why
  // unmuting brings it to 128 below.
  rh::VoiceId late = backend->Play(longClip, false, 1);  // started while muted
  EXPECT_EQ(backend->mixerVolume(late), 0);
  backend->SetMasterMute(false);
  EXPECT_EQ(backend->mixerVolume(music), 128);
  EXPECT_EQ(backend->mixerVolume(late), 128);
  EXPECT_EQ(backend->mixerVolume(effect), 0);
}

TEST_F(SdlAudioBackendTest, AStoppedVoiceIdDoesNotControlTheNextSoundOnItsChannel) {
  rh::VoiceId first = backend->Play(longClip, false, 1);
  backend->Stop(first);
  EXPECT_FALSE(backend->IsPlaying(first));
  rh::VoiceId second = backend->Play(longClip, false, 1);
  // The checks below prove something only if both ids share a slot, hence ASSERT. The stale id
  // must then be told apart by more than its slot.
  ASSERT_EQ(second.slot, first.slot);  // the freed channel is reused
  backend->SetVolume(first, 0);
  backend->Stop(first);
  EXPECT_TRUE(backend->IsPlaying(second));
  EXPECT_EQ(backend->mixerVolume(second), 128);
  EXPECT_FALSE(backend->Play(rh::AudioClip(), false, 1).valid());
}
