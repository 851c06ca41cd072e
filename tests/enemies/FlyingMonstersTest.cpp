// The fliers, the shooters and their bullet from the shipped templates, met by the shipped ball:
// flight at one speed along a path, stomp zones against own zones for every kind, the shooting
// rhythm driven by "attackready", and the bullet's flight, hits, bursts, teleports and parking.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/MonsterTest.h"
#include "enemies/monsters/ObjectMonsterFire.h"
#include "enemies/monsters/ObjectMonsterFireBullet.h"
#include "enemies/monsters/ObjectMonsterFly1.h"
#include "enemies/monsters/ObjectMonsterFly2.h"
#include "enemies/monsters/ObjectMonsterFly3.h"
#include "objects/ObjectTeleport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/scene/Registry.h"
#include "play/GameController.h"
#include "play/Timeline.h"

namespace {

using Path = std::vector<std::vector<float>>;

class FlyingMonstersTest : public monstertest::MonsterTest {
 protected:
  // A bullet of the shipped template flying from `from` towards `to` (and on beyond it), fired
  // at `speed` as a shooter fires it.
  ObjectMonsterFireBullet* Shot(rh::Vec2 from, rh::Vec2 to, float speed, int damage = 20) {
    rh::GameObject* gun = rh::Instantiate(
        rh::Json::parse(R"({"name": "gun", "children": [{"name": "back"}, {"name": "muzzle"},
          {"template": "monster-bullet", "name": "bullet", "active": false,
           "fields": {"ObjectMonsterFireBullet": {"m_shootPoint": {"ref": "muzzle"}, "m_startShootPoint": {"ref": "back"}}}}]})"),
        level->transform());
    gun->transform()->Find("back")->SetPosition({2 * from.x - to.x, 2 * from.y - to.y, 0});
    gun->transform()->Find("muzzle")->SetPosition({from.x, from.y, 0});
    rh::TemplateRef bullet{.object = rh::Ref<rh::GameObject>(gun->transform()->Find("bullet")->gameObject())};
    return ObjectMonsterFireBullet::Fire(bullet, level->transform(), damage, speed);
  }
  // A static block with a tag, on a layer (a trigger when asked).
  rh::GameObject* Block(rh::Vec2 at, rh::Vec2 size, const std::string& tag, const std::string& layer, bool trigger = false) {
    rh::GameObject* g = rh::GameObject::Create("block", level->transform());
    g->SetTag(tag);
    g->SetLayer(rh::Layers::NameToLayer(layer));
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* box = g->AddComponent<rh::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return g;
  }
  // Game time of each new bullet from now on, for `seconds`.
  std::vector<double> BulletsFired(double seconds, const std::function<void()>& each = {}) {
    std::vector<double> at;
    size_t seen = Named("bullet").size();
    const double end = rh::Time::time() + seconds;
    while (rh::Time::time() < end) {
      Frames(1);
      const size_t now = Named("bullet").size();
      if (now > seen) {
        at.push_back(rh::Time::time());
        if (each) each();
      }
      seen = now;
    }
    return at;
  }
};

// The path's segments are 1 and 5 long: at one speed over the whole path (6 units in 6 s), the
// flier takes 1 s over the first and 5 s over the second; equal time per segment would not.
TEST_F(FlyingMonstersTest, AFlierCrossesItsWholePathAtOneSpeedAndBackWithoutTurning) {
  const Path path = {{10, 6, 0}, {11, 6, 0}, {14, 10, 0}};
  rh::GameObject* g = Add("monster-fly2", {50, 50}, {{"ObjectMonsterFly2", {{"m_path", path}, {"m_moveTime", 6}}}});
  const float dt = 0.005f;
  rh::Engine::Get().Tick(dt);
  struct Sample {
    double t;
    rh::Vec3 p;
  };
  std::vector<Sample> s;
  for (int i = 0; i < static_cast<int>(12 / dt); ++i) {
    rh::Engine::Get().Tick(dt);
    s.push_back({rh::Time::time(), g->transform()->position()});
    ASSERT_EQ(g->transform()->rotation(), 0) << "never turned";
  }
  EXPECT_NEAR(s[0].p.x, 10, 0.02f) << "it starts at the first waypoint, not where it was placed";
  auto speedAround = [&](size_t i) {
    const rh::Vec3 d = s[i + 20].p - s[i].p;
    return d.Length() / static_cast<float>(s[i + 20].t - s[i].t);
  };
  size_t far = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].p.x > s[far].p.x) far = i;
  EXPECT_NEAR(s[far].t - s[0].t, 6, 0.02) << "the whole path in m_moveTime";
  for (size_t i = 0; i + 20 < far; i += 50) EXPECT_NEAR(speedAround(i), 1, 0.02f) << "going, at " << s[i].p.x;
  for (size_t i = far + 10; i + 20 < s.size(); i += 50) EXPECT_NEAR(speedAround(i), 1, 0.02f) << "coming back, at " << s[i].p.x;
  // 1 s out it has just reached the corner; 1 s before the end it is one unit short of it.
  EXPECT_NEAR(s[static_cast<size_t>(1 / dt)].p.x, 11, 0.02f);
  EXPECT_NEAR(s[static_cast<size_t>(1 / dt)].p.y, 6, 0.02f);
  EXPECT_NEAR(s.back().p.x, 10, 0.03f) << "back at the start after two passes";
}

TEST_F(FlyingMonstersTest, AFlierWithoutAPathStaysWhereItIsPlaced) {
  for (const char* kind : {"monster-fly1", "monster-fly2", "monster-fly3"}) {
    rh::GameObject* g = Add(kind, {20, 6});
    Seconds(1);
    EXPECT_EQ(g->transform()->position().x, 20) << kind;
    EXPECT_EQ(g->transform()->position().y, 6) << kind;
    rh::Destroy(g);
    Frames(1);
  }
}

// Each killable kind has a stomp zone on top that kills it and an own zone that hurts; the
// ghost has only its zone. Ball positions: just inside one zone and clear of the other.
TEST_F(FlyingMonstersTest, StompZonesKillAndOwnZonesHurtForEveryKind) {
  const float g = 9.81f * 3.8f * rh::Time::kFixedDeltaTime;  // the ball's gravity over one step
  struct Case {
    const char* kind;
    rh::Vec2 at;           // where it is placed
    rh::Vec2 own, stomp;   // ball centres in its own zone and in its stomp zone
    bool killable;
  } cases[] = {
      {"monster-fly1", {30, 3}, {30, 2.24f}, {30, 4.095f}, true},
      {"monster-fly2", {40, 3}, {40, 2.125f}, {40, 3.775f}, false},
      {"monster-fly3", {50, 3}, {50, 1.88f}, {50, 4.1f}, true},
      {"monster-fire", {60, 0}, {59.15f, 0.5f}, {60, 2.0f}, true},
  };
  for (const Case& c : cases) {
    for (bool stomp : {false, true}) {
      MainModel::health = 100;
      rh::GameObject* m = Add(c.kind, c.at);
      rh::Ref<rh::GameObject> ref(m);
      Steps(1);
      const rh::Vec2 b = stomp ? c.stomp : c.own;
      BallTo(b.x, b.y);
      Steps(1);
      const bool dead = !ref || (m->GetComponent<ObjectMonsterFly1>() && m->GetComponent<ObjectMonsterFly1>()->m_dead) ||
                        (m->GetComponent<ObjectMonsterFire>() && m->GetComponent<ObjectMonsterFire>()->m_dead);
      const std::string what = std::string(c.kind) + (stomp ? " from above" : " in its zone");
      EXPECT_EQ(dead, stomp && c.killable) << what;
      EXPECT_EQ(Health(), stomp && c.killable ? 100 : 80) << what;
      if (stomp && c.killable) {
        EXPECT_NEAR(BallBody()->velocity().y, -g, 0.01f) << what << ": no bounce on a stomp";
      }
      BallTo(0);
      Seconds(1.2);
      EXPECT_EQ(static_cast<bool>(ref), !(stomp && c.killable)) << what << ": gone once its death is over";
      if (ref) rh::Destroy(m);
      for (rh::GameObject* fx : Named("effect-dead")) rh::Destroy(fx);
      for (rh::GameObject* fx : Named("bullet")) rh::Destroy(fx);
      Frames(1);
    }
  }
}

// The bat and the cannon play "dead" first; the wasp is replaced at once; the cannon's effect
// appears a unit above its base.
TEST_F(FlyingMonstersTest, DeathsRunInTheirOrderAndLeaveTheEffectWhereTheMonsterWas) {
  struct Case {
    const char* kind;
    rh::Vec2 at;
    double dying;  // seconds from the stomp to the effect
    float effectY;
  } cases[] = {{"monster-fly1", {30, 3}, 0.6, 3}, {"monster-fly3", {50, 3}, 0, 3}, {"monster-fire", {60, 0}, 0.8, 1}};
  for (const Case& c : cases) {
    rh::GameObject* m = Add(c.kind, c.at);
    rh::Ref<rh::GameObject> ref(m);
    Steps(1);
    auto* bat = m->GetComponent<ObjectMonsterFly1>();
    auto* wasp = m->GetComponent<ObjectMonsterFly3>();
    auto* cannon = m->GetComponent<ObjectMonsterFire>();
    const double killed = rh::Time::time();
    if (bat) bat->Dead();
    if (wasp) wasp->Dead();
    if (cannon) cannon->Dead();
    if (c.dying > 0) {
      EXPECT_TRUE(ref) << c.kind;
      EXPECT_EQ(Playing(m), "dead") << c.kind;
      for (auto* collider : m->GetComponents<rh::Collider2D>()) EXPECT_FALSE(collider->enabled()) << c.kind;
      EXPECT_FALSE(m->GetComponent<rh::PointEffector2D>()->enabled()) << c.kind;
      if (bat) {
        EXPECT_FALSE(bat->m_body->activeSelf());
      }
      if (cannon) {
        EXPECT_FALSE(cannon->m_top->activeSelf());
      }
      EXPECT_TRUE(Named("effect-dead").empty()) << c.kind;
    } else {
      EXPECT_FALSE(ref) << c.kind << " goes in the same frame";
    }
    EXPECT_LE(Until([&] { return !Named("effect-dead").empty(); }, 2), c.dying + 0.05) << c.kind;
    EXPECT_GE(rh::Time::time() - killed, c.dying - 0.02) << c.kind;
    const std::vector<rh::GameObject*> fx = Named("effect-dead");
    ASSERT_EQ(fx.size(), 1u) << c.kind;
    EXPECT_FLOAT_EQ(fx[0]->transform()->localPosition().x, c.at.x) << c.kind;
    EXPECT_FLOAT_EQ(fx[0]->transform()->localPosition().y, c.effectY) << c.kind;
    Frames(1);
    EXPECT_FALSE(ref) << c.kind;
    for (rh::GameObject* f : fx) rh::Destroy(f);
    Frames(1);
  }
}

// "stand" for 2 s, then "attack" (1 s) with its bullet at "attackready" (0.5 s in): one bullet
// every 3 s, each while "attack" is at its event.
TEST_F(FlyingMonstersTest, TheCannonFiresOneBulletAtEachAttackreadyAndIdlesBetweenAttacks) {
  rh::GameObject* m = Add("monster-fire", {60, 0});
  const double placed = rh::Time::time();
  EXPECT_EQ(Playing(m), "stand");
  std::vector<std::string> when;
  const std::vector<double> at = BulletsFired(9.2, [&] {
    const auto entry = m->GetComponent<rh::SkeletonAnimation>()->animationState()->GetCurrent(0);
    when.push_back(entry->animationName() + " " + std::to_string(std::lround(entry->animationTime() * 10)));
  });
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0] - placed, 2.5, 0.06);
  EXPECT_NEAR(at[1] - at[0], 3, 0.02);
  EXPECT_NEAR(at[2] - at[1], 3, 0.02);
  EXPECT_EQ(when, (std::vector<std::string>{"attack 5", "attack 5", "attack 5"}));

  // Each leaves the muzzle to the left at the cannon's speed, with the cannon's field strength.
  std::vector<rh::GameObject*> shots = Named("bullet");
  ASSERT_EQ(shots.size(), 3u);
  auto* cannon = m->GetComponent<ObjectMonsterFire>();
  auto* last = shots.back()->GetComponent<ObjectMonsterFireBullet>();
  const rh::Vec3 muzzle = m->transform()->Find("shoot-point")->position();
  EXPECT_FLOAT_EQ(last->m_startPos.x, muzzle.x);
  EXPECT_FLOAT_EQ(last->m_startPos.y, muzzle.y);
  EXPECT_FLOAT_EQ(last->m_direction.x, -1);
  EXPECT_FLOAT_EQ(last->m_bulletSpeed, cannon->m_bulletSpeed);
  EXPECT_EQ(last->m_damage, cannon->m_damage);
  EXPECT_EQ(shots.back()->GetComponent<rh::PointEffector2D>()->forceMagnitude, cannon->m_bulletForce);
  Seconds(1);
  EXPECT_NEAR(shots.back()->transform()->position().x, muzzle.x - (rh::Time::time() - at[2]) * cannon->m_bulletSpeed, 0.01);
  EXPECT_FLOAT_EQ(shots.back()->transform()->position().y, muzzle.y);
}

TEST_F(FlyingMonstersTest, ADeadShooterStartsNoAttackAndFiresNoBullet) {
  struct Case {
    const char* what;
    double killAt;  // seconds after it was placed
  } cases[] = {{"killed while idling, just before it would attack", 1.5}, {"killed during the attack, before its event", 2.3}};
  for (const Case& c : cases) {
    rh::GameObject* m = Add("monster-fire", {60, 0});
    rh::Ref<rh::GameObject> ref(m);
    auto* cannon = m->GetComponent<ObjectMonsterFire>();
    Seconds(c.killAt);
    cannon->Dead();
    const std::vector<double> at = BulletsFired(4);
    EXPECT_TRUE(at.empty()) << c.what;
    EXPECT_FALSE(ref) << c.what << ": gone once \"dead\" is over";
    if (rh::GameObject* left = ref.get()) rh::Destroy(left);
    Frames(1);
  }
  // While it still plays "dead" when its wait ends, it plays nothing else.
  rh::GameObject* m = Add("monster-fire", {60, 0});
  Seconds(1.7);
  m->GetComponent<ObjectMonsterFire>()->Dead();
  Seconds(0.45);
  EXPECT_EQ(Playing(m), "dead");
}

TEST_F(FlyingMonstersTest, TheWaspShootsDownwardsFromItsStingWhereverItIsEvenWithoutAPath) {
  rh::GameObject* m = Add("monster-fly3", {70, 8});
  const std::vector<double> at = BulletsFired(3);
  ASSERT_EQ(at.size(), 1u);
  auto* shot = Named("bullet").front()->GetComponent<ObjectMonsterFireBullet>();
  EXPECT_FLOAT_EQ(shot->m_startPos.x, 70);
  EXPECT_NEAR(shot->m_startPos.y, 8 - 0.7344f, 1e-4f);
  EXPECT_FLOAT_EQ(shot->m_direction.x, 0);
  EXPECT_FLOAT_EQ(shot->m_direction.y, 1) << "down, stored as (dx, -dy)";
  EXPECT_EQ(m->transform()->position().y, 8);
}

// The position is computed from the time since the flight began, so frames of any length put it
// on its line, and nothing but Reset changes that line.
TEST_F(FlyingMonstersTest, ABulletFliesAStraightLineComputedFromTheTimeSinceItsFlightBegan) {
  ObjectMonsterFireBullet* shot = Shot({0, 2}, {3, 6}, 4);
  ASSERT_NE(shot, nullptr);
  EXPECT_FLOAT_EQ(shot->m_direction.x, 0.6f);
  EXPECT_FLOAT_EQ(shot->m_direction.y, -0.8f);
  const double fired = rh::Time::time();
  auto expectOnLine = [&](rh::Vec2 from, double since, rh::Vec2 along, const char* what) {
    const float d = static_cast<float>((rh::Time::time() - since) * 4);
    const rh::Vec3 p = shot->transform()->position();
    EXPECT_NEAR(p.x, from.x + d * along.x, 1e-3f) << what;
    EXPECT_NEAR(p.y, from.y + d * along.y, 1e-3f) << what;
    EXPECT_EQ(p.z, 0) << what;
  };
  for (float dt : {0.016f, 0.05f, 0.003f, 0.1f, 0.021f}) {
    rh::Engine::Get().Tick(dt);
    expectOnLine({0, 2}, fired, {0.6f, 0.8f}, "after an uneven frame");
  }
  shot->transform()->SetPosition({-5, 3, 0});  // pushed aside (say, while growing out of a teleport)
  Frames(1);
  expectOnLine({0, 2}, fired, {0.6f, 0.8f}, "back on its line");

  const rh::Vec3 here = shot->transform()->position();
  const double reset = rh::Time::time();
  shot->Reset({0, -1});  // (dx, -dy): straight up
  EXPECT_EQ(shot->m_startTime, reset);
  for (int i = 0; i < 30; ++i) Frames(1);
  expectOnLine(here.xy(), reset, {0, 1}, "after Reset, from where it was, at the same speed");
}

// It bursts on the ball (which loses the bullet's damage, the bullet already bursting) and on
// ground, walls and boxes; it flies through anything else.
TEST_F(FlyingMonstersTest, ABulletBurstsOnTheBallGroundWallsAndBoxesAndPassesEverythingElse) {
  struct Case {
    const char* tag;
    const char* layer;
    bool trigger;
    bool bursts;
  } cases[] = {
      {"Player", nullptr, false, true},      {"ground", "Ground", false, true},  {"wall", "Ground", false, true},
      {"object-box", "PhysicObject", false, true}, {"coin", "Trigger", true, false}, {"", "Default", false, false},
      {"bullet", "Bullet", true, false},    {"", "Monster", false, false},
  };
  for (const Case& c : cases) {
    MainModel::health = 100;
    rh::GameObject* target = nullptr;
    if (c.layer) target = Block({36, 0.5f}, {1, 1}, c.tag, c.layer, c.trigger);
    else BallTo(36, 0.5f);
    ObjectMonsterFireBullet* shot = Shot({30, 0.5f}, {31, 0.5f}, 6);
    rh::Ref<rh::GameObject> ref(shot->gameObject());
    bool deadWhenHurt = false;
    rh::Connection hurt = GameController::ballHurtEvent.Attach(this, rh::Event<bool>::Handler([&](bool) {
      deadWhenHurt = ref && shot->m_dead;
    }));
    Until([&] { return !ref || shot->m_dead || shot->transform()->position().x > 38; }, 2);
    EXPECT_EQ(ref && shot->m_dead, c.bursts) << "on \"" << c.tag << "\" (" << (c.layer ? c.layer : "the ball") << ")";
    if (c.bursts) {
      EXPECT_EQ(Health(), c.layer ? 100 : 80) << c.tag;
      EXPECT_EQ(deadWhenHurt, !c.layer) << "bursting before the ball is hurt";
      EXPECT_EQ(Playing(shot->gameObject()), "fx_enemi") << c.tag;
      const float x = shot->transform()->position().x;
      BallTo(0);
      Steps(2);
      BallTo(x - 0.55f, 0.5f);  // the ball comes into the bursting bullet: nothing more
      Seconds(0.2);
      EXPECT_EQ(shot->transform()->position().x, x) << c.tag << ": it stops";
      EXPECT_EQ(Health(), c.layer ? 100 : 80) << c.tag << ": and ignores the ball";
      Seconds(0.3);
      EXPECT_FALSE(ref) << c.tag << ": gone when \"fx_enemi\" completes";
    } else {
      EXPECT_EQ(Health(), 100) << c.tag;
    }
    hurt.Disconnect();
    if (ref) rh::Destroy(ref.get());
    if (target) rh::Destroy(target);
    BallTo(0);
    Frames(2);
  }
}

// Over a long floor a bullet that meets nothing flies on and on; once it has left everything it
// could meet behind, on a course away from it, it is parked (kept, no longer moved). A bullet
// out there heading back in is not.
TEST_F(FlyingMonstersTest, ABulletThatMeetsNothingFliesOnAndIsParkedOnlyOnceNothingCanMeetIt) {
  ObjectMonsterFireBullet* away = Shot({20, 3}, {21, 3}, 20);
  ObjectMonsterFireBullet* back = Shot({140, 3}, {139, 3}, 2);
  rh::Ref<rh::GameObject> awayRef(away->gameObject()), backRef(back->gameObject());
  // The floor reaches x = 100; the parking margin is 10 more.
  const double fired = rh::Time::time();
  Until([&] { return away->parked(); }, 10);
  ASSERT_TRUE(away->parked());
  const float parkedAt = away->transform()->position().x;
  EXPECT_GE(parkedAt, 100 + ObjectMonsterFireBullet::PARK_MARGIN);
  EXPECT_LT(parkedAt, 100 + ObjectMonsterFireBullet::PARK_MARGIN + 1);
  EXPECT_NEAR(rh::Time::time() - fired, (parkedAt - 20) / 20, 0.02) << "at its speed all the way";
  EXPECT_TRUE(awayRef) << "kept: no lifetime";
  EXPECT_FALSE(away->m_dead);
  EXPECT_FALSE(away->gameObject()->activeSelf());
  EXPECT_FALSE(back->parked()) << "heading into the level";
  Seconds(1);
  EXPECT_EQ(away->transform()->position().x, parkedAt);
  EXPECT_TRUE(backRef);
  EXPECT_LT(back->transform()->position().x, 138);
}

// Through a pair of teleports: out of the exit along the exit's direction (up here), at the
// speed it had, timed from the moment it came out.
TEST_F(FlyingMonstersTest, ATeleportedBulletFliesOnFromTheExitAlongItsDirectionAtItsSpeed) {
  rh::GameObject* entry = AddTree(rh::Json{{"template", "teleport"},
                                           {"fields", {{"ObjectTeleport", {{"m_privateKey", "a"}, {"m_publicKey", "b"}}}}}},
                                  {30, 10});
  rh::GameObject* exit = AddTree(rh::Json{{"template", "teleport"},
                                          {"rotation", 90},
                                          {"fields", {{"ObjectTeleport", {{"m_privateKey", "b"}, {"m_publicKey", "x"}}}}}},
                                 {50, 10});
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(exit, nullptr);
  ObjectMonsterFireBullet* shot = Shot({25, 10}, {26, 10}, 5);
  Until([&] { return shot->transform()->position().y > 10.5f; }, 3);
  const rh::Vec3 out = exit->transform()->Find("exit")->position();
  EXPECT_NEAR(shot->m_startPos.x, out.x, 0.05f);
  EXPECT_NEAR(shot->m_direction.x, 0, 1e-5f);
  EXPECT_NEAR(shot->m_direction.y, -1, 1e-5f) << "up, stored as (dx, -dy)";
  const double since = shot->m_startTime;
  Seconds(1);
  EXPECT_NEAR(shot->transform()->position().y, shot->m_startPos.y + (rh::Time::time() - since) * 5, 0.01);
  EXPECT_FALSE(shot->m_dead);
}

}  // namespace
