// The pickups and markers of a level, from the shipped templates, met by the shipped ball
// standing on a floor: coins and the magnet, stars and treasure keys, the captive ball,
// checkpoints and hints, and the clips they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConstant.h"

#include "objects/ObjectBall.h"
#include "objects/ObjectCoin.h"
#include "objects/ObjectHint.h"
#include "objects/ObjectKeySpecial.h"
#include "objects/ObjectSavePoint.h"
#include "objects/ObjectStar.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextMesh.h"
#include "objects/ObjectTest.h"
#include "play/PlayTest.h"
#include "play/Player.h"
#include "play/Timeline.h"
#include "services/SoundManager.h"

namespace {

// Puts a pickup or marker from its template near the ball, then moves the ball or another body
// onto it, or calls its trigger handler directly, and lets frames or physics steps run. Outcomes
// are read from MainModel's static counters, from the GameController events a Timeline records,
// and from rh::Ref handles, which turn false once their object is destroyed. A raw pointer to a
// pickup must therefore not be used after its collection. Expected counts are running totals from
// the start of a test, so rows of a case table depend on the rows before them.
class CollectiblesTest : public objecttest::ObjectTest {
 protected:
  // Only x and y count, so a difference in z cannot make a coin look farther off than the contact
  // between the flat shapes.
  float DistanceToBall(const rh::GameObject* g) const {
    const rh::Vec3 a = g->transform()->position(), b = ball->transform()->position();
    return std::hypot(a.x - b.x, a.y - b.y);
  }
};

TEST_F(CollectiblesTest, AMagnetDrawsACoinUntilTheBallsOwnSensorTakesIt) {
  GameController::ActiveMagnet();
  rh::GameObject* coin = Add("coin", {3, 0.5f});
  rh::Ref<rh::GameObject> ref(coin);
  std::vector<float> distances;
  // The handle is tested before the raw pointer is read again, because the coin may be destroyed
  // during Frames. The last distance stored is thus from just before the frame that took it. The
  // cap of 120 frames ends the loop if the coin never arrives.
  for (int i = 0; i < 120 && ref; ++i) {
    distances.push_back(DistanceToBall(coin));
    Frames(1);
  }
  ASSERT_FALSE(ref) << "collected";
  EXPECT_EQ(MainModel::levelCoin, 1);
  // A tenth of the way every frame once the magnet has it...
  int pulled = 0;
  // Frames in which the coin came no closer are skipped, so the ratio is checked only while it is
  // being pulled: from 2 away it should be at 1.8 a frame later.
  for (size_t i = 1; i < distances.size(); ++i)
    if (distances[i] < distances[i - 1] - 1e-4f) {
      EXPECT_NEAR(distances[i], 0.9f * distances[i - 1], 0.01f) << "frame " << i;
      ++pulled;
    }
  // Without this count the loop above would also pass if the coin had never been pulled.
  EXPECT_GT(pulled, 5);
  // ...and taken where the coin's sensor meets the ball's circle, not at its centre.
  EXPECT_LE(distances.back(), 0.5f + 0.3f + 0.01f);
  // The upper bound is the two radii plus 0.01 of slack, 0.81 in all; this lower one shows the
  // coin was gone before its centre got near the ball's.
  EXPECT_GT(distances.back(), 0.3f);
}

TEST_F(CollectiblesTest, AHiddenCoinNeitherMovesNorCollectsAndComesBackInPlace) {
  GameController::ActiveMagnet();
  rh::GameObject* coin = Add("coin", {3, 0.5f});
  rh::Ref<rh::GameObject> ref(coin);
  Frames(3);  // the magnet has it
  GameController::ActiveCoin(false);
  const rh::Vec3 at = coin->transform()->position();
  // If the coin had not yet moved, finding it at the same place later would not show that hiding
  // stopped the pull.
  ASSERT_LT(at.x, 3) << "it was on its way";
  EXPECT_FALSE(coin->activeSelf());
  BallTo(at.x, at.y);  // right through it
  Seconds(0.5);
  EXPECT_TRUE(ref);
  EXPECT_EQ(MainModel::levelCoin, 0);
  EXPECT_EQ(coin->transform()->position().x, at.x);
  // The ball has to be away before the coin returns, or the coin could be taken at once and its
  // place could not be checked.
  BallTo(-20);
  Seconds(0.2);

  GameController::ActiveCoin(true);
  EXPECT_TRUE(coin->activeSelf());
  // Read before another frame runs, since the magnet is still on and could start pulling again.
  EXPECT_EQ(coin->transform()->position().x, at.x) << "back where it was";
  BallTo(at.x, at.y);
  Seconds(0.2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(MainModel::levelCoin, 1);
}

TEST_F(CollectiblesTest, ACollectedCoinLeavesARisingPlusFiveAndASparkle) {
  rh::GameObject* coin = Add("coin", {0, 3});
  // Copied now, because the coin is not to be used once it has been collected.
  const rh::Vec3 at = coin->transform()->position();
  // Calling the handler directly lets the label and sparkle be checked before any time passes, so
  // both should still be exactly where the coin was.
  coin->GetComponent<ObjectCoin>()->OnTriggerEnter2D(BallCollider());
  EXPECT_EQ(MainModel::levelCoin, 1);
  rh::GameObject* label = level->transform()->Find("label")->gameObject();
  rh::GameObject* sparkle = level->transform()->Find("fx")->gameObject();
  ASSERT_NE(label, nullptr);
  ASSERT_NE(sparkle, nullptr);
  rh::Ref<rh::GameObject> labelRef(label), sparkleRef(sparkle);
  auto* text = label->GetComponent<rh::TextMesh>();
  EXPECT_EQ(text->text, "+5");
  EXPECT_TRUE(label->activeSelf());
  EXPECT_TRUE(sparkle->activeSelf());
  EXPECT_NEAR(sparkle->transform()->position().x, at.x, 1e-4);
  EXPECT_NEAR(sparkle->transform()->position().y, at.y, 1e-4);
  Seconds(0.5);
  EXPECT_NEAR(label->transform()->position().y, at.y + 1.5f, 1e-3);
  EXPECT_NEAR(text->color.a, 1, 1e-3);
  EXPECT_FALSE(sparkleRef) << "the sparkle goes with its animation";
  Seconds(0.25);
  // Now 0.75 s after pickup: the label was opaque at 0.5 s and must be gone by 1.05 s, so it is
  // caught partway through its fade. The wide range leaves room for frame timing.
  EXPECT_GT(text->color.a, 0.1f);
  EXPECT_LT(text->color.a, 0.9f);
  Seconds(0.3);
  EXPECT_FALSE(labelRef);
}

TEST_F(CollectiblesTest, TwoReportsOfTheBallInOneStepCountOnce) {
  playtest::Timeline timeline;
  timeline.Watch(GameController::updatePointEvent);
  timeline.Watch(GameController::updateTreasureKeyEvent);
  MainModel::remainPoint = 3;
  struct Case {
    const char* templ;
    int coins, points, keys;
  } cases[] = {{"coin", 1, 3, 0}, {"star", 1, 2, 0}, {"key-treasure", 1, 2, 1}};
  // The totals carry over from row to row. The star takes remainPoint from 3 to 2, and the key
  // leaves it at 2 while raising the key count to 1; the coin count stays at 1 after the first
  // row.
  for (const Case& c : cases) {
    rh::GameObject* pickup = Add(c.templ, {20, 3});
    rh::Component* sensor = nullptr;
    // Picks the pickup's own script by the "Object" prefix of its type name, so one loop serves
    // three different component types.
    for (auto& comp : pickup->components())
      if (std::string(comp->typeName()).rfind("Object", 0) == 0) sensor = comp.get();
    ASSERT_NE(sensor, nullptr);
    sensor->OnTriggerEnter2D(BallCollider());
    // The second report comes with no frame in between, so the pickup has to remember by itself
    // that it was taken; waiting for its removal would be too late.
    sensor->OnTriggerEnter2D(BallCollider());
    EXPECT_EQ(MainModel::levelCoin, c.coins) << c.templ;
    EXPECT_EQ(MainModel::remainPoint, c.points) << c.templ;
    EXPECT_EQ(MainModel::levelTreasureKeys, c.keys) << c.templ;
    Frames(1);
  }
  // One event for the star and one for the key: the repeats add none, and the coin raises neither
  // of the watched events.
  EXPECT_EQ(timeline.Lines(), (std::vector<std::string>{"updatePointEvent(2,[20,3,0],1)",
                                                         "updateTreasureKeyEvent(1,[20,3,0],1)"}));
}

TEST_F(CollectiblesTest, OnlyTheBallPicksUpStarsAndKeys) {
  rh::GameObject* star = Add("star", {5, 0.5f});
  rh::GameObject* key = Add("key-treasure", {6, 0.5f});
  rh::Ref<rh::GameObject> starRef(star), keyRef(key);
  // A loose crate rolling through, and a tagged body without the ball's component.
  rh::GameObject* crate = Add("box", {5.5f, 1});
  rh::GameObject* impostor = rh::GameObject::Create("impostor", level->transform());
  impostor->SetTag("Player");
  impostor->transform()->SetPosition({5.5f, 0.5f, 0});
  // Without gravity it stays at x = 5.5, where its circle of radius 1 spans 4.5 to 6.5 and covers
  // the centres of both pickups. It has the Player tag, so the tag alone must not be enough.
  impostor->AddComponent<rh::Rigidbody2D>()->SetGravityScale(0);
  impostor->AddComponent<rh::CircleCollider2D>()->SetRadius(1);
  Seconds(0.5);
  EXPECT_TRUE(starRef);
  EXPECT_TRUE(keyRef);
  // Both are removed first, so that what disappears next can only be put down to the ball, which
  // lands midway between the two pickups.
  rh::Destroy(crate);
  rh::Destroy(impostor);
  BallTo(5.5f);
  Seconds(0.3);
  EXPECT_FALSE(starRef);
  EXPECT_FALSE(keyRef);
}

TEST_F(CollectiblesTest, TheCaptiveBallIsFreedByAnythingThatReachesItAndGoesLater) {
  playtest::Timeline timeline;
  timeline.Watch(GameController::updatePointEvent);
  MainModel::remainPoint = 1;
  rh::GameObject* captive = Add("rescue-ball", {10, 0});
  rh::Ref<rh::GameObject> ref(captive);
  auto* rescue = captive->GetComponent<ObjectBall>();
  // Half a second alone on the floor must not free it; otherwise the rescue below could not be
  // credited to the stone.
  Seconds(0.5);
  ASSERT_FALSE(rescue->m_dead);

  rh::GameObject* crate = rh::GameObject::Create("stone", level->transform());  // no tag, default layer
  crate->transform()->SetPosition({10, 3, 0});
  crate->AddComponent<rh::Rigidbody2D>();
  crate->AddComponent<rh::CircleCollider2D>()->SetRadius(0.3f);
  Until([&] { return rescue->m_dead; }, 2);
  const double freed = rh::Time::time();
  ASSERT_TRUE(rescue->m_dead);
  EXPECT_EQ(timeline.Lines(), std::vector<std::string>{"updatePointEvent(0,null,0)"});
  EXPECT_FALSE(rescue->m_body->gameObject()->activeSelf());
  EXPECT_FALSE(rescue->m_top->enabled());
  EXPECT_FALSE(rescue->m_effector->enabled());
  EXPECT_EQ(rescue->m_animation->animationState()->GetCurrent(0)->animationName(), "hit");

  BallTo(10, 1);  // the ball arrives too: no second point
  // Waits until 3.5 s after the rescue however long the steps above took; the 0.06 s that follow
  // then reach 3.56 s, just past the removal.
  Seconds(3.5 - (rh::Time::time() - freed));
  EXPECT_TRUE(ref);
  EXPECT_EQ(timeline.entries.size(), 1u);
  Seconds(0.06);
  EXPECT_FALSE(ref) << "removed 3.533 s after the rescue";
}

TEST_F(CollectiblesTest, ACheckpointCountsOnceAndTheLatestFirstVisitWins) {
  rh::GameObject* a = Add("checkpoint", {5, 0});
  rh::GameObject* b = Add("checkpoint", {10, 0});
  auto* first = a->GetComponent<ObjectSavePoint>();
  Frames(1);
  EXPECT_TRUE(first->m_off->activeSelf());
  EXPECT_FALSE(first->m_on->activeSelf());
  struct Visit {
    float x;
    rh::Vec2 saved;
  } visits[] = {{5, {5, 0}}, {10, {10, 0}}, {5, {10, 0}}};
  // The third row returns to the first checkpoint and still expects x = 10, as a repeated visit
  // must not move the save point back. Leaving for x = -10 in between makes each row a fresh
  // arrival.
  for (const Visit& v : visits) {
    BallTo(v.x);
    Seconds(0.2);
    ASSERT_TRUE(MainModel::savePoint) << v.x;
    EXPECT_EQ(MainModel::savePoint->x, v.saved.x) << v.x;
    EXPECT_EQ(MainModel::savePoint->y, v.saved.y) << v.x;
    BallTo(-10);
    Seconds(0.2);
  }
  EXPECT_FALSE(first->m_off->activeSelf());
  EXPECT_TRUE(first->m_on->activeSelf());
  EXPECT_TRUE(b->GetComponent<ObjectSavePoint>()->m_saved);
}

TEST_F(CollectiblesTest, AHintShowsWhileTheBallStaysOnceItsDelayHasPassed) {
  struct Case {
    float delay;
    int hiddenSteps;  // steps after creation during which it stays hidden
  } cases[] = {{0, 1}, {1, 48}};
  // With no delay, m_active is set after one step but the hint object shows only on the next. With
  // a delay of 1, both are still off after 48 steps and on by step 53.
  for (const Case& c : cases) {
    BallTo(0);
    Steps(5);
    rh::Json tree = {{"template", "hint"}, {"fields", {{"ObjectHint", {{"m_time", c.delay}}}}}};
    rh::GameObject* hint = AddTree(tree, {0, 0.5f});  // the ball is already inside
    auto* h = hint->GetComponent<ObjectHint>();
    EXPECT_FALSE(h->m_anim->activeSelf());
    Steps(c.hiddenSteps);
    EXPECT_EQ(h->m_active, c.delay == 0) << c.delay;
    EXPECT_FALSE(h->m_anim->activeSelf()) << c.delay;
    Steps(c.delay == 0 ? 1 : 5);
    EXPECT_TRUE(h->m_active) << c.delay;
    EXPECT_TRUE(h->m_anim->activeSelf()) << c.delay;
    BallTo(-10);
    Steps(2);
    EXPECT_FALSE(h->m_anim->activeSelf()) << c.delay << ": hidden when the ball leaves";
    rh::Destroy(hint);
  }
}

using CollectiblesSoundTest = objecttest::ObjectSoundTest;

TEST_F(CollectiblesSoundTest, EachPickupPlaysItsOwnClip) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* templ;
    rh::Vec2 at;
    Lines created, reached;  // heard when it appears, and when the ball reaches it
  } cases[] = {
      {"coin", {20, 0.5f}, {}, {"collect-coin"}},
      {"star", {30, 0.5f}, {}, {"collect-item"}},
      {"key-treasure", {40, 0.5f}, {}, {"collect-item"}},
      {"checkpoint", {50, 0}, {}, {"object-check-point within 5 at 50,0"}},
      {"rescue-ball", {60, 0}, {"ball-help within 10 at 60,0"}, {"object-save-ball within 5 at 60,0"}},
  };
  // Drops whatever was played during setup, so the first row hears only its own pickup.
  Heard();
  for (const Case& c : cases) {
    // Placed as a level places it, so it is already in its place when it wakes.
    rh::Instantiate(rh::Json{{"template", c.templ}, {"position", {c.at.x, c.at.y}}}, level->transform());
    Frames(1);
    EXPECT_EQ(Heard(), c.created) << c.templ;
    BallTo(c.at.x, 1);
    Seconds(0.2);
    EXPECT_EQ(Heard(), c.reached) << c.templ;
    // Steps off to halfway before the next pickup, which is placed 10 further on, so the ball is
    // not touching it when its creation sounds are checked.
    BallTo(c.at.x + 5);
    Seconds(0.1);
  }
}

}  // namespace
