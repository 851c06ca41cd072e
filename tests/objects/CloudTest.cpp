// The vanishing cloud, from the shipped template and rig: what wakes it, its hold, vanish and
// return, and whether it goes round again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/ObjectCloud.h"
#include "objects/TransportTest.h"

namespace {

using Lines = std::vector<std::string>;
using State = ObjectCloud::State;

std::string Name(State s) {
  switch (s) {
    case State::Idle: return "Idle";
    case State::Awake: return "Awake";
    case State::Show: return "Show";
    case State::Hide: return "Hide";
  }
  return "?";
}

class CloudTest : public transporttest::TransportTest {
 protected:
  // A cloud 3 above the floor at x = 10.
  ObjectCloud* MakeCloud(float x = 10) {
    cloud = Add("cloud", {x, 3})->GetComponent<ObjectCloud>();
    Frames(1);
    Heard();
    return cloud;
  }
  std::string Playing() const {
    auto entry = cloud->m_animation->animationState()->GetCurrent(0);
    return entry ? entry->animationName() + (entry->loop() ? " (loop)" : "") : "";
  }
  // Drops the ball onto the cloud and waits until it wakes; the time it woke.
  double LandBall() {
    BallTo({cloud->transform()->position().x, 4});
    Until([&] { return cloud->m_state != State::Idle; }, 2);
    return rh::Time::time();
  }
  ObjectCloud* cloud = nullptr;
};

TEST_F(CloudTest, ACloudAtRestWakesUnderALandingBallOrAnyBoxButNotUnderABallRisingThrough) {
  struct Case {
    const char* what;
    std::function<void(float x)> act;
    bool wakes;
    double seconds = 1;  // looked at after
  } cases[] = {
      {"a ball dropped on it", [this](float x) { BallTo({x, 4}); }, true},
      // Seen as it comes out on top, still rising; it wakes the cloud when it lands again.
      {"a ball jumping up through it", [this](float x) { BallTo({x, 1.5f}, {0, 14}); }, false, 0.25},
      {"a box dropped on it", [this](float x) { Add("box", {x, 4.2f}); }, true},
      {"a body of another kind",
       [this](float x) {
         rh::GameObject* g = rh::GameObject::Create("stone", level->transform());
         g->SetTag("coin");
         g->transform()->SetPosition({x, 4, 0});
         g->AddComponent<rh::Rigidbody2D>();
         g->AddComponent<rh::CircleCollider2D>()->SetRadius(0.3f);
       },
       false},
  };
  float x = 0;
  for (const Case& c : cases) {
    BallTo({0, 0.5f});
    MakeCloud(x += 10);
    c.act(x);
    Seconds(c.seconds);
    EXPECT_EQ(Name(cloud->m_state), Name(c.wakes ? State::Awake : State::Idle)) << c.what;
    EXPECT_EQ(cloud->m_loop, c.wakes) << c.what;
    EXPECT_EQ(Playing(), c.wakes ? "hit (loop)" : "idle (loop)") << c.what;
  }
}

TEST_F(CloudTest, TheBallsRiseIsReadFromItsOwnBody) {
  // The same contact, landing or rising: only the vertical velocity of the ball's body differs.
  for (float vy : {-3.0f, 0.0f, 0.5f, 8.0f}) {
    MakeCloud(10 + 5 * vy);
    BallBody()->SetVelocity({0, vy});
    rh::Collision2D contact;
    contact.collider = BallCollider();
    contact.rigidbody = BallBody();
    cloud->OnCollisionStay2D(contact);
    EXPECT_EQ(Name(cloud->m_state), Name(vy <= 0 ? State::Awake : State::Idle)) << vy;
  }
}

TEST_F(CloudTest, ACloudOnlyWakesFromRest) {
  MakeCloud();
  for (State s : {State::Awake, State::Show, State::Hide}) {
    cloud->m_state = s;
    cloud->m_loop = false;
    rh::Collision2D contact;
    contact.collider = BallCollider();
    contact.rigidbody = BallBody();
    cloud->OnCollisionStay2D(contact);
    EXPECT_EQ(Name(cloud->m_state), Name(s));
    EXPECT_FALSE(cloud->m_loop) << Name(s);
    EXPECT_EQ(cloud->runningRoutineCount(), 0u) << Name(s);
  }
}

TEST_F(CloudTest, ACloudStoodOnUntilItVanishesGoesOnVanishingAndComingBack) {
  MakeCloud();
  const double woke = LandBall();
  EXPECT_EQ(Playing(), "hit (loop)");
  // Hold 5 s, gone 0.5 s ("off") + 2 s, back 0.5 s ("on"), then round again: 8 s a cycle.
  struct Sample {
    double at;
    State state;
    bool solid;
    const char* playing;
  } samples[] = {
      {4.8, State::Awake, true, "hit (loop)"}, {5.2, State::Hide, false, "off"},
      {7.4, State::Hide, false, "off"},        {7.7, State::Show, true, "on"},
      {8.2, State::Awake, true, "hit (loop)"}, {12.8, State::Awake, true, "hit (loop)"},
      {13.2, State::Hide, false, "off"},
  };
  for (const Sample& s : samples) {
    Until([&] { return rh::Time::time() - woke >= s.at; }, 60);
    EXPECT_EQ(Name(cloud->m_state), Name(s.state)) << "at " << s.at;
    EXPECT_EQ(cloud->m_collider->enabled(), s.solid) << "at " << s.at;
    EXPECT_EQ(Playing(), s.playing) << "at " << s.at;
    if (s.at == 5.2) {
      EXPECT_EQ(Heard(), Lines{"object-cloud-out within 5 at 10,3"});
      EXPECT_TRUE(cloud->m_loop) << "the ball fell through once it was gone: that does not count as leaving";
    }
    if (s.at == 7.7) EXPECT_EQ(Heard(), Lines{"object-cloud-in within 5 at 10,3"});
  }
  EXPECT_LT(ball->transform()->position().y, 1) << "the ball is down on the floor";
  // And so on for the rest of the level: a vanish every 8 s.
  int vanished = 0;
  State was = cloud->m_state;
  for (int i = 0; i < 36 * 60; ++i) {
    Frames(1);
    vanished += was != State::Hide && cloud->m_state == State::Hide;
    was = cloud->m_state;
  }
  EXPECT_EQ(vanished, 4);
}

TEST_F(CloudTest, ACloudLeftWhileItHoldsComesBackToRestAfterOneVanish) {
  MakeCloud();
  const double woke = LandBall();
  Seconds(1);
  BallTo({0, 0.5f});  // off it, during the hold
  Seconds(0.2);
  EXPECT_FALSE(cloud->m_loop);
  EXPECT_EQ(Name(cloud->m_state), "Awake");
  Until([&] { return rh::Time::time() - woke >= 8.2; }, 20);
  EXPECT_EQ(Name(cloud->m_state), "Idle");
  EXPECT_EQ(Playing(), "idle (loop)");
  EXPECT_TRUE(cloud->m_collider->enabled());
  Seconds(10);
  EXPECT_EQ(Name(cloud->m_state), "Idle") << "and stays at rest";
  // It can be woken again.
  LandBall();
  EXPECT_EQ(Name(cloud->m_state), "Awake");
}

TEST_F(CloudTest, OnlyTheEndsOfVanishingAndReturningMoveTheCycleOn) {
  MakeCloud();
  struct Case {
    State state;
    bool loop;
    const char* completed;
    State after;  // 2.2 s later (more than m_timeHide, less than that and the return)
  } cases[] = {
      {State::Hide, true, "off", State::Show},   {State::Hide, true, "hit", State::Hide},
      {State::Hide, true, "idle", State::Hide},  {State::Show, false, "on", State::Idle},
      {State::Show, true, "on", State::Awake},   {State::Show, true, "hit", State::Show},
      {State::Show, false, "idle", State::Show},
  };
  for (const Case& c : cases) {
    cloud->StopAllCoroutines();
    cloud->m_state = c.state;
    cloud->m_loop = c.loop;
    cloud->OnAnimationComplete(c.completed);
    Seconds(2.2);
    EXPECT_EQ(Name(cloud->m_state), Name(c.after)) << Name(c.state) << " hears \"" << c.completed << "\" complete";
  }
}

}  // namespace
