// The listener's fall-off curve and how positional sources follow it from frame to frame.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

using namespace audiotest;

// Between 1 and the maximum the gain is (max - d) / (max - 1): 5.5 of 10 gives 4.5 / 9 = 0.5, and
// 3 of 5 gives 2 / 4 = 0.5. Maxima below 1 leave no slope, so the gain jumps from 1 to 0 past the
// maximum. Negative and NaN distances give full volume.
TEST(DistanceGainTest, FullWithinOneUnitThenLinearToSilenceAtMaxDistance) {
  struct Case {
    float distance, maxDistance, gain;
  };
  const Case cases[] = {
      {0, 10, 1},     {1, 10, 1},      {5.5f, 10, 0.5f}, {9.1f, 10, 0.1f}, {10, 10, 0},
      {25, 10, 0},    {3, 5, 0.5f},    {-2, 10, 1},      {0.5f, 0.5f, 1},  {0.6f, 0.5f, 0},
      {0, 0, 1},      {NAN, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d=" << c.distance << " max=" << c.maxDistance);
    EXPECT_NEAR(rh::DistanceGain(c.distance, c.maxDistance), c.gain, 1e-6);
  }
}

namespace {

// The position and settings are in place before Play, so the first volume can be checked without
// running a frame. Looping keeps the one-second clip going throughout.
rh::AudioSource* PlayAt(rh::Vec3 at, float maxDistance, float blend) {
  rh::GameObject* g = rh::GameObject::Create("sound");
  g->transform()->SetPosition(at);
  auto* s = g->AddComponent<rh::AudioSource>();
  s->clip = rh::AudioClip::Silent("loop", 1);
  s->loop = true;
  s->maxDistance = maxDistance;
  s->spatialBlend = blend;
  s->Play();
  return s;
}

rh::AudioListener* ListenerAt(rh::Vec3 at) {
  rh::GameObject* camera = rh::GameObject::Create("camera");
  camera->transform()->SetPosition(at);
  return camera->AddComponent<rh::AudioListener>();
}

}  // namespace

TEST_F(AudioFixture, PositionalVolumeFollowsTheListenerEveryFrame) {
  rh::AudioListener* ear = ListenerAt({0, 0, -10});  // depth does not count
  rh::AudioSource* near = PlayAt({0.5f, 0, 0}, 10, 1);
  rh::AudioSource* mid = PlayAt({0, 5.5f, 0}, 10, 1);
  // Beyond its range the positional part is 0, and a blend of 0.5 keeps half of the flat volume.
  rh::AudioSource* half = PlayAt({30, 0, 0}, 10, 0.5f);
  rh::AudioSource* flat = PlayAt({30, 0, 0}, 10, 0);
  EXPECT_FLOAT_EQ(audio->audibleVolume(near->voice()), 1.0f);
  EXPECT_NEAR(audio->audibleVolume(mid->voice()), 0.5f, 1e-6);  // already right at the start
  EXPECT_NEAR(audio->audibleVolume(half->voice()), 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(audio->audibleVolume(flat->voice()), 1.0f);

  // "mid" is now exactly 10 away, where the curve reaches 0. The voices are read after a frame has
  // run.
  ear->transform()->SetPosition({0, 15.5f, -10});
  Frames(1);
  EXPECT_FLOAT_EQ(audio->audibleVolume(near->voice()), 0.0f);
  EXPECT_NEAR(audio->audibleVolume(mid->voice()), 0.0f, 1e-6);
  mid->transform()->SetPosition({0, 10.1f, 0});  // the source moving counts too
  Frames(1);
  // The distance is 15.5 - 10.1 = 5.4, so the gain is 4.6 / 9, about 0.511.
  EXPECT_NEAR(audio->audibleVolume(mid->voice()), (10 - 5.4f) / 9, 1e-5);
  EXPECT_TRUE(near->isPlaying());  // out of range is silent, not stopped
}

TEST_F(AudioFixture, TheLastEnabledListenerHearsAndWithoutOnePositionalSoundIsFlat) {
  rh::AudioSource* s = PlayAt({0, 0, 0}, 10, 1);
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 1.0f);  // no listener

  rh::AudioListener* far = ListenerAt({100, 0, 0});
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.0f);
  rh::AudioListener* close = ListenerAt({5.5f, 0, 0});
  EXPECT_NEAR(s->effectiveVolume(), 0.5f, 1e-6);
  // Hearing falls back to the far listener, which is still enabled and out of range.
  close->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.0f);
  rh::Destroy(far->gameObject());
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 1.0f);
  close->gameObject()->SetActive(true);
  // effectiveVolume follows listener changes at once, but the voice is checked after a frame has
  // passed the volume on.
  Frames(1);
  EXPECT_NEAR(audio->audibleVolume(s->voice()), 0.5f, 1e-6);
}
