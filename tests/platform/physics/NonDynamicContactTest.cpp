// Bodies that are not dynamic still meet each other when one of them is moved.
#include "PhysicsFixture.h"

namespace rhtest {
namespace {

// A "bullet" moved by writing its transform every frame, as a tween would.
struct Mover {
  GameObject* object;
  Vec2 velocity;
  // Call it before the step, so that the step sees the new position. At velocity 10 each call
  // moves the object 10 * 0.02 = 0.2.
  void Frame() {
    const Vec3 p = object->transform()->position();
    object->transform()->SetPosition({p.x + velocity.x * Time::kFixedDeltaTime, p.y + velocity.y * Time::kFixedDeltaTime, 0});
  }
};

struct Case {
  const char* name;
  bool ownRigidbody;  // kinematic body, or a plain collider (its own static body)
  bool trigger;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MovedNonDynamicTest : public PhysicsTest, public ::testing::WithParamInterface<Case> {};

// The wall spans x from 4.5 to 5.5, so the bullet of radius 0.25 touches it while its centre is
// between 4.25 and 5.75. At 0.2 a frame that takes about seven frames, so it cannot jump across
// between two steps.
TEST_P(MovedNonDynamicTest, MeetsAStaticWallWhileMovedByItsTransform) {
  const Case& c = GetParam();
  GameObject* wall = Make("wall", {5, 0});
  Box(wall, {1, 4});
  wall->AddComponent<Recorder>();
  GameObject* bullet = Make("bullet", {0, 0});
  if (c.ownRigidbody) Body(bullet, RigidbodyType2D::Kinematic, 0);
  Circle(bullet, 0.25f, c.trigger);
  bullet->AddComponent<Recorder>();
  Mover mover{bullet, {10, 0}};
  for (int i = 0; i < 60; ++i) {
    mover.Frame();
    Steps(1);
  }
  // The same motion must yield the same Enter and Exit entries for sensors and solids; only the
  // word in the log differs.
  const std::string kind = c.trigger ? "Trigger" : "Collision";
  EXPECT_EQ(Count("bullet " + kind + "Enter wall"), 1);
  EXPECT_EQ(Count("wall " + kind + "Enter bullet"), 1);
  EXPECT_EQ(Count("bullet " + kind + "Exit wall"), 1) << "it went through: no response";
  // 60 frames of 0.2 end at x = 12, so the wall neither stopped nor slowed the bullet.
  EXPECT_GT(bullet->transform()->position().x, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedNonDynamicTest,
                         ::testing::Values(Case{"KinematicSensor", true, true}, Case{"KinematicSolid", true, false},
                                           Case{"PlainSensor", false, true}, Case{"PlainSolid", false, false}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, SolidNonDynamicContactsCarryPointsAndNormals) {
  GameObject* wall = Make("wall", {0, 0});
  Box(wall, {2, 2});
  wall->AddComponent<Recorder>();
  GameObject* block = Make("block", {0, 5});
  Body(block, RigidbodyType2D::Kinematic, 0);
  Box(block, {1, 1});
  auto* rec = block->AddComponent<Recorder>();
  // This step runs with the block still far above, so the Enter counted below comes from the move.
  Steps(1);
  // The block's underside is at 1.49 - 0.5 = 0.99, which overlaps the wall's top at 1 by 0.01 and
  // so makes a real contact.
  block->transform()->SetPosition({0, 1.49f, 0});  // resting on the wall's top
  Steps(1);
  ASSERT_EQ(Count("block CollisionEnter wall"), 1);
  ASSERT_FALSE(rec->lastPoints.empty());
  for (const ContactPoint2D& p : rec->lastPoints) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f) << "from the wall toward the block";
    EXPECT_NEAR(p.point.y, 1.0f, 0.02f);
  }
}

// Neither object has a Rigidbody2D, and the boxes overlap from the start (-1 to 1 against -0.5 to
// 1.5). The log must stay empty until one is moved.
TEST_F(PhysicsTest, StaticCollidersThatNeverMoveAreNotTestedAgainstEachOther) {
  GameObject* a = Make("a", {0, 0});
  Box(a, {2, 2}, true);
  a->AddComponent<Recorder>();
  GameObject* b = Make("b", {0.5f, 0});
  Box(b, {2, 2});
  b->AddComponent<Recorder>();
  Steps(5);
  EXPECT_TRUE(Log().empty());
  // Once one of them is moved by its transform it counts as moving.
  a->transform()->SetPosition({0.2f, 0, 0});
  Steps(1);
  EXPECT_EQ(Count("a TriggerEnter b"), 1);
  EXPECT_EQ(Count("b TriggerEnter a"), 1);
}

TEST_F(PhysicsTest, TwoKinematicSensorsMeetOnceEvenThoughBothMove) {
  GameObject* a = Make("a", {0, 0});
  Body(a, RigidbodyType2D::Kinematic, 0);
  Box(a, {1, 1}, true);
  a->AddComponent<Recorder>();
  GameObject* b = Make("b", {0.5f, 0});
  Body(b, RigidbodyType2D::Kinematic, 0);
  Box(b, {1, 1}, true);
  b->AddComponent<Recorder>();
  // The first step gives Enter and the next two give Stay. If the pair were handled once for each
  // moving body, these counts would double.
  Steps(3);
  EXPECT_EQ(Count("a TriggerEnter b"), 1);
  EXPECT_EQ(Count("a TriggerStay b"), 2);
  EXPECT_EQ(Count("b TriggerStay a"), 2);
}

}  // namespace
}  // namespace rhtest
