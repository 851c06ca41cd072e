// What level objects change at run time: body types, edge colliders switched off and on,
// riders carried by moving platforms at the game's frame rate, one-step forces from updates.
#include "PhysicsFixture.h"

#include "platform/physics/EdgeCollider2D.h"

namespace rhtest {
namespace {

constexpr float kFrame = 1.0f / 60;

// Frames of the game's frame rate (60 Hz over 50 Hz physics: some frames have no step).
void Frames(int n) {
  for (int i = 0; i < n; ++i) Engine::Get().Tick(kFrame);
}

// Moves its object by `velocity` every frame, as a tween does after the updates.
class Carrier : public Component {
 public:
  RH_COMPONENT_TYPE(Carrier)
  Vec2 velocity;
  void Update() override {
    const Vec3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x + velocity.x * Time::deltaTime(), p.y + velocity.y * Time::deltaTime(), p.z});
  }
};

// Adds a one-step force in the update of one chosen frame.
class Pusher : public Component {
 public:
  RH_COMPONENT_TYPE(Pusher)
  int atFrame = -1;
  Vec2 force;
  void Update() override {
    if (Time::frameCount() == atFrame) GetComponent<Rigidbody2D>()->AddForce(force);
  }
};

// A ceiling spike whose tip already overlaps the ceiling when it is released, as a badly
// placed one would: turning it dynamic must report that overlap as new only if it was not
// reported before.
struct Release {
  const char* name;
  RigidbodyType2D before;
  bool simulatedBefore;
  int ceilingEntersBeforeRelease;
};
void PrintTo(const Release& c, std::ostream* os) { *os << c.name; }

class ReleaseTest : public PhysicsTest, public ::testing::WithParamInterface<Release> {};

TEST_P(ReleaseTest, TurningASpikeDynamicReportsOverlapsItHadNotReportedOnce) {
  const Release& c = GetParam();
  Ground();
  GameObject* ceiling = Make("ceiling", {0, 6});
  Box(ceiling, {4, 1});
  GameObject* spike = Make("spike", {0, 5.2f});
  Rigidbody2D* rb = Body(spike, c.before);
  rb->SetSimulated(c.simulatedBefore);
  GameObject* tip = Make("tip", {0, 5.2f}, spike->transform());
  Box(tip, {0.6f, 1}, true);  // reaches y 5.7, into the ceiling's bottom at 5.5
  tip->AddComponent<Recorder>();
  Steps(5);
  EXPECT_EQ(Count("tip TriggerEnter ceiling"), c.ceilingEntersBeforeRelease);

  rb->SetSimulated(true);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  Steps(1);
  EXPECT_EQ(Count("tip TriggerEnter ceiling"), 1) << "the overlap is reported exactly once";
  EXPECT_LT(spike->transform()->position().y, 5.2f) << "falling";
  Steps(60);
  EXPECT_EQ(Count("tip TriggerExit ceiling"), 1);
  EXPECT_EQ(Count("tip TriggerEnter ground"), 1) << "the falling tip meets the static ground";
}

INSTANTIATE_TEST_SUITE_P(
    From, ReleaseTest,
    ::testing::Values(Release{"Static", RigidbodyType2D::Static, true, 0},
                      Release{"DynamicOutOfTheSimulation", RigidbodyType2D::Dynamic, false, 0},
                      Release{"Kinematic", RigidbodyType2D::Kinematic, true, 1}),
    [](const ::testing::TestParamInfo<Release>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, AnEdgeZoneSwitchedOffEndsItsContactsAndSwitchedOnFindsThemAgain) {
  // A flier's edge zone across a ball resting on the ground, and a solid edge bridge.
  Ground();
  Ball({0, 0.5f});
  GameObject* flier = Make("flier", {0, 0.5f});
  Body(flier, RigidbodyType2D::Kinematic, 0);
  auto* zone = flier->AddComponent<EdgeCollider2D>();
  zone->SetPoints({{-1, 0}, {1, 0}});
  zone->SetIsTrigger(true);
  flier->AddComponent<Recorder>();
  Steps(3);
  EXPECT_EQ(Count("flier TriggerEnter ball"), 1);
  EXPECT_EQ(Count("ball TriggerStay flier"), 2) << "stay every step while the ball rests";

  zone->SetEnabled(false);
  EXPECT_EQ(Count("flier TriggerExit ball"), 1) << "at once";
  EXPECT_EQ(Count("ball TriggerExit flier"), 1);
  Steps(3);
  EXPECT_EQ(Count("ball TriggerStay flier"), 2);
  zone->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Count("ball TriggerEnter flier"), 2);

  GameObject* bridge = Make("bridge", {6, 2});
  auto* deck = bridge->AddComponent<EdgeCollider2D>();
  deck->SetPoints({{-1, 0}, {1, 0}});
  GameObject* rider = Ball({6, 2.6f}, "rider");
  Steps(20);
  EXPECT_NEAR(rider->transform()->position().y, 2.5f, 0.02f) << "held by the solid edge";
  EXPECT_EQ(Count("rider CollisionEnter bridge"), 1);
  deck->SetEnabled(false);
  EXPECT_EQ(Count("rider CollisionExit bridge"), 1);
  Steps(30);
  EXPECT_LT(rider->transform()->position().y, 1.0f) << "falls through once the edge is off";
}

TEST_F(PhysicsTest, ABladeMovedByItsTransformMeetsARestingBallOncePerPass) {
  // A saw blade (kinematic sensor) swept back and forth through a ball resting on the ground,
  // moved every frame at the game's frame rate as its path tween moves it.
  Ground();
  Ball({0, 0.5f});
  GameObject* blade = Make("blade", {-3, 0.3f});  // dipping 0.1 into the ground
  Body(blade, RigidbodyType2D::Kinematic, 0);
  Circle(blade, 0.4f, true);
  blade->AddComponent<Recorder>();
  auto* carrier = blade->AddComponent<Carrier>();
  carrier->velocity = {6, 0};
  Frames(60);  // -3 to 3: one pass through the ball
  carrier->velocity = {-6, 0};
  Frames(60);  // and back
  EXPECT_EQ(Count("ball TriggerEnter blade"), 2) << "every pass is a new entry";
  EXPECT_EQ(Count("blade TriggerEnter ball"), 2);
  EXPECT_EQ(Count("ball TriggerExit blade"), 2);
  EXPECT_GT(Count("ball TriggerStay blade"), 2);
  EXPECT_EQ(Count("blade TriggerEnter ground"), 1) << "and the static ground all the while";
  EXPECT_EQ(Count("blade TriggerExit ground"), 0);
}

struct Ride {
  const char* name;
  Vec2 velocity;  // of the carrier, units per second
};
void PrintTo(const Ride& c, std::ostream* os) { *os << c.name; }

class CarrierRideTest : public PhysicsTest, public ::testing::WithParamInterface<Ride> {};

TEST_P(CarrierRideTest, ARiderParentedToAMovingCarrierStaysStillOnIt) {
  GameObject* platform = Make("platform", {0, 0});
  Body(platform, RigidbodyType2D::Kinematic);
  Box(platform, {6, 1});
  GameObject* ball = Ball({0, 1.0f});
  Frames(30);  // settle on top
  ball->transform()->SetParent(platform->transform());
  const Vec3 rest = ball->transform()->localPosition();
  platform->AddComponent<Carrier>()->velocity = GetParam().velocity;
  float worst = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const Vec3 p = ball->transform()->localPosition();
    worst = std::max({worst, std::fabs(p.x - rest.x), std::fabs(p.y - rest.y)});
  }
  EXPECT_LT(worst, 2e-3f) << "the rider must not shake on its carrier";
  const Vec2 moved = GetParam().velocity * 2.0f;
  EXPECT_NEAR(ball->transform()->position().x, rest.x + moved.x, 0.01f);
  EXPECT_NEAR(ball->transform()->position().y, rest.y + moved.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarrierRideTest,
                         ::testing::Values(Ride{"Rising", {0, 1.5f}}, Ride{"Sinking", {0, -1.5f}},
                                           Ride{"Sideways", {3, 0}}, Ride{"Slanted", {2, 1}}),
                         [](const ::testing::TestParamInfo<Ride>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, AOneStepForceFromAnUpdateActsOnTheNextStepOnly) {
  // At 60 Hz frames over 50 Hz steps some frames step once, some not at all.
  GameObject* g = Make("ball", {0, 0});
  Rigidbody2D* rb = Body(g, RigidbodyType2D::Dynamic, 0);
  Circle(g, 0.5f);
  rb->SetMass(2);
  auto* pusher = g->AddComponent<Pusher>();
  pusher->atFrame = Time::frameCount() + 6;
  pusher->force = {100, 0};
  Frames(5);
  EXPECT_EQ(rb->velocity().x, 0.0f);
  Frames(1);  // the push is added in this frame's update, after its step
  EXPECT_EQ(rb->velocity().x, 0.0f);
  Frames(5);
  EXPECT_NEAR(rb->velocity().x, 100 * Time::kFixedDeltaTime / 2, 1e-5f) << "F·dt/m, once";
}

}  // namespace
}  // namespace rhtest
