// Hinges: the lever arms' angle convention and limits.
#include "PhysicsFixture.h"

#include "platform/physics/HingeJoint2D.h"

namespace rhtest {
namespace {

struct Lever {
  const char* name;
  float authoredAngle;
  JointAngleLimits2D limits;
  float torque;          // pushing the arm this way...
  float expectedRotation;  // ...ends here (world degrees, not wrapped)
  float expectedJointAngle;
};
void PrintTo(const Lever& c, std::ostream* os) { *os << c.name; }

class LeverTest : public PhysicsTest, public ::testing::WithParamInterface<Lever> {};

// An arm 2 long, hinged at its end to the world, without gravity, pushed by a steady torque.
TEST_P(LeverTest, SwingsWithinItsLimitsTheWayTheLeverIsAuthored) {
  const Lever& l = GetParam();
  GameObject* arm = Make("arm", {0, 0});
  arm->transform()->SetLocalRotation(l.authoredAngle);
  Rigidbody2D* rb = Body(arm, RigidbodyType2D::Dynamic, 0);
  BoxCollider2D* box = Box(arm, {2, 0.2f});
  box->SetOffset({1, 0});
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetUseLimits(true);
  hinge->SetLimits(l.limits);
  Steps(1);
  ASSERT_TRUE(hinge->isConnected());
  EXPECT_NEAR(hinge->jointAngle(), 0.0f, 1e-3f);
  float lowest = arm->transform()->rotation(), highest = lowest;
  for (int i = 0; i < 150; ++i) {
    rb->AddTorque(l.torque);
    Steps(1);
    lowest = std::min(lowest, arm->transform()->rotation());
    highest = std::max(highest, arm->transform()->rotation());
  }
  const float tolerance = 2.5f;  // Box2D lets limits give by up to its angular slop (2°)
  EXPECT_NEAR(arm->transform()->rotation(), l.expectedRotation, tolerance);
  EXPECT_NEAR(hinge->jointAngle(), l.expectedJointAngle, tolerance);
  // It never went the long way round.
  EXPECT_GE(lowest, std::min(l.authoredAngle, l.expectedRotation) - tolerance);
  EXPECT_LE(highest, std::max(l.authoredAngle, l.expectedRotation) + tolerance);
  EXPECT_NEAR(NormalizeAngle360(arm->transform()->rotation()), NormalizeAngle360(l.expectedRotation), tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Levers, LeverTest,
    ::testing::Values(
        // Normal lever: authored at 320° with limits (0, -80), it turns up through 0° to 40°...
        Lever{"NormalTurnsOn", 320, {0, -80}, 50, 400, -80},
        // ...and cannot turn the other way.
        Lever{"NormalHeldAtRest", 320, {0, -80}, -50, 320, 0},
        // Mirrored lever: authored at 42° with limits (0, 80), it turns down to 322°...
        Lever{"MirroredTurnsOn", 42, {0, 80}, -50, -38, 80},
        Lever{"MirroredHeldAtRest", 42, {0, 80}, 50, 42, 0},
        // The limits are an unordered pair.
        Lever{"LimitsInEitherOrder", 320, {-80, 0}, 50, 400, -80}),
    [](const ::testing::TestParamInfo<Lever>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, AHingeToAnotherBodyKeepsTheAnchorsTogether) {
  GameObject* base = Make("base", {0, 0});
  Rigidbody2D* baseBody = Body(base, RigidbodyType2D::Static);
  Box(base, {1, 1});
  GameObject* arm = Make("arm", {2, 0});
  Body(arm, RigidbodyType2D::Dynamic);
  Box(arm, {1, 0.2f});
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});  // the arm's left end, on the base's right edge
  hinge->SetConnectedBody(baseBody);
  Steps(1);
  EXPECT_NEAR(hinge->connectedAnchor().x, 1.0f, 1e-4f) << "worked out from the anchor";
  Steps(60);  // the arm swings down about the base's edge
  const Vec2 a = arm->transform()->TransformPoint({-1, 0, 0}).xy();
  const Vec2 b = base->transform()->TransformPoint({1, 0, 0}).xy();
  EXPECT_LT(Vec2::Distance(a, b), 0.02f);
  EXPECT_LT(arm->transform()->rotation(), -5.0f);
}

}  // namespace
}  // namespace rhtest
