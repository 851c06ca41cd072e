// The first three bosses from their shipped templates, met by the shipped ball on a floor: the
// intro's order, the boosts' arithmetic, the weak spot, a hit and a death, the freeze when play
// stops, the fight going on after a revive, the jumper's hops, the heavy jumper's marker,
// facing and shot, and the roller's roll, righting and spikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/bosses/ObjectBoss1.h"
#include "enemies/bosses/ObjectBoss2.h"
#include "enemies/bosses/ObjectBoss3.h"
#include "enemies/bosses/ObjectBoss3Bullet.h"
#include "enemies/monsters/ObjectMonsterFireBullet.h"
#include "objects/ObjectHome.h"
#include "objects/ObjectTest.h"
#include "play/Timeline.h"

namespace {

using G = GameConstant;

class BossesTest : public objecttest::ObjectSoundTest {
 protected:
  void SetUp() override {
    ObjectSoundTest::SetUp();
    timeline.Watch(GameController::activeCoinEvent);
    timeline.Watch(GameController::initUIEvent);
    timeline.Watch(GameController::activeBossEvent);
    timeline.Watch(GameController::updatePointEvent);
    timeline.Watch(GameController::activeBoostItemEvent);
    timeline.Watch(GameController::activeMagnetEvent);
    timeline.Watch(GameController::shakeCameraEvent);
    MainModel::health = 1000;
  }

  // A boss from its template, started (its Start has run).
  template <class B>
  B* Boss(const char* templ, float x) {
    rh::GameObject* g = Add(templ, {x, 0});
    Frames(1);
    return g->GetComponent<B>();
  }
  static std::string Anim(const rh::SkeletonAnimation* a) {
    const auto e = a && a->animationState() ? a->animationState()->GetCurrent(0) : nullptr;
    return e ? e->animationName() : "";
  }
  // Lines of the timeline from `from` on.
  std::vector<std::string> LinesFrom(size_t from) const {
    std::vector<std::string> all = timeline.Lines();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }
  // Times of the camera shakes, counted from t0.
  std::vector<double> Shakes(double t0) const {
    std::vector<double> out;
    for (const auto& [t, l] : timeline.entries)
      if (l == "shakeCameraEvent" && t >= t0) out.push_back(t - t0);
    return out;
  }
  // Drops the ball onto a weak spot from just above it; true when the spot took the hit.
  bool DropOn(rh::GameObject* spot) {
    const rh::Vec3 p = spot->transform()->position();
    BallTo(p.x, p.y + 1.4f);
    return Until([&] { return !spot->activeSelf(); }, 2) < 2;
  }

  // The death effects standing in the level.
  size_t Effects() const {
    size_t n = 0;
    for (const auto& child : level->children()) n += child->name() == "effect-boss-dead";
    return n;
  }

  playtest::Timeline timeline;
};

TEST_F(BossesTest, ABossAnnouncesItselfOnceWithItsHealthAsTheCountAndItsBoostsInOrder) {
  struct Case {
    const char* templ;
    int health;
  } cases[] = {{"boss1", 100}, {"boss2", 60}, {"boss3", 140}};
  float x = 20;
  for (const Case& c : cases) {
    const size_t from = timeline.entries.size();
    rh::GameObject* g = Add(c.templ, {x, 0});
    x += 40;
    // The health as a level sets it, before the boss starts.
    if (auto* b = g->GetComponent<ObjectBoss1>()) b->m_healthPoint = c.health;
    if (auto* b = g->GetComponent<ObjectBoss2>()) b->m_healthPoint = c.health;
    if (auto* b = g->GetComponent<ObjectBoss3>()) b->m_healthPoint = c.health;
    Frames(1);
    EXPECT_EQ(LinesFrom(from), std::vector<std::string>{"activeCoinEvent(false)"}) << c.templ << ": the coins go at start";
    EXPECT_FALSE(g->transform()->Find("stun")->gameObject()->activeSelf()) << c.templ;
    GameController::readyEvent.Raise();
    GameController::readyEvent.Raise();
    const std::string n = std::to_string(c.health);
    const std::string boss = std::string(c.templ);
    const std::string price = boss == "boss1" ? "300" : boss == "boss2" ? "400" : "500";
    EXPECT_EQ(LinesFrom(from + 1),
              (std::vector<std::string>{
                  "initUIEvent(" + n + ")", "activeBossEvent(\"homeui/" + boss + "\",true)",
                  "updatePointEvent(" + n + ",null,0)",
                  "activeBoostItemEvent({\"kind\":\"damage\",\"price\":" + price + ",\"ratio\":2,\"active\":true})",
                  "activeBoostItemEvent({\"kind\":\"health\",\"price\":" + price + ",\"ratio\":2,\"active\":true})"}))
        << c.templ;
    EXPECT_EQ(MainModel::remainPoint, c.health) << c.templ;
    rh::Destroy(g);
    Frames(1);
  }
}

TEST_F(BossesTest, BoostsUseTheBossOwnRatiosWithWholeNumbers) {
  struct Case {
    const char* what;
    BoostItem item;
    int damageRatio, healthRatio;
    int hitDamage, damage;
  } cases[] = {
      {"damage x3", BoostDamageItem{0, 3, true}, 3, 2, 60, 50},
      {"protection x2", BoostHealthItem{0, 2, true}, 3, 2, 20, 25},
      {"protection x3 truncates", BoostHealthItem{0, 3, true}, 2, 3, 20, 16},
      {"protection x0 changes nothing", BoostHealthItem{0, 0, true}, 2, 0, 20, 50},
      {"the item's own ratio is not used", BoostDamageItem{0, 7, true}, 2, 2, 40, 50},
      {"the item's own ratio is not used (protection)", BoostHealthItem{0, 0, true}, 2, 5, 20, 10},
      {"no item", BoostItem{}, 3, 3, 20, 50},
  };
  auto* b1 = Boss<ObjectBoss1>("boss1", 20);
  auto* b3 = Boss<ObjectBoss3>("boss3", 60);
  for (const Case& c : cases) {
    b1->m_hitDamage = b3->m_hitDamage = 20;
    b1->m_damage = b3->m_damage = 50;
    b1->m_itemDamage.ratio = b3->m_itemDamage.ratio = c.damageRatio;
    b1->m_itemHealth.ratio = b3->m_itemHealth.ratio = c.healthRatio;
    GameController::useBoostItemEvent.Raise(c.item);
    EXPECT_EQ(b1->m_hitDamage, c.hitDamage) << c.what;
    EXPECT_EQ(b1->m_damage, c.damage) << c.what;
    EXPECT_EQ(b3->m_hitDamage, c.hitDamage) << c.what;
    EXPECT_EQ(b3->m_damage, c.damage) << c.what;
    // The roller's spikes keep their own damage.
    EXPECT_EQ(b3->GetBulletDamage(), 50) << c.what;
  }
}

// Each boss's weak spot, shown by its stun: the ball bounces off, the boss loses its hit damage,
// "hit" plays, the spot hides; once "hit" is over the cycle starts again, spot still hidden.
TEST_F(BossesTest, TheWeakSpotBouncesTheBallHurtsTheBossAndHidesUntilTheNextStun) {
  struct Case {
    const char* templ;
    std::string recovered;  // what the boss plays a moment after "hit"
  } cases[] = {{"boss1", "stand"}, {"boss2", "stand"}, {"boss3", "stand"}};
  float x = 20;
  for (const Case& c : cases) {
    rh::GameObject* g = Add(c.templ, {x, 0});
    x += 40;
    Frames(1);
    rh::SkeletonAnimation* anim = g->GetComponent<rh::SkeletonAnimation>();
    rh::GameObject* spot = g->transform()->Find("stun")->gameObject();
    int* health = nullptr;
    if (auto* b = g->GetComponent<ObjectBoss1>()) b->StartCoroutine(b->StartStun()), health = &b->m_healthPoint;
    if (auto* b = g->GetComponent<ObjectBoss2>()) b->StartCoroutine(b->StartStun()), health = &b->m_healthPoint;
    if (auto* b = g->GetComponent<ObjectBoss3>()) b->StartCoroutine(b->StartStun()), health = &b->m_healthPoint;
    Frames(1);
    ASSERT_TRUE(spot->activeSelf()) << c.templ << ": the stun shows the weak spot";
    EXPECT_EQ(Anim(anim), "stun") << c.templ;
    MainModel::remainPoint = 100;
    const size_t from = timeline.entries.size();
    ASSERT_TRUE(DropOn(spot)) << c.templ;
    EXPECT_EQ(*health, 80) << c.templ;
    EXPECT_EQ(LinesFrom(from), std::vector<std::string>{"updatePointEvent(80,null,0)"}) << c.templ;
    EXPECT_EQ(Anim(anim), "hit") << c.templ;
    Frames(3);
    EXPECT_GT(ball->GetComponent<rh::Rigidbody2D>()->velocity().y, 2) << c.templ << ": the ball bounces off";
    Until([&] { return Anim(anim) != "hit"; }, 3);
    Frames(2);
    EXPECT_EQ(Anim(anim), c.recovered) << c.templ;
    EXPECT_FALSE(spot->activeSelf()) << c.templ;
    BallTo(x - 60);
    Seconds(0.5);
  }
}

TEST_F(BossesTest, ADyingBossCriesStopsHurtingBringsTheCoinsBackAndLeavesItsEffectAboveIt) {
  auto* boss = Boss<ObjectBoss1>("boss1", 20);
  boss->m_healthPoint = 20;
  boss->StartCoroutine(boss->StartStun());
  Frames(1);
  Heard();
  const size_t from = timeline.entries.size();
  ASSERT_TRUE(DropOn(boss->m_effectStun.get()));
  EXPECT_TRUE(boss->m_dead);
  EXPECT_FALSE(boss->m_collider->enabled());
  EXPECT_EQ(Anim(boss->m_animation.get()), "dead");
  EXPECT_EQ(LinesFrom(from), (std::vector<std::string>{"updatePointEvent(-20,null,0)", "activeCoinEvent(true)"}));
  const std::vector<std::string> heard = Heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "ball-hurt-enemi within 10 at 20,0"), heard.end())
      << ::testing::PrintToString(heard);
  EXPECT_EQ(timeline.Count("activeMagnetEvent"), 0) << "not before \"dead\" has played";
  rh::GameObject* g = boss->gameObject();
  rh::Ref<rh::GameObject> alive(g);
  Until([&] { return !alive.get(); }, 5);
  ASSERT_EQ(alive.get(), nullptr) << "the boss goes when \"dead\" has played";
  EXPECT_EQ(timeline.Count("activeMagnetEvent"), 1);
  rh::Transform* effect = level->transform()->Find("effect-boss-dead");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->localPosition().x, 20, 1e-4);
  EXPECT_NEAR(effect->localPosition().y, 0.7, 1e-4);
}

// The jumper: three hops of at most 5 units towards the ball, a shake at each take-off and
// landing, then the stun; a second "play" changes nothing.
TEST_F(BossesTest, TheJumperHopsThreeTimesTowardsTheBallThenIsStunned) {
  auto* boss = Boss<ObjectBoss1>("boss1", 30);
  const double t0 = rh::Time::time();
  GameController::readyPlayEvent.Raise();
  GameController::readyPlayEvent.Raise();
  std::vector<float> landed;
  for (int jump = 0; jump < 3; ++jump) {
    Until([&] { return Shakes(t0).size() == static_cast<size_t>(2 * jump + 2); }, 4);
    landed.push_back(boss->transform()->position().x);
  }
  EXPECT_EQ(landed, (std::vector<float>{25, 20, 15}));
  const std::vector<double> shakes = Shakes(t0);
  const double expected[] = {3, 4, 5, 6, 7, 8};
  ASSERT_EQ(shakes.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(shakes[i], expected[i], 0.05) << "shake " << i;
  Frames(2);
  EXPECT_EQ(Anim(boss->m_animation.get()), "stun");
  EXPECT_TRUE(boss->m_effectStun->activeSelf());
  EXPECT_EQ(boss->m_countJump, 0);
  Until([&] { return Shakes(t0).size() == 7; }, 8);
  EXPECT_NEAR(rh::Time::time() - t0, 8 + 5 + 1, 0.05) << "a stun of 5 s, then the wind-up";
  EXPECT_FALSE(boss->m_effectStun->activeSelf());

  // Closer than a hop: it lands where the ball was at take-off.
  Until([&] { return Shakes(t0).size() == 8; }, 3);
  ASSERT_NEAR(boss->transform()->position().x, 10, 0.01);
  BallTo(12);
  Until([&] { return Shakes(t0).size() == 10; }, 3);
  EXPECT_NEAR(boss->transform()->position().x, 12, 0.01);
}

// When play stops: the routines stop and the boss idles, but a hop under way lands and its
// landing goes on with the cycle (the heavy jumper even fires and is stunned); the roller's
// tweens are killed where they are.
TEST_F(BossesTest, StoppingPlayFreezesTheCycleButAHopUnderWayLandsAndGoesOn) {
  auto* b1 = Boss<ObjectBoss1>("boss1", 30);
  auto* b2 = Boss<ObjectBoss2>("boss2", 80);
  BallTo(50);
  const double t0 = rh::Time::time();
  GameController::readyPlayEvent.Raise();
  Seconds(3.5);  // both in the air
  ASSERT_TRUE(b2->m_jumping);
  const size_t shakes = Shakes(t0).size();
  GameController::stopPlayerEvent.Raise();
  Seconds(0.6);
  EXPECT_NEAR(b1->transform()->position().x, 35, 0.01) << "the jumper landed";
  EXPECT_EQ(Shakes(t0).size(), shakes + 1);
  Seconds(1.2);
  EXPECT_EQ(Shakes(t0).size(), shakes + 2) << "and jumped again after its wind-up";
  Until([&] { return !b2->m_jumping; }, 4);
  EXPECT_NEAR(b2->transform()->position().x, 75, 0.01);
  EXPECT_EQ(Anim(b2->m_animation.get()), "attack2");
  Until([&] { return Anim(b2->m_animation.get()) == "stun"; }, 3);
  EXPECT_EQ(level->GetComponentsInChildren<ObjectMonsterFireBullet>().size(), 1u) << "it fired";
  EXPECT_TRUE(b2->m_effectStun->activeSelf());

  auto* b3 = Boss<ObjectBoss3>("boss3", 150);
  BallTo(130);
  b3->StartCoroutine(b3->StartBoss());
  Seconds(3.8);
  ASSERT_EQ(Anim(b3->m_animation.get()), "run");
  GameController::stopPlayerEvent.Raise();
  Frames(1);
  const float x = b3->transform()->position().x, angle = b3->transform()->localRotation();
  EXPECT_LT(x, 149);
  Seconds(2);
  EXPECT_FLOAT_EQ(b3->transform()->position().x, x);
  EXPECT_FLOAT_EQ(b3->transform()->localRotation(), angle);
  EXPECT_EQ(Anim(b3->m_animation.get()), "stand");
}

// The ball revived at a checkpoint only resumes play: the boss starts its fight over, its weak
// spot hidden, whether it stopped winding up or stunned.
TEST_F(BossesTest, AfterARevivedBallResumesTheBossFightsOn) {
  struct Case {
    const char* what;
    double stopAt;  // seconds after play began
    bool stunned;
  } cases[] = {{"winding up", 2.5, false}, {"stunned", 9, true}};
  float x = 30;
  for (const Case& c : cases) {
    auto* boss = Boss<ObjectBoss1>("boss1", x);
    BallTo(x - 30);
    x += 60;
    const double t0 = rh::Time::time();
    GameController::readyPlayEvent.Raise();
    Seconds(c.stopAt);
    EXPECT_EQ(boss->m_effectStun->activeSelf(), c.stunned) << c.what;
    GameController::stopPlayerEvent.Raise();
    Seconds(8);
    const size_t shakes = Shakes(t0).size();
    EXPECT_EQ(Anim(boss->m_animation.get()), "stand") << c.what << ": frozen";
    GameController::resumePlayerEvent.Raise();
    Frames(1);
    EXPECT_FALSE(boss->m_effectStun->activeSelf()) << c.what;
    const double resumed = rh::Time::time();
    Until([&] { return Shakes(t0).size() > shakes; }, 4);
    EXPECT_NEAR(rh::Time::time() - resumed, 3, 0.05) << c.what << ": 2 s of idle and the wind-up, then a hop";
    rh::Destroy(boss->gameObject());
    Frames(1);
  }
}

// A boss given 60 health: the count is 60, and the goal opens at the third hit, the one that
// kills it.
TEST_F(BossesTest, TheGoalOpensExactlyWhenABossOfAnyHealthDies) {
  rh::GameObject* homeObject = Add("home", {-20, 0});
  auto* boss = Boss<ObjectBoss1>("boss1", 20);
  boss->m_healthPoint = 60;
  GameController::readyEvent.Raise();
  ASSERT_EQ(MainModel::remainPoint, 60);
  for (int hit = 1; hit <= 3; ++hit) {
    boss->StartCoroutine(boss->StartStun());
    Frames(1);
    ASSERT_TRUE(DropOn(boss->m_effectStun.get())) << hit;
    EXPECT_EQ(MainModel::remainPoint, 60 - 20 * hit) << hit;
    EXPECT_EQ(boss->m_dead, hit == 3) << hit;
    BallTo(0);
    Seconds(2);
  }
  BallTo(-17.5f);
  Seconds(0.3);
  EXPECT_TRUE(homeObject->GetComponent<ObjectHome>()->m_opened);
}

// The heavy jumper: a 4 s leap of at most 5 units, the marker shown halfway 3 above where the
// boss started and hidden at landing, facing the ball only in the air, one bullet at
// "attackready" with the boss's (boosted) damage, the stun when "attack2" is over.
TEST_F(BossesTest, TheHeavyJumperShowsWhereItLandsFacesTheBallInTheAirAndFiresOnce) {
  auto* boss = Boss<ObjectBoss2>("boss2", 20);
  boss->m_itemHealth.ratio = 2;
  GameController::useBoostItemEvent.Raise(BoostHealthItem{0, 2, true});
  rh::Transform* t = boss->transform();
  const double t0 = rh::Time::time();
  GameController::readyPlayEvent.Raise();
  Until([&] { return boss->m_jumping; }, 4);
  EXPECT_NEAR(rh::Time::time() - t0, 3, 0.05);
  EXPECT_FLOAT_EQ(boss->m_targetX, 15);
  EXPECT_FLOAT_EQ(t->localScale().x, 1) << "the ball is on its left";
  Seconds(1);
  BallTo(40);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(t->localScale().x, -1) << "in the air it turns to the ball";
  EXPECT_FALSE(boss->m_alert->activeSelf()) << "not before half the leap";
  Until([&] { return boss->m_alert->activeSelf(); }, 2);
  EXPECT_NEAR(rh::Time::time() - t0, 3 + 2, 0.05);
  EXPECT_FLOAT_EQ(boss->m_alert->transform()->position().x, 15);
  EXPECT_FLOAT_EQ(boss->m_alert->transform()->position().y, 3);
  EXPECT_GT(t->position().y, 10) << "high in the air";
  Until([&] { return !boss->m_jumping; }, 3);
  EXPECT_NEAR(rh::Time::time() - t0, 3 + 4, 0.05);
  EXPECT_FALSE(boss->m_alert->activeSelf());
  EXPECT_NEAR(t->position().x, 15, 0.01);
  EXPECT_EQ(Anim(boss->m_animation.get()), "attack2");
  BallTo(0);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(t->localScale().x, -1) << "on the ground it keeps its facing";
  Until([&] { return Anim(boss->m_animation.get()) != "attack2"; }, 3);
  const auto bullets = level->GetComponentsInChildren<ObjectMonsterFireBullet>();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->m_damage, 25) << "the protection boost weakens its bullet";
  EXPECT_FLOAT_EQ(bullets[0]->m_bulletSpeed, 10);
  EXPECT_EQ(Anim(boss->m_animation.get()), "stun");
  EXPECT_TRUE(boss->m_effectStun->activeSelf());
}

// The roller: a roll all the way to where the ball was at |dx| / 3 s, a turn a second the way
// it rolls, adding up; the righting turns back through the angle it reads in [0, 360) with a
// hop, then "attack_loop".
TEST_F(BossesTest, TheRollerRollsAllTheWayTurningAsItGoesAndRightsItselfTheLongWay) {
  auto* boss = Boss<ObjectBoss3>("boss3", 9);
  rh::Transform* t = boss->transform();
  t->SetLocalRotation(30);  // a roll that starts tilted adds to the tilt
  const double t0 = rh::Time::time();
  GameController::readyPlayEvent.Raise();
  Until([&] { return Anim(boss->m_animation.get()) == "run"; }, 4);
  EXPECT_NEAR(rh::Time::time() - t0, 3, 0.05);
  BallTo(-40);  // the roll goes where the ball was
  const double start = rh::Time::time();
  Until([&] { return rh::Time::time() - start >= 1.5 - 1e-6; });
  EXPECT_NEAR(t->position().x, 4.5, 0.1);
  EXPECT_NEAR(t->localRotation(), 30 + 540, 6) << "anticlockwise rolling left";
  Until([&] { return Anim(boss->m_animation.get()) != "run"; }, 3);
  EXPECT_NEAR(rh::Time::time() - start, 3, 0.05);
  EXPECT_NEAR(t->position().x, 0, 0.01) << "no clamp: 9 units";
  EXPECT_EQ(Anim(boss->m_animation.get()), "stand");
  Until([&] { return Anim(boss->m_animation.get()) == "attack_loop"; }, 2);
  EXPECT_NEAR(t->localRotation(), 0, 1e-3);
  EXPECT_NEAR(t->localPosition().y, 0, 1e-3);

  struct Case {
    float from;
    float halfway;  // the angle half a second in
  } cases[] = {{300, 150}, {-60, 150}, {60, 30}, {1080 + 90, 45}};
  for (const Case& c : cases) {
    rh::KillTweens(t);
    t->SetLocalRotation(c.from);
    boss->ResetRotate();
    float top = 0;
    const double start = rh::Time::time();
    while (rh::Time::time() - start < 0.5 - 1e-6) {
      Frames(1);
      top = std::max(top, t->localPosition().y);
    }
    EXPECT_NEAR(t->localRotation(), c.halfway, 4) << c.from;
    while (Anim(boss->m_animation.get()) != "attack_loop" && rh::Time::time() - start < 1.5) {
      Frames(1);
      top = std::max(top, t->localPosition().y);
    }
    EXPECT_NEAR(top, 2, 0.05) << c.from << ": a hop 2 high";
    EXPECT_NEAR(t->localRotation(), 0, 1e-3) << c.from;
    EXPECT_NEAR(t->localPosition().y, 0, 1e-3) << c.from;
  }
}

// The roller's spikes: armed when "attack_loop" is over, through the stun, disarmed at the
// next roll; each hits once per arming, and bursts only on a ball that lives on.
TEST_F(BossesTest, TheRollerSpikesArmAfterTheAttackAndHitOncePerArming) {
  auto* boss = Boss<ObjectBoss3>("boss3", 20);
  boss->m_timeStun = 2;
  ASSERT_EQ(boss->m_bullets.size(), 6u);
  auto armed = [&] {
    int n = 0;
    for (auto& b : boss->m_bullets) n += b->gameObject()->GetComponent<rh::Collider2D>()->enabled();
    return n;
  };
  EXPECT_EQ(armed(), 0);
  BallTo(-30);
  boss->ResetRotate();
  Until([&] { return Anim(boss->m_animation.get()) == "bullet"; }, 5);
  EXPECT_EQ(armed(), 6);
  Until([&] { return Anim(boss->m_animation.get()) == "stun"; }, 5);
  EXPECT_EQ(armed(), 6) << "still armed while stunned";
  Until([&] { return Anim(boss->m_animation.get()) == "stand"; }, 3);
  EXPECT_EQ(armed(), 0) << "the next roll disarms them";

  // One spike left armed, the ball put against it twice, then a hit that kills (the body,
  // which hurts too, out of the way).
  boss->StopAllCoroutines();
  boss->m_collider->SetEnabled(false);
  rh::KillTweens(boss->transform());
  ObjectBoss3Bullet* spike = boss->m_bullets[0].get();
  struct Case {
    int healthBefore;
    int healthAfter;
    bool burst;
  } cases[] = {{200, 150, true}, {150, 150, false}, {50, 0, false}};
  for (int round = 0; round < 2; ++round) {
    boss->ActiveBullet(false);
    spike->ActiveCollider(true);
    for (const Case& c : cases) {
      if (round == 0 && c.healthBefore == 50) continue;
      if (round == 1 && c.healthBefore != 50) continue;
      MainModel::health = c.healthBefore;
      const size_t effects = Effects();
      const rh::Vec3 p = spike->transform()->position();
      BallTo(p.x, p.y + 0.7f);
      Frames(3);
      EXPECT_EQ(MainModel::health, c.healthAfter) << c.healthBefore;
      EXPECT_EQ(Effects(), effects + (c.burst ? 1 : 0)) << c.healthBefore;
      BallTo(p.x - 10);
      Frames(5);
    }
  }
}

}  // namespace
