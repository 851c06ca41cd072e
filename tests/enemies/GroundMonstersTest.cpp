// The ground monsters from the shipped templates, met by the shipped ball on a floor: the thistle
// that only hurts, the walker (its probes, its speed, its death and the ball's bounce), the bobber
// on its thread, and the zones that find their monster above them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/MonsterTest.h"
#include "enemies/monsters/ObjectMonsterFireTop.h"
#include "enemies/monsters/ObjectMonsterFly1Child.h"
#include "enemies/monsters/ObjectMonsterFly3Child.h"
#include "enemies/monsters/ObjectMonsterMoveFlat.h"
#include "enemies/monsters/ObjectMonsterMoveFlatChild.h"
#include "enemies/monsters/ObjectMonsterMoveUpDown.h"
#include "enemies/monsters/ObjectMonsterMoveUpDownChild.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"
#include "play/GameController.h"
#include "play/Timeline.h"

namespace {

class GroundMonstersTest : public monstertest::MonsterTest {
 protected:
  // A static box of `size` centred at `at`, with a tag, on a layer.
  rh::GameObject* Block(rh::Vec2 at, rh::Vec2 size, const std::string& tag = "wall", const std::string& layer = "Ground") {
    rh::GameObject* g = rh::GameObject::Create(tag, level->transform());
    g->SetTag(tag);
    g->SetLayer(rh::Layers::NameToLayer(layer));
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<rh::BoxCollider2D>()->SetSize(size);
    return g;
  }
  static ObjectMonsterMoveFlat* Walker(rh::GameObject* g) { return g->GetComponent<ObjectMonsterMoveFlat>(); }
};

TEST_F(GroundMonstersTest, TheThistleHurtsOnEachEntryAndNotWhileTheBallStays) {
  Add("monster-static", {5, 0});
  BallTo(5);
  Steps(2);
  EXPECT_EQ(Health(), 80);
  Seconds(1);
  EXPECT_EQ(Health(), 80) << "resting inside costs nothing more";
  BallTo(-5);
  Steps(2);
  BallTo(5);
  Steps(2);
  EXPECT_EQ(Health(), 60) << "entering twice costs 40";
}

// The probes reach half the body's width plus 0.5 from its middle (1 for a body 1 wide); only a
// collider on m_wallLayer turns the walker, and the right-hand probe decides last.
TEST_F(GroundMonstersTest, TheWalkerTurnsAtWallsWithinReachOfItsProbesTheRightOneLast) {
  const float kAway = 100;  // no wall
  struct Case {
    const char* what;
    int heading;        // its direction before the step
    float left, right;  // distance of each wall's face from the walker's middle
    const char* layer;
    int after;
  } cases[] = {
      {"a wall on the left", -1, 0.9f, kAway, "Ground", +1},
      {"a wall on the right", +1, kAway, 0.9f, "Ground", -1},
      {"walls on both sides, heading right", +1, 0.9f, 0.9f, "Ground", -1},
      {"walls on both sides, heading left", -1, 0.9f, 0.9f, "Ground", -1},
      {"a wall right at the end of the right probe", +1, kAway, 1.0f, "Ground", -1},
      {"a wall right at the end of the left probe", -1, 1.0f, kAway, "Ground", +1},
      {"a wall just beyond the right probe", +1, kAway, 1.05f, "Ground", +1},
      {"a wall just beyond the left probe", -1, 1.05f, kAway, "Ground", -1},
      {"a box in the way", +1, kAway, 0.9f, "PhysicObject", -1},
      {"a monster in the way (not a wall layer)", +1, kAway, 0.9f, "Monster", +1},
      {"a zone in the way (not a wall layer)", +1, kAway, 0.9f, "Trigger", +1},
  };
  const float x = 40;
  for (const Case& c : cases) {
    rh::GameObject* g = Add("monster-move-flat", {x, 0}, {{"BoxCollider2D", {{"size", {1, 0.9}}}}});
    Steps(1);  // started, and walked a little in the open
    g->transform()->SetPosition({x, 0, 0});
    ObjectMonsterMoveFlat* walker = Walker(g);
    walker->m_direction = c.heading;
    std::vector<rh::GameObject*> walls = {Block({x - c.left - 0.5f, 1}, {1, 2}, "wall", c.layer),
                                          Block({x + c.right + 0.5f, 1}, {1, 2}, "wall", c.layer)};
    Steps(1);
    EXPECT_EQ(walker->m_direction, c.after) << c.what;
    EXPECT_FLOAT_EQ(walker->m_rigidbody->velocity().x, walker->m_speed * static_cast<float>(c.after)) << c.what;
    rh::Destroy(g);
    for (rh::GameObject* w : walls) rh::Destroy(w);
    Frames(1);
  }
}

TEST_F(GroundMonstersTest, TheWalkersSpeedIsSetEveryStepSoItNeitherFallsNorKeepsAPush) {
  // Given weight, so that only the reset of its vertical speed holds it up.
  rh::GameObject* g = Add("monster-move-flat", {40, 6}, {{"Rigidbody2D", {{"gravityScale", 3}}}});
  ObjectMonsterMoveFlat* walker = Walker(g);
  Steps(1);
  walker->m_rigidbody->SetVelocity({-9, 12});
  Steps(1);
  EXPECT_NEAR(walker->m_rigidbody->velocity().x, walker->m_speed, 1e-4f);
  EXPECT_LE(std::fabs(walker->m_rigidbody->velocity().y), 3 * 9.81f * rh::Time::kFixedDeltaTime + 1e-3f)
      << "only this step's gravity";
  Seconds(1);
  // A free fall would have taken it 14.7 units down in that second.
  EXPECT_GT(g->transform()->position().y, 5) << "no floor under it, and it does not fall";
  EXPECT_NEAR(g->transform()->position().x, 40 + walker->m_speed * 1.04f, 0.2f) << "it keeps its pace";
}

// Every approach kills it; the side zone costs the ball 20 on the way in, a drop on its back
// costs nothing.
TEST_F(GroundMonstersTest, AnySolidTouchOfTheBallKillsTheWalkerWhateverSideItComesFrom) {
  struct Case {
    const char* from;
    rh::Vec2 ball, velocity;
    int health;
  } cases[] = {
      {"above", {20, 2.2f}, {0, 0}, 100},
      {"the left", {16, 0.5f}, {9, 0}, 80},
      {"the right", {24, 0.5f}, {-9, 0}, 80},
  };
  for (const Case& c : cases) {
    MainModel::health = 100;
    rh::GameObject* g = Add("monster-move-flat", {20, 0});
    ObjectMonsterMoveFlat* walker = Walker(g);
    Steps(1);
    walker->m_speed = 0;  // it waits for the ball
    BallTo(c.ball.x, c.ball.y, c.velocity);
    EXPECT_LT(Until([&] { return walker->m_dead; }, 2), 2) << c.from;
    EXPECT_EQ(Health(), c.health) << "from " << c.from;
    Seconds(1);
    EXPECT_TRUE(Named("monster-move-flat").empty()) << c.from;
    BallTo(0);
    for (rh::GameObject* fx : Named("effect-dead")) rh::Destroy(fx);
    Frames(1);
  }
}

TEST_F(GroundMonstersTest, AKilledWalkerGoesOutOfTheWayAtOnceAndLeavesItsEffectWhenDeadCompletes) {
  rh::GameObject* g = Add("monster-move-flat", {20, 0});
  rh::Ref<rh::GameObject> ref(g);
  ObjectMonsterMoveFlat* walker = Walker(g);
  Steps(1);
  walker->m_speed = 0;
  BallTo(20, 2.2f);
  ASSERT_LT(Until([&] { return walker->m_dead; }, 2), 2);
  const double killed = rh::Time::time();
  const rh::Vec3 where = g->transform()->localPosition();
  EXPECT_FALSE(walker->m_collider->enabled());
  EXPECT_FALSE(walker->m_rigidbody->simulated());
  EXPECT_FALSE(walker->m_body->activeSelf());
  EXPECT_EQ(Playing(g), "dead");
  EXPECT_TRUE(Named("effect-dead").empty()) << "not before \"dead\" completes";

  // The ball rolls right through the dying walker: nothing stops it, nothing hurts.
  BallTo(18, 0.5f, {9, 0});
  double gone = -1;
  while ((ref || ball->transform()->position().x < 22) && rh::Time::time() < killed + 2) {
    Frames(1);
    if (!ref && gone < 0) gone = rh::Time::time();
  }
  EXPECT_GT(ball->transform()->position().x, 22);
  EXPECT_EQ(Health(), 100);
  EXPECT_NEAR(gone - killed, 0.6, 0.05) << "gone when \"dead\" (0.6 s) completes";
  const std::vector<rh::GameObject*> fx = Named("effect-dead");
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0]->transform()->localPosition().x, where.x);
  EXPECT_EQ(fx[0]->transform()->localPosition().y, where.y);
}

// The bounce is a force for one physics step (Δv = F·dt/m = 1000 × 0.02 / 80 = 0.25), not an
// impulse (which would be 12.5).
TEST_F(GroundMonstersTest, TheBallThatKillsTheWalkerGetsAOneStepUpwardForce) {
  rh::GameObject* g = Add("monster-move-flat", {20, 0});
  ObjectMonsterMoveFlat* walker = Walker(g);
  Steps(1);
  walker->m_speed = 0;
  BallTo(20, 2.2f);
  for (int i = 0; i < 100 && !walker->m_dead; ++i) Steps(1);
  ASSERT_TRUE(walker->m_dead);
  const float v0 = BallBody()->velocity().y;
  Steps(1);
  const float v1 = BallBody()->velocity().y;
  Steps(1);
  const float v2 = BallBody()->velocity().y;
  const float kick = (v1 - v0) - (v2 - v1);  // what the step after the kill had more than the next
  EXPECT_NEAR(kick, walker->m_forceTopMagnitude * rh::Time::kFixedDeltaTime / BallBody()->mass(), 0.02f);
  EXPECT_LT(v1, v0) << "gravity still wins: it is no jump";
}

// Out-quad down, the same curve backwards up (slow off the bottom, fast into the top); the thread
// is |Δy| + 1 throughout.
TEST_F(GroundMonstersTest, TheBobberDropsOnAnOutQuadYoyoOnAThreadAsLongAsItsDropPlusOne) {
  rh::GameObject* anchor = Add("monster-move-updown", {30, 8});
  auto* bobber = anchor->GetComponent<ObjectMonsterMoveUpDown>();
  const float range = bobber->m_range, T = bobber->m_moveTime;
  ASSERT_GT(range, 1);
  struct Sample {
    double t;
    float depth;
  };
  std::vector<Sample> samples;
  const float dt = 0.005f;
  rh::Engine::Get().Tick(dt);  // started
  const float start = bobber->m_startPosY;
  EXPECT_EQ(start, -1) << "the spider hangs 1 below its anchor";
  for (int i = 0; i < static_cast<int>(2.2f * 2 * T / dt); ++i) {
    rh::Engine::Get().Tick(dt);
    const float y = bobber->m_monster->localPosition().y;
    samples.push_back({rh::Time::time(), start - y});
    ASSERT_FLOAT_EQ(bobber->m_line->size.y, std::fabs(y - start) + 1) << "at " << rh::Time::time();
    ASSERT_FLOAT_EQ(bobber->m_line->size.x, 0.125f) << "its width stays";
  }
  // The first bottom, and the top after it.
  size_t bottom = 0, top = 0;
  for (size_t i = 0; i < samples.size() && samples[i].t < samples[0].t + 1.5 * T; ++i)
    if (samples[i].depth > samples[bottom].depth) bottom = i;
  for (size_t i = bottom; i < samples.size() && samples[i].t < samples[bottom].t + 1.5 * T; ++i)
    if (samples[i].depth < samples[top].depth || top < bottom) top = i;
  EXPECT_NEAR(samples[bottom].depth, range, 1e-3f);
  EXPECT_NEAR(samples[top].depth, 0, 1e-3f);
  EXPECT_NEAR(samples[top].t - samples[bottom].t, T, 2 * dt) << "each leg lasts m_moveTime";
  auto depthAt = [&](double t) {
    for (const Sample& s : samples)
      if (s.t >= t - dt / 2) return s.depth;
    return -1.0f;
  };
  const double down = samples[bottom].t - T;  // when it left the top
  // Down: a quarter of the time covers 1 − 0.75² of the drop (linear would be a quarter).
  EXPECT_NEAR(depthAt(down + T / 4), range * (1 - 0.75f * 0.75f), 0.03f);
  EXPECT_NEAR(depthAt(down + T / 2), range * 0.75f, 0.03f);
  // Up: the curve backwards, so a quarter of the time after the bottom it has barely risen.
  EXPECT_NEAR(depthAt(samples[bottom].t + T / 4), range * (1 - 0.25f * 0.25f), 0.03f);
  EXPECT_NEAR(depthAt(samples[bottom].t + 3 * T / 4), range * (1 - 0.75f * 0.75f), 0.03f);
}

TEST_F(GroundMonstersTest, TheBobbersZoneUnderItsMovingNodeFindsTheAnchorAndHurtsOnEachPass) {
  playtest::Timeline hub;
  hub.Watch(GameController::updateHealthEvent);
  rh::GameObject* anchor = Add("monster-move-updown", {0, 6});  // its spider reaches the ball at the bottom
  auto* bobber = anchor->GetComponent<ObjectMonsterMoveUpDown>();
  const auto* zone = anchor->GetComponentInChildren<ObjectMonsterMoveUpDownChild>();
  ASSERT_NE(zone, nullptr);
  EXPECT_NE(zone->gameObject()->parentObject(), anchor) << "the zone hangs under the moving node";
  EXPECT_EQ(zone->m_monster.get(), bobber);
  Seconds(2 * 2 * bobber->m_moveTime + 0.5);
  EXPECT_EQ(hub.Lines(), (std::vector<std::string>{"updateHealthEvent(0.8)", "updateHealthEvent(0.6)"}))
      << "once per trip down to the ball";

  rh::Destroy(bobber);
  Frames(1);
  const float y = zone->transform()->position().y;
  Seconds(1);
  EXPECT_EQ(zone->transform()->position().y, y) << "its motion stops with it";
}

// Zones placed where no monster of their kind is above them: they ignore the ball.
TEST_F(GroundMonstersTest, AZoneWithNoMonsterAboveItIgnoresTheBall) {
  for (const char* kind : {ObjectMonsterMoveFlatChild::kTypeName, ObjectMonsterMoveUpDownChild::kTypeName,
                           ObjectMonsterFly1Child::kTypeName, ObjectMonsterFly3Child::kTypeName,
                           ObjectMonsterFireTop::kTypeName}) {
    rh::GameObject* holder = rh::GameObject::Create("holder", level->transform());
    rh::GameObject* g = rh::GameObject::Create(kind, holder->transform());
    g->SetLayer(rh::Layers::NameToLayer("Trigger"));
    g->transform()->SetPosition({10, 0.5f, 0});
    auto* box = g->AddComponent<rh::BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(true);
    g->AddComponentByType(kind);
    BallTo(10);
    Steps(2);
    EXPECT_EQ(Health(), 100) << kind;
    MainModel::health = 100;
    BallTo(0);
    rh::Destroy(holder);
    Frames(1);
  }
}

}  // namespace
