// The bomb thrower from its shipped template: the run to the ball, the attack chain, exactly two
// bombs per attack along the two throw paths of the attack's side, and what a bomb does to what
// it meets, also after its boss is gone.
#include <cmath>

#include "enemies/BossArena.h"
#include "enemies/bosses/ObjectBoss6.h"
#include "enemies/bosses/ObjectBoss6Bullet.h"
#include "platform/physics/Collider2D.h"

namespace {

class Boss6Test : public bosstest::BossArena {
 protected:
  void Make(rh::Vec2 at) {
    boss = Spawn<ObjectBoss6>("boss6", at);
    ASSERT_NE(boss, nullptr);
    anim = boss->m_animation.get();
  }
  // The bombs in flight or bursting (the template inside the boss stays hidden).
  std::vector<ObjectBoss6Bullet*> Bombs() const { return Shown<ObjectBoss6Bullet>(); }
  ObjectBoss6* boss = nullptr;
  rh::SkeletonAnimation* anim = nullptr;
};

TEST_F(Boss6Test, RunsUnclampedToTheBallThenReadiesHoldsAndAttacksThenIsStunned) {
  Make({-8, 0});
  BallTo(20);  // out of reach: the run is what is measured
  const double start = BeginFight();
  UntilPlaying(anim, ObjectBoss6::ANIM_MOVE_RIGHT, 4);
  EXPECT_NEAR(rh::Time::time() - start, 3, 0.05);
  const double run = Until([&] { return std::fabs(boss->transform()->position().x - 20) < 1e-3f; }, 12);
  EXPECT_NEAR(run, 28.0 / 3, 0.05) << "28 units at 3 a second, no clamp";
  EXPECT_EQ(Playing(anim), ObjectBoss6::ANIM_IDLE);
  BallTo(10);  // the ball runs away left while it gets ready
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss6::ANIM_ATTACK_READY, 2), 0.5, 0.05);
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss6::ANIM_ATTACK_IDLE, 2), 0.9, 0.05) << "when \"moc_bom\" completes";
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss6::ANIM_ATTACK_LEFT, 2), 1, 0.05) << "the ball is on its left";
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss6::ANIM_STUN, 2), 1, 0.05) << "when the attack completes";
  EXPECT_TRUE(boss->m_effectStun->activeSelf());
  // After the stun it runs again, left this time.
  MainModel::health = MainModel::S_MAX_HEALTH;  // whatever the bombs did, the ball lives on
  BallTo(0);
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss6::ANIM_MOVE_LEFT, 8), 5 + 1, 0.05);
}

// In the air over the floor, so a lob meets nothing and a bowled bomb flies on.
TEST_F(Boss6Test, EachAttackThrowsTwoBombsOneBowledFromTheNearHandOneLobbedFromTheOther) {
  struct Case {
    float ballX;
    const char* attack;
    float bowlDir;
  };
  for (const Case c : {Case{-6, ObjectBoss6::ANIM_ATTACK_LEFT, -1}, Case{6, ObjectBoss6::ANIM_ATTACK_RIGHT, 1}}) {
    SCOPED_TRACE(c.attack);
    Make({0, 5});
    boss->Init();  // heard once however often it is set up
    boss->StartCoroutine(boss->Attack());
    BallTo(c.ballX);
    ASSERT_LT(UntilPlaying(anim, c.attack, 2), 1.1);
    std::vector<ObjectBoss6Bullet*> bombs;
    Until([&] { return (bombs = Bombs()).size() >= 2; }, 1);
    Seconds(0.5);
    ASSERT_EQ(Bombs().size(), 2u) << "two bombs per attack";
    bombs = Bombs();
    // The bowled one keeps the hand's height, within a unit of the boss's feet (so it meets a
    // ball on the floor), and rolls away on the attack's side at 10 a second.
    ObjectBoss6Bullet* bowled = nullptr;
    ObjectBoss6Bullet* lobbed = nullptr;
    for (ObjectBoss6Bullet* b : bombs) (b->transform()->position().y < 5 + 1 ? bowled : lobbed) = b;
    ASSERT_NE(bowled, nullptr);
    ASSERT_NE(lobbed, nullptr);
    const rh::Vec3 p0 = bowled->transform()->position();
    EXPECT_GT(p0.x * c.bowlDir, 1.3f);
    Seconds(0.5);
    const rh::Vec3 p1 = bowled->transform()->position();
    EXPECT_NEAR((p1.x - p0.x) * c.bowlDir, 5, 0.2);
    EXPECT_EQ(p1.y, p0.y);
    // The lob lands 1 below the boss at the ball's x, 2 * |dx| / 10 s after the throw, and goes.
    rh::Ref<rh::GameObject> lob(lobbed->gameObject());
    rh::Vec3 last = lobbed->transform()->position();
    while (lob && lob->activeSelf()) {
      last = lob->transform()->position();
      Frames(1);
    }
    EXPECT_NEAR(last.x, c.ballX, 0.35);
    EXPECT_NEAR(last.y, 4, 0.3);
    rh::Destroy(bossObject);
    Frames(1);
    for (ObjectBoss6Bullet* b : Bombs()) rh::Destroy(b->gameObject());
    Frames(1);
  }
}

TEST_F(Boss6Test, ALobFlightLastsTwiceTheDistanceOverTheBombSpeedAndNoneAtAllAtTheBossesX) {
  Make({0, 5});
  struct Case {
    float dx;
    double flight;
  };
  for (const Case c : {Case{6, 1.2}, Case{-3, 0.6}, Case{0, 0}}) {
    SCOPED_TRACE(c.dx);
    boss->FireJump({0, 6, 0}, {c.dx, 4, 0});
    std::vector<ObjectBoss6Bullet*> bombs = Bombs();
    ASSERT_EQ(bombs.size(), 1u);
    rh::Ref<rh::GameObject> bomb(bombs[0]->gameObject());
    const double flight = Until([&] { return !bomb; }, 3);
    EXPECT_NEAR(flight, c.flight, 0.05);
  }
}

TEST_F(Boss6Test, ABombBurstsOnTheBallTheGroundAWallOrABoxAndPassesEverythingElse) {
  Make({-30, 0});
  struct Case {
    const char* tag;
    bool burst;
    int loss;
  };
  for (const Case c : {Case{"Player", true, 50}, Case{"ground", true, 0}, Case{"wall", true, 0},
                       Case{"object-box", true, 0}, Case{"coin", false, 0}}) {
    SCOPED_TRACE(c.tag);
    MainModel::health = MainModel::S_MAX_HEALTH;
    rh::GameObject* target = ball;
    if (std::string(c.tag) != "Player") {
      BallTo(40);
      target = Floor(0, 1, c.tag);  // a post in the bomb's way
      target->transform()->SetPosition({0, 1, 0});
    } else {
      BallTo(0);
    }
    Seconds(0.2);
    boss->FireDirect({3, 0.7f, 0}, -1000);
    ObjectBoss6Bullet* bomb = Bombs().at(0);
    rh::Ref<rh::GameObject> ref(bomb->gameObject());
    Seconds(0.5);
    EXPECT_EQ(bomb->m_dead, c.burst);
    EXPECT_EQ(BallLoss(), c.loss);
    if (c.burst) {
      const float x = bomb->transform()->position().x;
      EXPECT_GT(x, 0) << "stopped where it met it";
      EXPECT_EQ(bosstest::BossArena::Playing(bomb->m_animation.get()), ObjectBoss6Bullet::ANIM_FX);
      for (rh::Collider2D* col : bomb->gameObject()->GetComponents<rh::Collider2D>()) {
        EXPECT_FALSE(col->enabled());
        EXPECT_TRUE(col->isTrigger());
      }
      Seconds(0.1);
      EXPECT_EQ(bomb->transform()->position().x, x);
      Seconds(0.7);
      EXPECT_FALSE(ref) << "gone when \"fx_enemi\" has played";
    } else {
      EXPECT_LT(bomb->transform()->position().x, -1) << "it flew on";
      rh::Destroy(bomb->gameObject());
    }
    if (target != ball) rh::Destroy(target);
    Frames(1);
  }
}

TEST_F(Boss6Test, ABombKeepsTheDamageOfItsThrowAndStillHitsSafelyAfterItsBossIsGone) {
  Make({-30, 0});
  boss->m_damage = 30;
  boss->FireDirect({6, 0.7f, 0}, -1000);
  boss->m_damage = 5;  // too late for the bomb already thrown
  rh::Destroy(bossObject);
  Frames(1);
  Seconds(1);
  EXPECT_EQ(BallLoss(), 30);
}

}  // namespace
