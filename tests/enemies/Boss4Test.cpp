// The hanging spider from its shipped template, under a ceiling 8 units above the floor: the
// markers and the clamped run, the stones falling at the markers, the thread following the
// body down and up, the order of its recovery, freezing when play stops, and stones that
// cannot hurt once their boss is gone.
#include <cmath>

#include "enemies/BossArena.h"
#include "enemies/bosses/ObjectBoss4.h"
#include "enemies/bosses/ObjectBoss4Stone.h"

namespace {

constexpr float kCeiling = 8;

class Boss4Test : public bosstest::BossArena {
 protected:
  void SetUp() override {
    BossArena::SetUp();
    boss = Spawn<ObjectBoss4>("boss4", {0, kCeiling});
    ASSERT_NE(boss, nullptr);
    anim = boss->m_monster.get();
    body = anim->transform();
  }
  bool AlertsShown() const {
    for (auto& a : boss->m_alerts)
      if (!a->activeSelf()) return false;
    return true;
  }
  bool AlertsHidden() const {
    for (auto& a : boss->m_alerts)
      if (a->activeSelf()) return false;
    return true;
  }
  float Thread() const { return boss->m_line->size.y; }
  // Runs the cycle to the moment the stones drop (the ball far right: a full 5-unit run).
  void ToTheDrop() {
    BallTo(20);
    BeginFight();
    Until([&] { return boss->m_stones[0]->gameObject()->activeSelf(); }, 8);
  }
  ObjectBoss4* boss = nullptr;
  rh::SkeletonAnimation* anim = nullptr;
  rh::Transform* body = nullptr;
};

TEST_F(Boss4Test, MarkersLightHalfASecondIntoTheWindUpThenAClampedRunDropsTheStonesAtTheMarkers) {
  EXPECT_EQ(boss->m_basePosY, kCeiling);
  EXPECT_TRUE(AlertsHidden());
  ASSERT_EQ(boss->m_stones.size(), boss->m_alerts.size());
  std::vector<float> markerX;
  for (auto& a : boss->m_alerts) markerX.push_back(a->transform()->position().x);
  BallTo(20);
  const double start = BeginFight();
  Seconds(2.45);
  EXPECT_TRUE(AlertsHidden());
  Seconds(0.1);
  EXPECT_TRUE(AlertsShown()) << "0.5 s into the wind-up";
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss4::ANIM_MOVE, 1), 0.45, 0.05);
  // At most 5 units, at 3 a second; the markers stay where they were put.
  Until([&] { return boss->m_stones[0]->gameObject()->activeSelf(); }, 3);
  EXPECT_NEAR(rh::Time::time() - start, 3 + 5.0 / 3, 0.05);
  EXPECT_NEAR(boss->transform()->position().x, 5, 1e-3);
  EXPECT_EQ(boss->m_targetX, 5);
  EXPECT_TRUE(AlertsHidden()) << "hidden the moment the stones fall";
  for (size_t i = 0; i < boss->m_stones.size(); ++i) {
    EXPECT_EQ(boss->m_alerts[i]->transform()->position().x, markerX[i]);
    const rh::Vec3 p = boss->m_stones[i]->transform()->position();
    EXPECT_NEAR(p.x, markerX[i], 1e-3) << "at the marker, not at the ball or the boss";
    EXPECT_NEAR(p.y, kCeiling - 0.8f, 0.05);
  }
  // Ten units in a second, slowly at first: a quarter of that by half the time.
  const float y0 = boss->m_stones[0]->transform()->position().y;
  Seconds(0.5);
  EXPECT_NEAR(boss->m_stones[0]->transform()->position().y, y0 - 2.5f, 0.25f);
  // They break on the floor, each with its burst 0.2 above where it broke, and hurt nobody.
  Seconds(0.5);
  for (auto& s : boss->m_stones) EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(CountNamed("effect-stone"), static_cast<int>(boss->m_stones.size()));
  for (auto& ch : level->children())
    if (ch->name().rfind("effect-stone", 0) == 0) EXPECT_NEAR(ch->transform()->position().y, 0.33f + 0.2f, 0.2f);
  EXPECT_EQ(BallLoss(), 0);
}

TEST_F(Boss4Test, TheThreadFollowsTheBodyDownAndUpAndTheStunLeadsToTheClimbThenTheRun) {
  ToTheDrop();
  EXPECT_NEAR(Thread(), 1, 1e-3) << "one unit while the body is up";
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss4::ANIM_FALL, 2), 1, 0.05);
  Seconds(1);
  // Halfway through the descent with the default (out-quad) ease: three quarters of the way.
  EXPECT_NEAR(body->localPosition().y, -4.5f * 0.75f, 0.1f);
  EXPECT_NEAR(Thread(), std::fabs(body->position().y - kCeiling) + 1, 0.02f);
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss4::ANIM_STUN, 2), 1, 0.05);
  EXPECT_NEAR(body->localPosition().y, -4.5f, 1e-3);
  EXPECT_NEAR(Thread(), 5.5f, 0.02f);
  EXPECT_TRUE(boss->m_effectStun->activeSelf());
  // Resized only while the body moves.
  boss->m_line->size.y = 3;
  Seconds(2);
  EXPECT_EQ(Thread(), 3);
  // After the stun: a second still at the bottom, then the climb, then the run's wind-up.
  UntilPlaying(anim, ObjectBoss4::ANIM_IDLE, 4);
  EXPECT_FALSE(boss->m_effectStun->activeSelf());
  Seconds(0.9);
  EXPECT_NEAR(body->localPosition().y, -4.5f, 1e-3);
  EXPECT_TRUE(AlertsHidden()) << "no markers while it climbs";
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss4::ANIM_CLIMB, 1), 0.1, 0.05);
  const double climb = Until([&] { return Playing(anim) != ObjectBoss4::ANIM_CLIMB; }, 3);
  EXPECT_NEAR(climb, 2, 0.05);
  EXPECT_NEAR(body->localPosition().y, 0, 1e-3);
  EXPECT_NEAR(Thread(), 1, 0.02f);
  EXPECT_EQ(Playing(anim), ObjectBoss4::ANIM_IDLE);
  Seconds(0.6);
  EXPECT_TRUE(AlertsShown()) << "the run's wind-up";
}

TEST_F(Boss4Test, AHitLeadsToTheClimbNotToTheRun) {
  ToTheDrop();
  UntilPlaying(anim, ObjectBoss4::ANIM_STUN, 4);
  rh::GameObject* spot = boss->m_effectStun.get();
  const rh::Vec3 top = spot->transform()->position();
  BallTo(top.x, top.y + 1);
  Until([&] { return !spot->activeSelf(); }, 2);
  EXPECT_EQ(timeline.Count("updatePointEvent(-20,null,0)"), 1) << ::testing::PrintToString(timeline.Lines());
  EXPECT_EQ(Playing(anim), ObjectBoss4::ANIM_HIT);
  BallTo(-10);
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss4::ANIM_IDLE, 2), 0.9, 0.05);
  EXPECT_NEAR(UntilPlaying(anim, ObjectBoss4::ANIM_CLIMB, 2), 1, 0.05);
  EXPECT_TRUE(AlertsHidden());
  EXPECT_EQ(BallLoss(), 0) << "it landed on the weak spot, clear of the body";
}

TEST_F(Boss4Test, StoppingPlayFreezesItHalfwayDownItsThread) {
  ToTheDrop();
  UntilPlaying(anim, ObjectBoss4::ANIM_FALL, 2);
  Seconds(0.8);
  GameController::stopPlayerEvent.Raise();
  const float y = body->localPosition().y, x = boss->transform()->position().x;
  ASSERT_LT(y, -0.5f);
  ASSERT_GT(y, -4.4f);
  Seconds(8);
  EXPECT_EQ(body->localPosition().y, y);
  EXPECT_EQ(boss->transform()->position().x, x);
  EXPECT_EQ(Playing(anim), ObjectBoss4::ANIM_IDLE);
}

TEST_F(Boss4Test, AStoneBreaksOnTheBallTheGroundAWallOrABoxAndFallsPastAnythingElse) {
  struct Case {
    const char* tag;
    int health;      // the ball's before the stone
    bool breaks;
    bool burst;      // the stone's burst shows
  };
  const Case cases[] = {{"Player", 100, true, true},  {"Player", 50, true, false}, {"ground", 100, true, true},
                        {"wall", 100, true, true},    {"object-box", 100, true, true}, {"coin", 100, false, false}};
  ObjectBoss4Stone* stone = boss->m_stones[0].get();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.health));
    MainModel::health = c.health;
    rh::GameObject* post = nullptr;
    if (std::string(c.tag) == "Player") {
      BallTo(30);
    } else {
      BallTo(-30);
      post = Floor(0, 1, c.tag);
      post->transform()->SetPosition({30, 4, 0});  // its top at 4.5
    }
    Seconds(1);  // the last burst has played out
    const int effects = CountNamed("effect-stone");
    // 4.2 units down in 0.65 s: onto the ball from 3, past the post's top from 7.
    stone->transform()->SetPosition({30, post ? 7.0f : 3.0f, 0});
    stone->gameObject()->SetActive(true);
    stone->Init();
    Seconds(0.65);
    EXPECT_EQ(stone->m_dead, c.breaks);
    EXPECT_EQ(stone->gameObject()->activeSelf(), !c.breaks);
    EXPECT_EQ(MainModel::health, c.tag == std::string("Player") ? c.health - 50 : c.health);
    EXPECT_EQ(CountNamed("effect-stone"), effects + (c.burst ? 1 : 0));
    if (post) rh::Destroy(post);
    stone->gameObject()->SetActive(false);
    Frames(1);
  }
}

TEST_F(Boss4Test, ADeadBossDisarmsItsStonesAndAStoneTouchedAfterItIsGoneDoesNoHarm) {
  ToTheDrop();
  boss->m_healthPoint = boss->m_hitDamage;
  boss->Hurt();
  ASSERT_TRUE(boss->m_dead);
  for (auto& s : boss->m_stones) {
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_TRUE(s->m_dead);
  }
  ObjectBoss4Stone* stone = boss->m_stones[0].get();
  rh::Ref<rh::GameObject> gone(bossObject);
  Until([&] { return !gone; }, 3);
  ASSERT_FALSE(gone);
  // Shown again and dropped onto the ball, it neither hurts nor reaches for its boss.
  BallTo(30);
  Seconds(0.3);
  stone->transform()->SetPosition({30, 3, 0});
  stone->gameObject()->SetActive(true);
  stone->Init();
  Seconds(1);
  EXPECT_EQ(BallLoss(), 0);
  EXPECT_EQ(CountNamed("effect-stone"), 0);
}

}  // namespace
