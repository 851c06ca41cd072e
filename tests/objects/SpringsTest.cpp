// Springs, from the shipped template and rig: the throw along the spring's up direction and
// the flag all springs share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objects/ObjectSprings.h"
#include "objects/TransportTest.h"

namespace {

using Lines = std::vector<std::string>;

class SpringsTest : public transporttest::TransportTest {
 protected:
  ObjectSprings* Spring(rh::Vec2 at, float rotation = 0) {
    rh::Json extra = rh::Json::object();
    if (rotation != 0) extra["rotation"] = rotation;
    return Add("spring", at, rh::Json::object(), extra)->GetComponent<ObjectSprings>();
  }
  // Physics steps until `spring` has taken the ball (at most `limit`); the ball's velocity then,
  // and after the step that follows (the force acts on that one step).
  struct Throw {
    rh::Vec2 before, after;
  };
  Throw StepsUntilThrown(const ObjectSprings* spring, int limit = 200) {
    for (int i = 0; i < limit && !spring->m_collid; ++i) Steps(1);
    EXPECT_TRUE(spring->m_collid);
    Throw t{BallBody()->velocity(), {}};
    Steps(1);
    t.after = BallBody()->velocity();
    return t;
  }
  float OneStep(float force) const { return force * rh::Time::kFixedDeltaTime / BallBody()->mass(); }
  float Gravity() const { return 9.81f * BallBody()->gravityScale() * rh::Time::kFixedDeltaTime; }
  // The vertical speed one step after a throw straight up: the force's and gravity's change of
  // speed, then the ball's drag.
  float ThrownUp(float force) const {
    return (OneStep(force) - Gravity()) / (1 + rh::Time::kFixedDeltaTime * BallBody()->drag());
  }
};

TEST_F(SpringsTest, TheThrowDoesNotDependOnHowFastTheBallFell) {
  float x = 0;
  for (float height : {1.5f, 3.0f, 8.0f, 20.0f}) {
    ObjectSprings* spring = Spring({x += 10, 0});
    BallTo({x, height});
    const Throw t = StepsUntilThrown(spring);
    EXPECT_EQ(t.before.y, 0) << "from " << height << ": the fall is stopped first";
    EXPECT_NEAR(t.after.y, ThrownUp(spring->m_force), 1e-3f) << "from " << height;
    BallTo({0, 0.5f});
    Steps(3);
  }
}

TEST_F(SpringsTest, ASpringThrowsAlongItsUpDirectionAndKeepsTheSidewaysSpeed) {
  struct Case {
    float rotation;  // degrees, counter-clockwise
    rh::Vec2 velocity;
  } cases[] = {{0, {4, -6}}, {45, {-3, -2}}, {-45, {5, 1}}, {90, {0, -9}}, {180, {2, 3}}};
  float x = 0;
  for (const Case& c : cases) {
    ObjectSprings* spring = Spring({x += 10, 4}, c.rotation);
    Frames(1);
    const rh::Vec2 up = spring->transform()->up();
    const rh::Vec2 pad = spring->transform()->TransformPoint({0, 0.95f, 0}).xy();
    BallTo(pad - c.velocity * 0.02f, c.velocity);  // in the pad's sensor one step from now
    const Throw t = StepsUntilThrown(spring, 3);
    EXPECT_EQ(t.before.y, 0) << c.rotation;
    const rh::Vec2 push = up * OneStep(spring->m_force);
    EXPECT_NEAR(t.after.x, t.before.x + push.x, 0.05f) << c.rotation;
    EXPECT_NEAR(t.after.y, push.y - Gravity(), 0.05f) << c.rotation;
    BallTo({0, 0.5f});
    Steps(3);
  }
}

TEST_F(SpringsTest, OverlappingSpringsThrowTheBallOnceAndLeavingAnyClearsThemAll) {
  ObjectSprings* a = Spring({10, 0});
  ObjectSprings* b = Spring({10.4f, 0});
  ObjectSprings* far = Spring({40, 0});
  BallTo({10.2f, 3});
  const Throw t = StepsUntilThrown(a);
  EXPECT_TRUE(b->m_collid);
  EXPECT_TRUE(far->m_collid) << "one flag for every spring";
  EXPECT_NEAR(t.after.y, ThrownUp(a->m_force), 1e-3f) << "thrown once, not twice";
  EXPECT_EQ(Heard(), Lines{"object-loxo within 5 at 10,0"});
  EXPECT_EQ(a->m_animator->animationState()->GetCurrent(0)->animationName(), "animation");
  EXPECT_EQ(b->m_animator->animationState()->GetCurrent(0)->animationName(), "idle");

  // Leaving one of them (the ball still in the other) clears the flag on all.
  b->OnTriggerExit2D(BallCollider());
  EXPECT_FALSE(a->m_collid);
  EXPECT_FALSE(b->m_collid);
  EXPECT_FALSE(far->m_collid);
  // Up and away, then back down onto them: thrown again, once.
  Seconds(3);
  EXPECT_FALSE(a->m_collid);
  BallTo({10.2f, 3});
  const Throw again = StepsUntilThrown(a);
  EXPECT_NEAR(again.after.y, ThrownUp(a->m_force), 1e-3f);
}

TEST_F(SpringsTest, OnlyTheBallIsThrown) {
  ObjectSprings* spring = Spring({10, 0});
  rh::GameObject* box = Add("box", {10, 3});
  Seconds(1);
  EXPECT_FALSE(spring->m_collid);
  EXPECT_NEAR(box->GetComponent<rh::Rigidbody2D>()->velocity().y, 0, 0.05f) << "a box just lands on it";
}

}  // namespace
