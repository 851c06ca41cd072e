/*
 * Uses a recording social service to check when the component initialises the SDK, when it
 * activates the app and which completed levels are sent as events. Install must come before the
 * component is created, since creation decides between initialising and activating at once. It
 * returns a raw pointer for reading the call log, while the registry owns the recorder.
 */
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "services/SocialManager.h"
#include "services/TrackingManager.h"

namespace {

using Lines = std::vector<std::string>;

class SocialManagerTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Open("Loading");
  }
  rh::RecordingSocial* Install(bool initialized) {
    auto s = std::make_unique<rh::RecordingSocial>(initialized);
    auto* raw = s.get();
    rh::Services::InstallSocial(std::move(s));
    return raw;
  }
};

TEST_F(SocialManagerTest, StartingActivatesTheAppOnceTheSdkIsReady) {
  rh::RecordingSocial* s = Install(false);
  rh::GameObject::Create("social")->AddComponent<SocialManager>();
  EXPECT_EQ(s->calls, Lines{"init"});
  // Activation waits for the initialisation to complete, which takes a frame here.
  Frames(1);
  EXPECT_EQ(s->calls, (Lines{"init", "activate"}));

  rh::RecordingSocial* ready = Install(true);
  rh::GameObject::Create("social-2")->AddComponent<SocialManager>();
  // A service that is already initialised is activated during creation, with no init call and no
  // frame needed.
  EXPECT_EQ(ready->calls, Lines{"activate"});
}

TEST_F(SocialManagerTest, AResumeActivatesAgainButAPauseDoesNot) {
  rh::RecordingSocial* s = Install(true);
  rh::GameObject::Create("social")->AddComponent<SocialManager>();
  Frames(1);
  rh::Engine::Get().SendApplicationPause(true);
  // The single entry is the activation from creation; the pause added nothing.
  EXPECT_EQ(s->calls, Lines{"activate"});
  rh::Engine::Get().SendApplicationPause(false);
  EXPECT_EQ(s->calls, (Lines{"activate", "activate"}));
}

TEST_F(SocialManagerTest, OnlyTheFirstLevelsAreReportedAsAppEvents) {
  TrackingManager::CompleteLevel(4);
  TrackingManager::CompleteLevel(10);
  TrackingManager::CompleteLevel(11);
  // Level 10 is still reported and level 11 is not, so the limit includes 10.
  EXPECT_EQ(social->calls, (Lines{"event COMPLETE_LEVEL_4", "event COMPLETE_LEVEL_10"}));
}

}  // namespace
