// Effectors: area, point and surface pushes, and one-way platforms.
#include "PhysicsFixture.h"

#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/PlatformEffector2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/SurfaceEffector2D.h"

namespace rhtest {
namespace {

// A weightless ball of mass 1 at `pos`.
GameObject* FloatingBall(Vec2 pos) {
  // Leaves the body type and mass at the component's defaults, and adds no Recorder, because the
  // tests using it read velocities and not contact reports.
  GameObject* g = GameObject::Create("ball");
  g->transform()->SetPosition({pos.x, pos.y, 0});
  auto* rb = g->AddComponent<Rigidbody2D>();
  // With gravity off, whatever velocity a test reads was given by the effector alone.
  rb->SetGravityScale(0);
  g->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  return g;
}

// One row of the angle table: how the zone is turned, how its force is aimed, and the unit
// direction in which the ball must then move.
struct Area {
  const char* name;
  float objectRotation;
  // Degrees counter-clockwise from +x, so 90 pushes along (0, 1).
  float forceAngle;
  // When true the zone's own rotation is left out: rotation 90 with angle 0 still pushes along (1,
  // 0). When false the two add up.
  bool useGlobalAngle;
  Vec2 expectedDirection;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const Area& c, std::ostream* os) { *os << c.name; }

class AreaEffectorTest : public PhysicsTest, public ::testing::WithParamInterface<Area> {};

TEST_P(AreaEffectorTest, PushesBodiesInsideAlongItsAngle) {
  const Area& a = GetParam();
  GameObject* zone = Make("zone", {0, 0});
  zone->transform()->SetRotation(a.objectRotation);
  // The collider is a trigger, so the ball can sit inside the zone without being pushed out by a
  // collision response.
  Box(zone, {20, 20}, true)->SetUsedByEffector(true);
  auto* e = zone->AddComponent<AreaEffector2D>();
  e->forceMagnitude = 10;
  e->forceAngle = a.forceAngle;
  e->useGlobalAngle = a.useGlobalAngle;
  GameObject* ball = FloatingBall({0, 0});
  Steps(11);  // the first step finds the overlap; ten steps of 10 N on 1 kg follow
  const Vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
  // Ten pushing steps of 0.02 s at 10 m/s² give a speed of 10 * 0.02 * 10 = 2, which scales the
  // unit direction. The loose tolerance is for the summed float steps and the rotated direction.
  EXPECT_NEAR(v.x, a.expectedDirection.x * 2.0f, 1e-3f);
  EXPECT_NEAR(v.y, a.expectedDirection.y * 2.0f, 1e-3f);
}

// UpByAngle and UpByRotation reach the same direction by different routes, and
// GlobalIgnoresRotation repeats the second with the flag set. The names become part of the test
// names, so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Angles, AreaEffectorTest,
                         ::testing::Values(Area{"Right", 0, 0, false, {1, 0}}, Area{"UpByAngle", 0, 90, false, {0, 1}},
                                           Area{"UpByRotation", 90, 0, false, {0, 1}},
                                           Area{"GlobalIgnoresRotation", 90, 0, true, {1, 0}},
                                           Area{"Left", 0, 180, true, {-1, 0}}),
                         [](const ::testing::TestParamInfo<Area>& i) { return std::string(i.param.name); });

// Walks one zone through three states while the ball stays inside it: collider unmarked, collider
// marked, effector disabled. The ball never leaves the 20 by 20 box, so each change in its motion
// comes from the switch just made.
TEST_F(PhysicsTest, EffectorsNeedTheirColliderMarkedAndCanBeSwitchedOff) {
  GameObject* zone = Make("zone", {0, 0});
  BoxCollider2D* box = Box(zone, {20, 20}, true);
  auto* e = zone->AddComponent<AreaEffector2D>();
  e->forceMagnitude = 10;
  GameObject* ball = FloatingBall({0, 0});
  Rigidbody2D* rb = ball->GetComponent<Rigidbody2D>();
  Steps(5);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0)) << "collider not used by the effector";
  box->SetUsedByEffector(true);
  Steps(5);
  // Five full steps would add 5 * 10 * 0.02 = 1.0, so the bound of 0.5 proves a push without
  // fixing the step on which it begins.
  EXPECT_GT(rb->velocity().x, 0.5f);
  e->SetEnabled(false);
  const Vec2 before = rb->velocity();
  Steps(5);
  // Exact equality holds only if the disabled effector adds nothing at all and no damping slows
  // the drifting ball.
  EXPECT_EQ(rb->velocity(), before);
}

TEST_F(PhysicsTest, PointEffectorsPushOutwardAndNegativeMagnitudesPullIn) {
  for (float magnitude : {10.0f, -10.0f}) {
    GameObject* source = Make("source", {0, 0});
    Circle(source, 5, true)->SetUsedByEffector(true);
    source->AddComponent<PointEffector2D>()->forceMagnitude = magnitude;
    GameObject* ball = FloatingBall({2, 0});
    // As in the area test, one step finds the overlap and the other five push. The ball moves only
    // about 0.06 in that time, so when pulled it stays far from the centre, where the direction
    // would flip.
    Steps(6);
    const Vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
    // With magnitude 10 this is 10 * 0.02 * 5 = 1.0 away from the source, and with -10 it is -1.0
    // towards it.
    EXPECT_NEAR(v.x, magnitude * 0.02f * 5, 1e-3f) << magnitude;
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    // Both rounds share one scene, so the old pair is removed and a step run before the next sign
    // builds its own at the same places. A leftover source would push the new ball too.
    Destroy(source);
    Destroy(ball);
    Steps(1);
  }
}

// Calls ForceAt directly on an effector that belongs to no object, so it needs no scene or
// fixture.
TEST(PointEffectorFalloff, ForceFallsOffWithScaledDistanceAsTheModeSays) {
  struct Row {
    EffectorForceMode2D mode;
    float distanceScale;
    float expected;  // at distance 2, magnitude 10
  };
  // The scaled distance is 2 * distanceScale. Linear falloff gives 10 / 2 = 5, squared gives 10 /
  // 4 = 2.5, and linear with scale 2 gives 10 / 4 = 2.5 again.
  for (const Row& r : {Row{EffectorForceMode2D::Constant, 1, 10}, Row{EffectorForceMode2D::InverseLinear, 1, 5},
                       Row{EffectorForceMode2D::InverseSquared, 1, 2.5f}, Row{EffectorForceMode2D::InverseLinear, 2, 2.5f}}) {
    PointEffector2D e;
    e.forceMagnitude = 10;
    e.forceMode = r.mode;
    e.distanceScale = r.distanceScale;
    // The source is at (1, 1) and the target straight above it at (1, 3), so the whole force must
    // lie in +y.
    const Vec2 f = e.ForceAt({1, 1}, {1, 3});
    EXPECT_NEAR(f.x, 0.0f, 1e-6f);
    EXPECT_NEAR(f.y, r.expected, 1e-5f);
  }
}

TEST_F(PhysicsTest, SurfaceEffectorsDriveBodiesAlongTheSurface) {
  for (float speed : {3.0f, -3.0f}) {
    // Centre -0.5 with height 1 puts the belt's top at y = 0, so the crate, centred at 0.5, starts
    // resting on it.
    GameObject* belt = Make("belt", {0, -0.5f});
    Box(belt, {40, 1})->SetUsedByEffector(true);
    belt->AddComponent<SurfaceEffector2D>()->speed = speed;
    GameObject* crate = Make("crate", {0, 0.5f});
    Rigidbody2D* rb = Body(crate, RigidbodyType2D::Dynamic);
    // Keeps the belt's drag on the crate's underside from tipping it, which would upset the height
    // check below.
    rb->SetFreezeRotation(true);
    Box(crate, {1, 1});
    // 80 steps are 1.6 s, so at speed 3 the crate travels at most about 4.8 and stays on the belt,
    // which reaches 20 to either side.
    Steps(80);
    EXPECT_NEAR(rb->velocity().x, speed, 0.05f) << speed;
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    Destroy(belt);
    Destroy(crate);
    Steps(1);
  }
}

struct OneWay {
  const char* name;
  bool effector;
  bool expectThrough;
};
void PrintTo(const OneWay& c, std::ostream* os) { *os << c.name; }

class OneWayTest : public PhysicsTest, public ::testing::WithParamInterface<OneWay> {};

// The cloud fills y from 1.75 to 2.25. Without the effector the ball of radius 0.5 is stopped with
// its centre near 1.25, below the 1.5 bound. With it the ball rises past, falls back and rests at
// 2.25 + 0.5 = 2.75.
TEST_P(OneWayTest, LetsABodyUpThroughFromBelowAndHoldsItFromAbove) {
  GameObject* cloud = Make("cloud", {0, 2});
  BoxCollider2D* box = Box(cloud, {4, 0.5f});
  cloud->AddComponent<Recorder>();
  if (GetParam().effector) {
    box->SetUsedByEffector(true);
    cloud->AddComponent<PlatformEffector2D>();
  }
  GameObject* ball = Ball({0, 0.5f});
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});  // rises to about 3.8
  float highest = 0;
  // The peak has to be sampled after each step because the final position no longer shows it. 150
  // steps are 3 s, enough to rise, fall and settle.
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    highest = std::max(highest, ball->transform()->position().y);
  }
  if (!GetParam().expectThrough) {
    EXPECT_LT(highest, 1.5f) << "bumped its head";
    return;
  }
  EXPECT_GT(highest, 3.5f);
  EXPECT_NEAR(ball->transform()->position().y, 2.75f, 0.02f) << "landed on top and stays there";
  // The single entry is the landing; a report on the way up would make it two.
  EXPECT_EQ(Count("ball CollisionEnter cloud"), 1) << "passing through reports nothing";
  ASSERT_FALSE(ball->GetComponent<Recorder>()->lastPoints.empty());
  // The recorder overwrites its points with each collision report, so this normal is from the
  // latest one and points up, from the cloud toward the ball.
  EXPECT_NEAR(ball->GetComponent<Recorder>()->lastPoints[0].normal.y, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Platforms, OneWayTest,
                         ::testing::Values(OneWay{"OneWay", true, true}, OneWay{"Solid", false, false}),
                         [](const ::testing::TestParamInfo<OneWay>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace rhtest
