// Rigid bodies: forces, mass, body types, moves, and following transforms.
#include "PhysicsFixture.h"

namespace rhtest {
namespace {

struct Push {
  const char* name;
  ForceMode2D mode;
  bool torque;
  float amount;
  float deltaAfterOneStep;  // velocity (units/s) or angular velocity (degrees/s)
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Push& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<Push> {};

// A ball of mass 2 and radius 0.5 (inertia ½·m·r² = 0.25) with no gravity or drag.
TEST_P(ForceModeTest, ChangesVelocityByTheRightAmountOnce) {
  const Push& p = GetParam();
  GameObject* g = Make("ball", {0, 0});
  Rigidbody2D* rb = Body(g, RigidbodyType2D::Dynamic, 0);
  rb->SetMass(2);
  // Drag would slow the spin between the two readings below and break the check that they are
  // equal.
  rb->SetAngularDrag(0);
  Circle(g, 0.5f);
  Steps(1);
  ASSERT_NEAR(rb->inertia(), 0.25f, 1e-5f);
  if (p.torque) rb->AddTorque(p.amount, p.mode);
  else rb->AddForce({p.amount, 0}, p.mode);
  // Expected after this step: Force 10 · 0.02 / 2 = 0.1 units/s, Impulse 10 / 2 = 5 units/s,
  // Torque 0.24 rad/s or about 13.75 degrees/s, AngularImpulse 12 rad/s or about 687.5 degrees/s.
  Steps(1);
  const float after1 = p.torque ? rb->angularVelocity() : rb->velocity().x;
  // The tolerance scales with the expected value because the cases range from 0.1 to nearly 700.
  EXPECT_NEAR(after1, p.deltaAfterOneStep, std::fabs(p.deltaAfterOneStep) * 1e-4f);
  // A force that stayed in the accumulator would show here: the Force case would read 0.4 after
  // four steps instead of 0.1.
  Steps(3);
  const float after4 = p.torque ? rb->angularVelocity() : rb->velocity().x;
  EXPECT_NEAR(after4, after1, 1e-5f) << "a one-step force acts for one step only";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(Push{"Force", ForceMode2D::Force, false, 10, 10 * 0.02f / 2},     // F·dt/m
                      Push{"Impulse", ForceMode2D::Impulse, false, 10, 10 / 2.0f},      // J/m
                      Push{"Torque", ForceMode2D::Force, true, 3, 3 * 0.02f / 0.25f * kRad2Deg},
                      Push{"AngularImpulse", ForceMode2D::Impulse, true, 3, 3 / 0.25f * kRad2Deg}),
    [](const ::testing::TestParamInfo<Push>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, MassIsTheBodysOwnUnlessTheCollidersDecide) {
  GameObject* g = Make("crate", {0, 0});
  Rigidbody2D* rb = Body(g, RigidbodyType2D::Dynamic, 0);
  BoxCollider2D* box = Box(g, {2, 1});
  box->SetDensity(3);
  Steps(1);
  // The density of 3 has no say yet: without auto mass the body keeps its own value of 1.
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
  rb->SetUseAutoMass(true);
  EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f) << "density 3 × area 2";
  rb->SetUseAutoMass(false);
  rb->SetMass(5);
  rb->AddForce({10, 0}, ForceMode2D::Impulse);
  // Read with no step in between: an impulse changes the velocity at once, by 10 / 5 = 2.
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, AStaticBodyTurnedDynamicAtRunTimeStartsFalling) {
  GameObject* spike = Make("spike", {0, 5});
  Rigidbody2D* rb = Body(spike, RigidbodyType2D::Static);
  Box(spike, {1, 1});
  Steps(10);
  // Ten steps as a static body must leave no trace, neither a move nor stored-up speed, or the
  // fall below would start from the wrong state.
  EXPECT_FLOAT_EQ(spike->transform()->position().y, 5.0f);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  Steps(25);
  // Box2D's step: v += g·dt, then y += v·dt, so after n steps y drops g·dt²·n(n+1)/2.
  EXPECT_NEAR(spike->transform()->position().y, 5.0f - 9.81f * 0.0004f * 325, 1e-3f);
}

TEST_F(PhysicsTest, MovePositionGetsThereInOneStepAndLeavesNoVelocity) {
  GameObject* g = Make("lift", {0, 0});
  Rigidbody2D* rb = Body(g, RigidbodyType2D::Kinematic);
  Box(g, {2, 0.5f});
  rb->MovePosition({3, 1});
  Steps(1);
  EXPECT_FLOAT_EQ(g->transform()->position().x, 3.0f);
  EXPECT_FLOAT_EQ(g->transform()->position().y, 1.0f);
  // The move must not leave behind the speed that covered the distance, or the three further steps
  // would carry the body past x = 3.
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  Steps(3);
  EXPECT_FLOAT_EQ(g->transform()->position().x, 3.0f);
}

struct Ride {
  const char* name;
  bool reparented;
  float expectedShift;
};
void PrintTo(const Ride& c, std::ostream* os) { *os << c.name; }

class RideTest : public PhysicsTest, public ::testing::WithParamInterface<Ride> {};

TEST_P(RideTest, ABoxOnAPlatformMovedByItsTransformIsCarriedOnlyWhenParentedToIt) {
  GameObject* platform = Make("platform", {0, 0});
  Body(platform, RigidbodyType2D::Kinematic);
  // Eight units wide, so after the 2-unit shift the unparented box is 2 units off centre and still
  // well within the half width of 4. The top is at y = 0.5, which puts the centre of a resting
  // unit box at y = 1.
  Box(platform, {8, 1});
  GameObject* box = Make("box", {0, 1.0f});
  Body(box, RigidbodyType2D::Dynamic);
  Box(box, {1, 1});
  Steps(20);  // settle on top
  const float startX = box->transform()->position().x;
  // Parented only after settling, and after startX was read, so the measured shift comes from the
  // ride alone.
  if (GetParam().reparented) box->transform()->SetParent(platform->transform());
  for (int i = 0; i < 50; ++i) {  // 2 units to the right over one second, as a tween would
    const Vec3 p = platform->transform()->position();
    // Writing the transform places the platform anew each step instead of giving it a velocity, so
    // friction is not expected to drag the unparented box along: its shift should be 0. The
    // parented box should follow the full 50 · 0.04 = 2 units.
    platform->transform()->SetPosition({p.x + 0.04f, p.y, 0});
    Steps(1);
  }
  EXPECT_NEAR(box->transform()->position().x - startX, GetParam().expectedShift, 0.05f);
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f) << "still resting on top";
}

INSTANTIATE_TEST_SUITE_P(Parenting, RideTest,
                         ::testing::Values(Ride{"Parented", true, 2.0f}, Ride{"NotParented", false, 0.0f}),
                         [](const ::testing::TestParamInfo<Ride>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, ACarriedBodyKeepsItsOwnVelocity) {
  GameObject* carrier = Make("carrier", {0, 0});
  GameObject* ball = Make("ball", {0, 0}, carrier->transform());
  Rigidbody2D* rb = Body(ball, RigidbodyType2D::Dynamic, 0);
  Circle(ball, 0.25f);
  rb->SetVelocity({0, 1});
  for (int i = 0; i < 50; ++i) {
    const Vec3 p = carrier->transform()->position();
    // The carrier adds 50 · 0.02 = 1 unit in x while the ball's own speed adds 1 unit/s over 50
    // steps of 0.02 s in y. The ride must show up in the position only, never in the body's
    // velocity.
    carrier->transform()->SetPosition({p.x + 0.02f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(ball->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-6f);
}

TEST_F(PhysicsTest, DynamicBodiesWriteTheirPoseBackAndScriptsCanTeleportThem) {
  GameObject* ball = Ball({0, 10});
  Rigidbody2D* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetAngularVelocity(90);
  rb->SetAngularDrag(0);
  // Fifty steps of 0.02 s make one second, so 90 degrees/s turns the ball by 90 degrees.
  Steps(50);
  EXPECT_NEAR(ball->transform()->rotation(), 90.0f, 0.01f);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, rb->position().y);
  const Vec2 v = rb->velocity();
  ball->transform()->SetPosition({-3, 20, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, -3.0f, 1e-5f);
  // The step after the teleport adds gravity to the kept velocity first and then moves. With v.y
  // near -9.81 that is 20 - 10.006 · 0.02, or about 19.8.
  EXPECT_NEAR(rb->position().y, 20.0f + (v.y - 9.81f * 0.02f) * 0.02f, 1e-4f) << "moved from there, velocity kept";
}

}  // namespace
}  // namespace rhtest
