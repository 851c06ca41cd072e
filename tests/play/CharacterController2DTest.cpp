// The ball's motion rules, step by step, on the shipped ball (its mass, gravity and radius)
// over flat static ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/CharacterController2D.h"
#include "play/PlayTest.h"

namespace {

using State = CharacterController2D::State;

// Holds a direction every frame the way the controls do, noting the horizontal velocity just
// before and just after each request.
class Holder : public rh::Component {
 public:
  RH_COMPONENT_TYPE(Holder)
  CharacterController2D* controller = nullptr;
  // Zero means no request and no sample. The controller must be set before this becomes nonzero,
  // because Update uses it unchecked.
  float move = 0;
  struct Sample {
    float before, after;
  };
  std::vector<Sample> samples;
  void Update() override {
    if (move == 0) return;
    const float before = controller->m_body->velocity().x;
    controller->Move(move);
    samples.push_back({before, controller->m_body->velocity().x});
  }
};

// Notes the vertical velocity the body enters each physics step with (it runs after the
// controller's own step).
class StepProbe : public rh::Component {
 public:
  RH_COMPONENT_TYPE(StepProbe)
  std::vector<rh::Vec2> entering;
  // Running after the controller and before the physics solve, the probe sees the controller's
  // correction without this step's gravity.
  void FixedUpdate() override { entering.push_back(GetComponent<rh::Rigidbody2D>()->velocity()); }
};

class CharacterController2DTest : public playtest::PlayTest {
 protected:
  // The shipped ball resting at x = 0 on a floor 400 wide whose top is at y = 0.
  void MakeWorld(const std::string& floorTag = "ground") {
    OpenLevel([this, floorTag](rh::Scene&) {
      floor = Floor(0, 400, floorTag);
      ball = Place("player", {0, 0.5f});
    });
    controller = ball->GetComponent<CharacterController2D>();
    // Both pointers belong to the level just opened, so a pointer kept from before another
    // MakeWorld must not be used.
    body = controller->m_body.get();
    Settle();
  }
  void Settle() {
    // Thirty steps of 0.02 s, 0.6 s in all, let the ball come to rest and the controller find its
    // footing.
    for (int i = 0; i < 30; ++i) rh::Engine::Get().Tick(rh::Time::kFixedDeltaTime);
  }
  // One frame with exactly one physics step.
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) rh::Engine::Get().Tick(rh::Time::kFixedDeltaTime);
  }
  void PutInTheAir(float y = 30) {
    ball->transform()->SetPosition({500, y, 0});  // nothing below
    body->SetVelocity({0, 0});
    Step();
    // A fatal gtest assertion in a helper ends just the helper, so the calling test would run on
    // after a failure here.
    ASSERT_EQ(controller->m_state, State::Free);
  }

  rh::GameObject* floor = nullptr;
  rh::GameObject* ball = nullptr;
  CharacterController2D* controller = nullptr;
  rh::Rigidbody2D* body = nullptr;
};

TEST_F(CharacterController2DTest, HoldingRightOnGroundRaisesTheTargetByTwoPerFrameUpToTwenty) {
  MakeWorld();
  ASSERT_EQ(controller->m_state, State::Ground);
  auto* holder = ball->AddComponent<Holder>();
  holder->controller = controller;
  holder->move = +1;
  Seconds(2);

  ASSERT_GT(holder->samples.size(), 100u);
  // The first frame goes 14.5 % of the way from rest toward 2 (0.05 s smoothing, 1/60 s frame).
  EXPECT_NEAR(holder->samples[0].before, 0, 1e-4);
  EXPECT_NEAR(holder->samples[0].after, 0.2903f, 1e-3);
  // Every frame is one step of the smoothing toward its own target, its running state kept.
  rh::Vec3 smoothing{0, 0, 0};
  bool reachedTheLimit = false;
  for (size_t i = 0; i < holder->samples.size(); ++i) {
    const auto [before, after] = holder->samples[i];
    const float target = std::min(before + 2, 20.0f);
    reachedTheLimit |= before + 2 > 20;
    const rh::Vec3 expected = rh::SmoothDamp({before, 0, 0}, {target, 0, 0}, smoothing, 0.05f, 1.0f / 60);
    EXPECT_NEAR(after, expected.x, 1e-3) << "frame " << i;
  }
  EXPECT_TRUE(reachedTheLimit);
  EXPECT_GT(holder->samples.back().after, 19);
}

// One request from a fresh smoothing state in a frame of one physics step (0.02 s) moves the
// velocity 19.2 % of the way to the target: `after` is worked out from the smoothing's formula.
TEST_F(CharacterController2DTest, EachStateHasItsOwnTargetAndOneSidedLimit) {
  struct Case {
    bool onGround;
    float velocityX, move, target, after, torque;
  } cases[] = {
      {true, 0, +1, 2, 0.3839f, 10},
      {true, 19, +1, 20, 19.1919f, 10},
      {true, -19, -1, -20, -19.1919f, 10},
      {true, 25, -1, 23, 24.6161f, 10},  // only the side moved toward is limited
      {true, -25, +1, -23, -24.6161f, 10},
      {false, 25, +1, 26.5f, 25.2879f, 0},
      {false, 25, -1, 23.5f, 24.7121f, 0},
      {false, 29.5f, +1, 30, 29.5960f, 0},
      {false, -29.5f, -1, -30, -29.5960f, 0},
      {false, -40, +1, -38.5f, -39.7121f, 0},
  };
  MakeWorld();
  for (const Case& c : cases) {
    if (c.onGround) {
      ball->transform()->SetPosition({0, 0.5f, 0});
      body->SetVelocity({0, 0});
      Settle();
      ASSERT_EQ(controller->m_state, State::Ground);
    } else {
      PutInTheAir();
    }
    const float vy = body->velocity().y;
    body->SetVelocity({c.velocityX, vy});
    controller->m_velocity = {0, 0, 0};
    controller->m_currentTorque = 0;
    ASSERT_FLOAT_EQ(rh::Time::deltaTime(), 0.02f);
    controller->Move(c.move);
    EXPECT_NEAR(body->velocity().x, c.after, 1e-3) << c.velocityX << " " << c.move << " toward " << c.target;
    EXPECT_NEAR(body->velocity().y, vy, 1e-4) << "the vertical speed is kept";
    EXPECT_FLOAT_EQ(controller->m_currentTorque, c.torque);
  }
}

// Each request adds a tenth of what is missing to 100: 0 + 10 = 10, 10 + 9 = 19, 19 + 8.1 = 27.1.
// State::Air is the state of a ball resting on the PhysicObject layer, and State::Free that of one
// with nothing below it, where the torque stays 0.
TEST_F(CharacterController2DTest, TorqueEasesInOnGroundAndOnLooseObjectsButNotInTheAir) {
  MakeWorld();
  rh::GameObject* crate = rh::GameObject::Create("crate");
  crate->SetLayer(rh::Layers::NameToLayer("PhysicObject"));
  // A box 1 high centred at 0.5 has its top at y = 1, so the ball of radius 0.5 rests on it at
  // 1.5.
  crate->transform()->SetPosition({10, 0.5f, 0});
  crate->AddComponent<rh::BoxCollider2D>()->SetSize({2, 1});

  struct Case {
    const char* where;
    rh::Vec2 at;
    State state;
    std::vector<float> torques;
  } cases[] = {
      {"ground", {0, 0.5f}, State::Ground, {10, 19, 27.1f}},
      {"crate", {10, 1.5f}, State::Air, {10, 19, 27.1f}},
      {"air", {500, 30}, State::Free, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ball->transform()->SetPosition({c.at.x, c.at.y, 0});
    ball->transform()->SetRotation(0);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    Settle();
    ASSERT_EQ(controller->m_state, c.state) << c.where;
    // Clears the torque, so the series of each case starts from 0.
    controller->OnReleaseMove();
    const rh::Vec2 v = body->velocity();
    for (float expected : c.torques) {
      controller->OnMoveRight();
      EXPECT_NEAR(controller->m_currentTorque, expected, 1e-4) << c.where;
    }
    if (c.state == State::Air) {
      // On a loose object the ball only rolls: its velocity is left to the physics.
      EXPECT_EQ(body->velocity().x, v.x);
      EXPECT_EQ(body->velocity().y, v.y);
    }
    // The spin shows only after a physics step has applied the torque.
    Step();
    if (c.state != State::Free) EXPECT_LT(body->angularVelocity(), 0) << c.where << ": right turns clockwise";
    else EXPECT_NEAR(body->angularVelocity(), 0, 1e-3) << c.where;
    controller->OnReleaseMove();
    EXPECT_EQ(controller->m_currentTorque, 0);
  }
}

// m_velocity is the smoothing speed handed from one request to the next. A release on the ground
// clears it, so the next push starts afresh; in the air it outlasts the release and a later push
// goes on from it.
TEST_F(CharacterController2DTest, ReleasingOnGroundForgetsTheSmoothingButNotInTheAir) {
  MakeWorld();
  controller->OnMoveRight();
  ASSERT_NE(controller->m_velocity.x, 0);
  controller->OnReleaseMove();
  EXPECT_EQ(controller->m_velocity.x, 0);

  PutInTheAir();
  controller->OnMoveRight();
  const float smoothing = controller->m_velocity.x;
  ASSERT_NE(smoothing, 0);
  controller->OnReleaseMove();
  EXPECT_EQ(controller->m_velocity.x, smoothing);
}

// Jump sets m_jumping and State::Free at once, without waiting for a ground check. Both are needed
// to refuse a second jump: the flag covers the moments near the take-off, when a check could still
// find ground, and the state covers the rest of the flight.
TEST_F(CharacterController2DTest, AJumpWaitsUntilTheBallHasLeftItsTakeOff) {
  MakeWorld();
  const float restY = body->position().y;
  controller->Jump();
  EXPECT_TRUE(controller->m_jumping);
  EXPECT_EQ(controller->m_state, State::Free);
  EXPECT_FLOAT_EQ(controller->m_lastJumpY, restY);
  controller->Jump();  // refused: already in the air
  Step();
  // One jump force only: 60000 for one step of 0.02 s on 80 kg, less gravity.
  const float g = 9.81f * body->gravityScale() * rh::Time::kFixedDeltaTime;
  // One force gives 15 units per second before gravity; a second one in the same step would give
  // 30.
  EXPECT_NEAR(body->velocity().y, 60000 * 0.02f / 80 - g, 0.05f);

  // Jumping stays blocked until the ball is 0.1 away from where it took off.
  int steps = 0;
  // The bound of 50 steps ends the loop if the flag stays set. At 15 units per second a step
  // climbs up to 0.3, so the ball can be well past 0.1 when the controller next looks, and the
  // extra 0.35 allows for that one step.
  while (controller->m_jumping && steps < 50) {
    EXPECT_LE(body->position().y - restY, 0.1f + 0.35f) << "cleared late";
    controller->Jump();
    EXPECT_FLOAT_EQ(controller->m_lastJumpY, restY);
    Step();
    ++steps;
  }
  EXPECT_FALSE(controller->m_jumping);
  EXPECT_GT(body->position().y - restY, 0.1f);
  EXPECT_GT(body->velocity().y, 0) << "still rising";
  controller->Jump();
  EXPECT_FALSE(controller->m_jumping) << "no jump while flying";

  // Back on the ground it may jump again.
  Seconds(2);
  ASSERT_EQ(controller->m_state, State::Ground);
  controller->Jump();
  EXPECT_TRUE(controller->m_jumping);
}

// The ceiling leaves the ball less room than the 0.1 that clears the flag, so it comes back to
// State::Ground with m_jumping still set. The state alone would then allow a jump; the flag must
// refuse it.
TEST_F(CharacterController2DTest, AJumpThatNeverLeavesTheGroundStaysBlockedUntilTheBallFalls) {
  MakeWorld();
  rh::GameObject* ceiling = rh::GameObject::Create("ceiling");
  ceiling->SetLayer(rh::Layers::NameToLayer("Ground"));
  // The ball's centre plus its radius of 0.5, a gap of 0.02, and half the ceiling's own height.
  ceiling->transform()->SetPosition({0, body->position().y + 0.5f + 0.02f + 0.5f, 0});
  ceiling->AddComponent<rh::BoxCollider2D>()->SetSize({4, 1});
  Step();
  controller->Jump();
  Step(10);
  ASSERT_EQ(controller->m_state, State::Ground);
  EXPECT_TRUE(controller->m_jumping);
  controller->Jump();
  Step();
  // A second force would show as a speed of about 15.
  EXPECT_LT(body->velocity().y, 1) << "no second jump force";

  rh::Destroy(floor);
  rh::Destroy(ceiling);
  Step(5);
  EXPECT_EQ(controller->m_state, State::Free);
  EXPECT_FALSE(controller->m_jumping);
}

TEST_F(CharacterController2DTest, UpwardSpeedIsCappedOnTheNextStepAndDownwardIsNot) {
  MakeWorld();
  PutInTheAir();
  auto* probe = ball->AddComponent<StepProbe>();
  body->SetVelocity({3, -5});
  // A spring's launch: 45 units per second up in one step.
  controller->AddSpringForce({0, 45 * 80 / 0.02f});
  EXPECT_EQ(body->velocity().y, 0) << "the spring starts from a standstill";
  Step();
  EXPECT_GT(body->velocity().y, 44);
  Step();
  ASSERT_EQ(probe->entering.size(), 2u);
  // The launch speed lasts for one whole step, and the controller cuts it to 30 at the start of
  // the second. The probe reads it there, before gravity lowers it again.
  EXPECT_FLOAT_EQ(probe->entering[1].y, 30);
  EXPECT_NEAR(probe->entering[1].x, 3, 0.01f) << "kept, but for the air's drag";

  body->SetVelocity({0, -45});
  Step();
  EXPECT_FLOAT_EQ(probe->entering.back().y, -45);
}

// A cloud, press or elevator counts as ground for a ball at rest or falling but not for a rising
// one, so a ball can come up through it without being able to jump from inside. The plain ground
// tag counts even at an upward speed of 2.
TEST_F(CharacterController2DTest, PassThroughPlatformsAreNoGroundWhileTheBallRises) {
  struct Case {
    const char* tag;
    float vy;
    State state;
  } cases[] = {
      {"cloud", 2, State::Free},  {"press", 2, State::Free},   {"elevator", 2, State::Free},
      {"ground", 2, State::Ground}, {"cloud", 0, State::Ground}, {"elevator", -1, State::Ground},
  };
  for (const Case& c : cases) {
    MakeWorld(c.tag);
    body->SetVelocity({0, c.vy});
    // Called directly so that the check sees exactly the velocity just set; a step would let
    // gravity change it.
    controller->CheckGrounded();
    EXPECT_EQ(controller->m_state, c.state) << c.tag << " " << c.vy;
    controller->Jump();
    EXPECT_EQ(controller->m_jumping, c.state == State::Ground) << c.tag << " " << c.vy;
    rh::Engine::Get().Reset();
  }
}

TEST_F(CharacterController2DTest, OnlyAStandingBallThatIsNotFrozenReportsItsHeight) {
  MakeWorld();
  rh::GameObject* crate = rh::GameObject::Create("crate");  // a loose object, 1 high
  crate->SetLayer(rh::Layers::NameToLayer("PhysicObject"));
  crate->transform()->SetPosition({10, 0.5f, 0});
  crate->AddComponent<rh::BoxCollider2D>()->SetSize({2, 1});
  std::vector<float> heights;
  struct Listener {  // detached however the test ends
    ~Listener() { GameController::updateTargetYCameraEvent.DetachAll(this); }
  } listener;
  GameController::updateTargetYCameraEvent.Attach(&listener, [&heights](float y) { heights.push_back(y); });
  struct Case {
    const char* where;
    rh::Vec2 at;
    State state;
    bool reports;
  } cases[] = {
      {"on the ground", {0, 0.5f}, State::Ground, true},
      {"resting on the crate", {10, 1.5f}, State::Air, true},
      {"flying", {500, 30}, State::Free, false},
  };
  for (const Case& c : cases) {
    ball->transform()->SetPosition({c.at.x, c.at.y, 0});
    body->SetVelocity({0, 0});
    Settle();
    heights.clear();
    const float y = body->position().y;
    Step();
    ASSERT_EQ(controller->m_state, c.state) << c.where;
    if (!c.reports) {
      EXPECT_TRUE(heights.empty()) << c.where;
      continue;
    }
    ASSERT_EQ(heights.size(), 1u) << c.where << ": one report per physics step";
    EXPECT_FLOAT_EQ(heights[0], y) << c.where;
  }

  ball->transform()->SetPosition({0, 0.5f, 0});
  Settle();
  GameController::StopPlayer();
  heights.clear();
  controller->m_state = State::Air;  // whatever it was: a frozen ball is not tested
  Step(5);
  EXPECT_TRUE(heights.empty());
  EXPECT_EQ(controller->m_state, State::Air);
  EXPECT_FALSE(body->simulated());
  EXPECT_EQ(body->velocity().x, 0);
  EXPECT_EQ(body->velocity().y, 0);

  GameController::ResumePlayer();
  EXPECT_TRUE(body->simulated());
  Step();
  EXPECT_EQ(heights.size(), 1u);
}

// The flag is cleared both when the ball is frozen and when it is released. The save point lies at
// the same height as the take-off, so the 0.1 rule could not clear a leftover flag, and the new
// life would be unable to jump.
TEST_F(CharacterController2DTest, ADeathInMidJumpLeavesTheNextLifeFreeToJump) {
  MakeWorld();
  controller->Jump();
  Step();  // the force is in, the ball has not left yet
  ASSERT_TRUE(controller->m_jumping);
  GameController::StopPlayer();
  EXPECT_FALSE(controller->m_jumping);

  // Reappearing on the ground at a save point.
  ball->transform()->SetPosition({5, 0.5f, 0});
  controller->m_jumping = true;  // however it got set while frozen
  GameController::ResumePlayer();
  EXPECT_FALSE(controller->m_jumping);
  Settle();
  ASSERT_EQ(controller->m_state, State::Ground);
  controller->Jump();
  Step();
  EXPECT_GT(body->velocity().y, 10);
}

TEST_F(CharacterController2DTest, UnlockingTheDirectionsAttachesThemExactlyOnce) {
  MakeWorld();
  controller->LockMove();
  InputController::rightAction.Raise();
  EXPECT_EQ(controller->m_currentTorque, 0);
  InputController::jumpAction.Raise();
  EXPECT_TRUE(controller->m_jumping) << "jump stays attached";
  controller->UnlockMove();
  controller->UnlockMove();
  // The jump above left State::Free, where a push gives no torque. With the ground state set by
  // hand the torque counts the handlers: one gives 10, a doubled one would give 19.
  controller->m_state = State::Ground;
  InputController::rightAction.Raise();
  EXPECT_FLOAT_EQ(controller->m_currentTorque, 10);
}

}  // namespace
