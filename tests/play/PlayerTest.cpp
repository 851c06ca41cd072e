// The ball's life in a level: hurt and death, reappearing, the boss-level boosts, landing
// dust and leaving through the goal. The shipped ball sits inside a level object that is
// itself offset, so local and world positions differ.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "play/EffectDead.h"
#include "play/EffectJump.h"
#include "play/PlayTest.h"
#include "play/Player.h"
#include "play/Timeline.h"

namespace {

// Starts each test with a ball that has had half a second to settle on a floor, then hurts, kills,
// boosts or finishes it, mostly through GameController. Results are read from the player's own
// fields, the effects found under the level and the times of the recorded events. The player and
// controller pointers belong to the current ball and must be fetched again when it is replaced.
// Most delays are checked at moments on both sides of the expected one.
class PlayerTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    OpenLevel([this](rh::Scene&) {
      level = rh::GameObject::Create("level");
      // The ball's world place (12, 5.5) is (2, 0.5) inside this parent, so code that mixes up the
      // two spaces puts things visibly wrong. The floor's top at 5 carries the ball at 5.5.
      level->transform()->SetPosition({10, 5, 0});
      floor = Floor(5);
      ball = Place("player", {12, 5.5f}, level->transform());
    });
    player = ball->GetComponent<Player>();
    controller = ball->GetComponent<CharacterController2D>();
    // The ball settles before the timeline starts listening, so events from the opening are not
    // recorded.
    Seconds(0.5);
    timeline.Watch(GameController::stopPlayerEvent);
    timeline.Watch(GameController::resumePlayerEvent);
    timeline.Watch(GameController::readyPlayEvent);
    timeline.Watch(GameController::reviveEvent);
  }

  // Replaces the ball by a fresh one at the same place.
  void NewBall() {
    // A boost sequence uses up the ball's effect objects, so a test that runs several sequences
    // needs a new ball for each. The frame at the end lets the new ball start.
    rh::Destroy(ball);
    ball = Place("player", {12, 5.5f}, level->transform());
    player = ball->GetComponent<Player>();
    controller = ball->GetComponent<CharacterController2D>();
    Frames(1);
  }
  std::string Animation() const {
    // Reads track 0 as a name plus "loop" or "once", and gives an empty string when nothing plays.
    auto entry = player->m_animation->animationState()->GetCurrent(0);
    return entry ? entry->animationName() + (entry->loop() ? " loop" : " once") : "";
  }
  // A dead ball is hidden by switching off its animation while its object stays in the scene, so
  // this looks at the component and not at the object.
  bool Shown() const { return player->m_animation->enabled(); }
  // The effects of a kind now under the level.
  template <class T>
  std::vector<T*> Under() const {
    // Looks only at direct children of the level. An effect attached to the ball would be missed,
    // so a match also proves where the effect was parented.
    std::vector<T*> out;
    for (size_t i = 0; i < level->transform()->childCount(); ++i)
      if (T* t = level->transform()->GetChild(i)->gameObject()->GetComponent<T>()) out.push_back(t);
    return out;
  }

  rh::GameObject* level = nullptr;
  rh::GameObject* floor = nullptr;
  rh::GameObject* ball = nullptr;
  Player* player = nullptr;
  CharacterController2D* controller = nullptr;
  playtest::Timeline timeline;
};

TEST_F(PlayerTest, ASecondHitRestartsTheReturnToIdle) {
  EXPECT_EQ(Animation(), "1_idle_ingame loop");
  GameController::UpdateHealth(-10);
  EXPECT_EQ(Animation(), "2_hurt once");
  EXPECT_EQ(player->m_state, Player::PlayerState::Hurt);
  // Hits fall at 0 s and 1 s. At 2.5 s the ball is still hurt and at 3.1 s it is idle, so the
  // return is counted from the second hit and takes between 1.5 and 2.1 s.
  Seconds(1);
  GameController::UpdateHealth(-10);
  Seconds(1.5);  // the first hit's return would have come by now
  EXPECT_EQ(Animation(), "2_hurt once");
  Seconds(0.6);
  EXPECT_EQ(Animation(), "1_idle_ingame loop");
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(controller->m_stop);
}

TEST_F(PlayerTest, AKillingHitHidesTheBallAndRestartsOneSecondAfterTheDeathEffect) {
  GameController::ActiveMagnet();
  ASSERT_TRUE(player->m_magnet->activeSelf());
  // Taken before the hit, to be compared with the effect's local position under the same parent.
  const rh::Vec3 local = ball->transform()->localPosition();
  GameController::UpdateHealth(-100);

  EXPECT_FALSE(player->m_magnet->activeSelf());
  EXPECT_FALSE(Shown());
  // The controller stops with the hit itself, while the first stopPlayerEvent comes only when the
  // effect ends.
  EXPECT_TRUE(controller->m_stop);
  std::vector<EffectDead*> effects = Under<EffectDead>();
  ASSERT_EQ(effects.size(), 1u) << "the death effect lives beside the ball";
  EXPECT_EQ(effects[0]->transform()->localPosition().x, local.x);
  EXPECT_EQ(effects[0]->transform()->localPosition().y, local.y);
  // The reference turns false once the effect is destroyed, which a raw pointer could not show.
  rh::Ref<EffectDead> effect(effects[0]);

  const double died = rh::Time::time();
  const double effectGone = died + Until([&] { return !effect; }, 5);
  EXPECT_NEAR(effectGone - died, 0.8, 0.05) << "the effect's own animation";
  EXPECT_NEAR(timeline.At("stopPlayerEvent"), effectGone, 0.02);
  // Together with the 0.8 s of the effect this passes the restart, which follows one second after
  // the effect is gone.
  Seconds(1.1);
  // No heart left: the level run offers the revive.
  EXPECT_NEAR(timeline.At("reviveEvent(10)") - timeline.At("stopPlayerEvent"), 1.0, 0.02);
  EXPECT_EQ(timeline.Count("stopPlayerEvent"), 2) << "the restart stops the ball too";
  // No hurt timer ran for the killing hit.
  EXPECT_EQ(Animation(), "2_hurt once");
  EXPECT_FALSE(Shown());
}

TEST_F(PlayerTest, AReappearanceStandsTheBallUpAndResumesOneSecondLater) {
  struct Case {
    bool atSavePoint;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    // Moves and tilts the ball first, so that standing up and returning to the save point are both
    // visible changes.
    ball->transform()->SetPosition({14, 6, 0});
    ball->transform()->SetRotation(135);
    GameController::UpdateHealth(-200);
    // The effect takes about 0.8 s and the restart another 1 s, so both are over and their events
    // can be cleared.
    Seconds(2);  // the effect, then the restart
    ASSERT_FALSE(Shown());
    const rh::Vec3 diedAt = ball->transform()->position();
    timeline.entries.clear();
    const double back = rh::Time::time();
    if (c.atSavePoint) {
      MainModel::savePoint = rh::Vec2{20, 5.5f};
      GameController::Rivive();
    } else {
      // With no save point given, the ball has to stand up where it died.
      GameController::loadSavePointEvent.Raise(std::nullopt);
    }
    const rh::Vec3 at = ball->transform()->position();
    EXPECT_EQ(at.x, c.atSavePoint ? 20 : diedAt.x);
    EXPECT_EQ(at.y, c.atSavePoint ? 5.5f : diedAt.y);
    EXPECT_EQ(at.z, 0);
    EXPECT_EQ(ball->transform()->rotation(), 0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Animation(), "1_idle_ingame loop");
    EXPECT_FALSE(player->m_magnet->activeSelf());
    EXPECT_TRUE(controller->m_stop);
    // The ball is visible at once but held still; control returns with resumePlayerEvent after 1
    // s, just inside this wait.
    Seconds(1.05);
    EXPECT_NEAR(timeline.At("resumePlayerEvent") - back, 1.0, 0.02);
    EXPECT_FALSE(controller->m_stop);
    // The next round's killing hit starts from full health, whichever way the ball came back.
    MainModel::health = 100;
  }
}

// Each chosen boost shows for 2.5 s, damage before health, so play starts after 0, 2.5 or 5 s
// depending on the choice.
TEST_F(PlayerTest, ChosenBoostsShowOneAfterTheOtherThenPlayStarts) {
  struct Case {
    bool damage, health;
    double ready;
  } cases[] = {{false, false, 0}, {true, false, 2.5}, {false, true, 2.5}, {true, true, 5.0}};
  for (const Case& c : cases) {
    NewBall();  // with both effects
    // These references notice when the effects are destroyed, and stay valid to ask after the
    // effects have left the ball.
    rh::Ref<rh::GameObject> damage = player->m_effectBoostDamage, health = player->m_effectBoostHealth;
    const rh::Vec3 damageAt = damage->transform()->position();
    timeline.entries.clear();
    if (c.damage) GameController::UseBoostItem(BoostDamageItem{100, 2, true});
    if (c.health) GameController::UseBoostItem(BoostHealthItem{80, 3, true});
    GameController::UseBoostItem(BoostItem{});  // ignored
    const double start = rh::Time::time();
    GameController::BoostItem();
    Frames(1);
    EXPECT_EQ(damage && damage->activeSelf(), c.damage);
    EXPECT_EQ(health && health->activeSelf(), c.health && !c.damage) << "one at a time";
    if (c.damage) {
      EXPECT_EQ(damage->transform()->parent(), level->transform()) << "left behind by the ball";
      // The effect changes parent but must keep its world place, or it would jump when it is
      // released.
      EXPECT_NEAR(damage->transform()->position().x, damageAt.x, 1e-4);
      EXPECT_NEAR(damage->transform()->position().y, damageAt.y, 1e-4);
    }
    if (c.damage && c.health) {
      // One frame has already run, so this ends just past the 2.5 s at which health takes over
      // from damage.
      Seconds(2.5);
      EXPECT_TRUE(health && health->activeSelf());
    }
    // Fills up to 5.1 s from the start however much a case has used, which is past the longest
    // sequence of 5 s.
    Seconds(5.1 - (rh::Time::time() - start));
    ASSERT_EQ(timeline.Count("readyPlayEvent"), 1) << c.damage << c.health;
    EXPECT_NEAR(timeline.At("readyPlayEvent") - start, c.ready, 0.02) << c.damage << c.health;
    if (c.damage || c.health) {
      // An effect that was not chosen goes as well, as long as one of the two was.
      EXPECT_FALSE(damage) << "both effects go";
      EXPECT_FALSE(health);
    }
    // Neither choice may carry over into another sequence.
    EXPECT_FALSE(player->m_boostDamage);
    EXPECT_FALSE(player->m_boostHealth);
  }
}

// Dust appears 0.15 below the chosen place. The expected results fit a search that starts from the
// ball's own place and moves to a contact only when its |y| is larger: from -3.5 a contact at -4
// wins and gives -4.15, but from 5.5 a contact at 5 loses and gives 5.35. A contact is vertical
// when its offset from the ball is at least as high as it is wide, so (0.25, -0.25) counts and
// (0.5, -0.05) does not.
TEST_F(PlayerTest, LandingDustGoesToTheVerticalContactWithTheLargestHeightMagnitude) {
  rh::GameObject* wall = rh::GameObject::Create("wall");
  wall->SetTag("wall");
  auto* wallCollider = wall->AddComponent<rh::BoxCollider2D>();
  auto* ground = floor->GetComponent<rh::BoxCollider2D>();
  GameController::StopPlayer();  // out of the simulation: only the reports below count
  struct Case {
    const char* what;
    rh::Vec2 ball;
    std::vector<rh::Vec2> contacts;
    bool ground;
    bool dust;
    rh::Vec2 at;
  } cases[] = {
      {"below zero: the contact wins", {0, -3.5f}, {{0.1f, -4}}, true, true, {0.1f, -4.15f}},
      {"the largest |y| of two", {0, -3.5f}, {{-0.1f, -3.9f}, {0.2f, -4}}, true, true, {0.2f, -4.15f}},
      {"above zero: the ball's own place", {1, 5.5f}, {{1, 5}}, true, true, {1, 5.35f}},
      {"a diagonal contact is vertical", {0, -3.5f}, {{0.25f, -3.75f}}, true, true, {0.25f, -3.9f}},
      {"a sideways contact is skipped", {0, -3.5f}, {{0.5f, -3.55f}, {0.05f, -4}}, true, true, {0.05f, -4.15f}},
      {"sideways only", {0, -3.5f}, {{-0.5f, -3.4f}}, true, false, {}},
      {"not ground", {0, -3.5f}, {{0, -4}}, false, false, {}},
  };
  for (const Case& c : cases) {
    // Clears the previous case's dust and gives its removal a frame, so the count below belongs to
    // this case alone.
    for (EffectJump* old : Under<EffectJump>()) rh::Destroy(old->gameObject());
    Frames(1);
    ball->transform()->SetPosition({c.ball.x, c.ball.y, 0});
    std::vector<rh::ContactPoint2D> points;
    // Every contact carries the same (0, 1), sideways ones included, so only the position relative
    // to the ball can tell them apart.
    for (rh::Vec2 p : c.contacts) points.push_back({p, {0, 1}, 0});
    rh::Collision2D hit;
    hit.collider = c.ground ? static_cast<rh::Collider2D*>(ground) : wallCollider;
    // The hit only refers to the points, so the vector has to live until the call below has
    // returned.
    hit.contacts = std::span<const rh::ContactPoint2D>(points);
    player->OnCollisionEnter2D(hit);
    std::vector<EffectJump*> dust = Under<EffectJump>();
    ASSERT_EQ(dust.size(), c.dust ? 1u : 0u) << c.what;
    if (!c.dust) continue;
    EXPECT_NEAR(dust[0]->transform()->position().x, c.at.x, 1e-4) << c.what;
    EXPECT_NEAR(dust[0]->transform()->position().y, c.at.y, 1e-4) << c.what;
  }
}

TEST_F(PlayerTest, DroppingOntoLowGroundRaisesDustThatClearsItself) {
  rh::Destroy(floor);
  Frames(1);
  // The new floor lies below zero, where the contact's height magnitude beats the ball's. Real
  // physics then has to give the same -4.15 as the hand-made reports.
  Floor(-4);
  ball->transform()->SetPosition({3, -1, 0});
  Until([&] { return !Under<EffectJump>().empty(); }, 2);
  std::vector<EffectJump*> dust = Under<EffectJump>();
  ASSERT_EQ(dust.size(), 1u);
  EXPECT_NEAR(dust[0]->transform()->position().y, -4.15f, 0.02f);
  EXPECT_NEAR(dust[0]->transform()->position().x, ball->transform()->position().x, 0.05f);
  rh::Ref<EffectJump> ref(dust[0]);
  Seconds(0.5);
  EXPECT_FALSE(ref) << "gone when its animation ends";
}

TEST_F(PlayerTest, TheGoalPullsTheBallInThenShrinksItAndCompletesTheLevel) {
  ball->transform()->SetRotation(200);
  // The goal's depth of 3 must not reach the ball, which stays at z = 0.
  GameController::Finish({20, 6, 3});
  EXPECT_EQ(Animation(), "3_laugh loop");
  EXPECT_TRUE(controller->m_stop);
  Seconds(0.5);
  EXPECT_NEAR(ball->transform()->position().x, 20, 1e-3);
  EXPECT_NEAR(ball->transform()->position().y, 6, 1e-3);
  EXPECT_EQ(ball->transform()->position().z, 0);
  // A full turn counts as upright too: 360 + 360 leaves 0.
  EXPECT_NEAR(std::fmod(ball->transform()->rotation() + 360, 360), 0, 1e-3);
  EXPECT_NEAR(ball->transform()->localScale().x, 1, 1e-3) << "shrinking starts after the turn";
  // At 0.95 s the level must not be complete yet; at 1.05 s the ball has shrunk to nothing and the
  // result is there.
  Seconds(0.45);
  EXPECT_FALSE(MainModel::levelResult && MainModel::levelResult->isComplete);
  Seconds(0.1);
  EXPECT_NEAR(ball->transform()->localScale().x, 0, 1e-4);
  ASSERT_TRUE(MainModel::levelResult);
  EXPECT_TRUE(MainModel::levelResult->isComplete);
}

}  // namespace
