// The diving flier from its shipped template: glide, aim, a dive of fixed time that slants to
// where the ball went, the stun, the climb back before it glides again, and a body that hurts
// only while it lives.
#include <cmath>

#include "enemies/BossArena.h"
#include "enemies/bosses/ObjectBoss5.h"
#include "enemies/bosses/ObjectBoss5Top.h"

namespace {

class Boss5Test : public bosstest::BossArena {
 protected:
  // Hovering 4.5 above the floor, 9 units right of the ball.
  void SetUp() override {
    BossArena::SetUp();
    boss = Spawn<ObjectBoss5>("boss5", {9, 4.5f});
    ASSERT_NE(boss, nullptr);
    anim = boss->m_animation.get();
  }
  rh::Vec3 At() const { return boss->transform()->position(); }
  ObjectBoss5* boss = nullptr;
  rh::SkeletonAnimation* anim = nullptr;
};

TEST_F(Boss5Test, GlidesOverTheBallThenDivesFromItsOldXToItsNewOneInAFixedTime) {
  EXPECT_EQ(boss->m_basePosY, 4.5f);
  const float ballX = ball->transform()->position().x;
  const double start = BeginFight();
  // 2 s of intro and 1 s hovering, then a glide of 9 units at 3 a second, unclamped.
  Seconds(3.2);
  EXPECT_LT(At().x, 9);
  EXPECT_EQ(At().y, 4.5f) << "a glide keeps its height";
  Until([&] { return std::fabs(At().x - ballX) < 1e-3f; });
  EXPECT_NEAR(rh::Time::time() - start, 3 + (9 - ballX) / 3, 0.05);
  // The ball moves while the boss takes aim: the dive goes where the ball is when it begins.
  BallTo(3);
  const double aim = UntilPlaying(anim, ObjectBoss5::ANIM_ATTACK, 2);
  EXPECT_NEAR(aim, 1, 0.05);
  EXPECT_NEAR(At().x, ballX, 0.04) << "it dives from above the ball's old x (one frame on)";
  BallTo(-20);  // out of the way of the dive
  Seconds(0.75);
  EXPECT_NEAR(At().x, (ballX + 3) / 2, 0.1f) << "halfway across by halfway down: the dive slants";
  EXPECT_NEAR(At().y, 4.5f - 2.25f, 0.1f);
  // 4.5 / 3 = 1.5 s whatever the slant; the stun begins when the dive ends, not "attack".
  const double rest = UntilPlaying(anim, ObjectBoss5::ANIM_STUN, 2);
  EXPECT_NEAR(0.75 + rest, 1.5, 0.05);
  EXPECT_NEAR(At().x, 3, 1e-3);
  EXPECT_NEAR(At().y, 0, 1e-3);
  EXPECT_TRUE(boss->m_effectStun->activeSelf());
}

TEST_F(Boss5Test, AfterTheStunOrAHitItRisesStraightUpFirstThenGlides) {
  MainModel::health = 100000;  // the dives land on the ball: here only the boss's moves count
  BallTo(9);  // right under it: the glide takes no time at all, and still goes on to the dive
  const double start = BeginFight();
  UntilPlaying(anim, ObjectBoss5::ANIM_STUN, 10);
  EXPECT_NEAR(rh::Time::time() - start, 2 + 1 + 0 + 1 + 1.5, 0.05);
  BallTo(-5);
  for (const bool hit : {true, false}) {
    SCOPED_TRACE(hit ? "after a hit" : "after the stun");
    if (hit) {
      // The ball drops onto its head: a bounce, a hit, the weak spot gone until the next stun.
      rh::GameObject* spot = boss->m_effectStun.get();
      BallTo(spot->transform()->position().x, spot->transform()->position().y + 1.2f);
      Until([&] { return !spot->activeSelf(); }, 2);
      EXPECT_EQ(timeline.Count("updatePointEvent(-20,null,0)"), 1) << ::testing::PrintToString(timeline.Lines());
      Frames(2);
      EXPECT_GT(ball->GetComponent<rh::Rigidbody2D>()->velocity().y, 5) << "bounced";
      EXPECT_EQ(Playing(anim), ObjectBoss5::ANIM_HIT);
      BallTo(-5);
    }
    UntilPlaying(anim, ObjectBoss5::ANIM_IDLE, hit ? 2 : 6);
    const float x = At().x;
    // Half a second on the floor, then 4.5 up at 3 a second, straight up.
    Seconds(0.45);
    EXPECT_NEAR(At().y, 0, 1e-3);
    const double rise = Until([&] { return At().y >= 4.5f - 1e-4f; }, 3);
    EXPECT_NEAR(rise, 0.05 + 1.5, 0.05);
    EXPECT_EQ(At().x, x);
    // Then, after a second's hover, it glides back over the ball.
    BallTo(x - 6);
    Seconds(1.1);
    EXPECT_LT(At().x, x);
    EXPECT_EQ(At().y, 4.5f);
    UntilPlaying(anim, ObjectBoss5::ANIM_STUN, 10);
  }
}

TEST_F(Boss5Test, ItsBodyHurtsOnlyWhileItLives) {
  struct Case {
    bool dead;
    int loss;
  };
  for (const Case c : {Case{false, 50}, Case{true, 0}}) {
    SCOPED_TRACE(c.dead ? "dead" : "alive");
    MainModel::health = MainModel::S_MAX_HEALTH;
    boss->m_dead = c.dead;
    boss->OnTriggerEnter2D(BallCollider());
    EXPECT_EQ(bosstest::BossArena::BallLoss(), c.loss);
  }
}

}  // namespace
