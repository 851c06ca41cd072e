/*
 * Plays moves, turns and paths on transforms through the engine's frame loop and checks the values
 * part-way and at the end. Each test creates an object in the fixture's fresh scene, starts a
 * tween on its transform and then calls Seconds, which ticks the engine in frames of 1/60 s; no
 * time passes otherwise. Starting values are set before the frames that start a tween, because
 * they decide where it begins and which way it turns. Waits for an end run a little past the
 * duration, so that rounding in the summed frame times cannot leave a tween just short of it.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace rh;

namespace {

class TransformTweensTest : public FrameLoopTweenTest {};

TEST_F(TransformTweensTest, MovesRunInTheFrameLoopAndDieWithTheirObject) {
  GameObject* g = GameObject::Create("g");
  bool done = false;
  DOMove(g->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Seconds(0.5f);
  // The tolerance is a little over one frame of travel: 10 units in a second is about 0.17 per
  // frame.
  EXPECT_NEAR(g->transform()->position().x, 5, 0.2);
  Seconds(0.6f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(g->transform()->position().x, 10);

  GameObject* h = GameObject::Create("h");
  bool called = false;
  DOLocalMoveY(h->transform(), 5, 1.0f).OnComplete([&] { called = true; });
  Seconds(0.2f);
  // Destroyed a fifth of the way through. The wait that follows would have been long enough to
  // finish the move, so a callback or a tween left alive would show.
  Destroy(h);
  Seconds(1.0f);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWayBeyond360DoesNot) {
  GameObject* g = GameObject::Create("g");
  g->transform()->SetRotation(350);
  DORotate(g->transform(), 10, 0.5f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(g->transform()->rotation(), 370);  // 20 degrees forward, not 340 back
  GameObject* w = GameObject::Create("wheel");
  // -36 * 65 is -2340 degrees, six and a half turns. The short way would never go further than
  // half a turn, so this mode has to keep the full amount.
  DOLocalRotate(w->transform(), -36 * 65, 1.0f, RotateMode::FastBeyond360);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(w->transform()->localRotation(), -2340);
}

struct TurnCase {
  const char* name;
  float start;
  float end;
  RotateMode mode;
  bool relative;
  float atHalf;   // angle half-way (linear ease)
  float atEnd;
};
// Found by GoogleTest through the type's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnTest : public TransformTweensTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsTheWayItsModeSays) {
  const TurnCase& c = GetParam();
  GameObject* g = GameObject::Create("g");
  g->transform()->SetLocalRotation(c.start);
  // With SetRelative(true) the end is an amount to add to the start, otherwise it is the angle to
  // reach.
  DOLocalRotate(g->transform(), c.end, 1.0f, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_NEAR(g->transform()->localRotation(), c.atHalf, 0.01f);
  Seconds(0.6f);
  EXPECT_NEAR(g->transform()->localRotation(), c.atEnd, 1e-3f);
}

// The angles follow from start and end. Fast from 10 to 300 goes back 70 degrees instead of
// forward 290, so it passes -25 and ends on -60. FromEuler360 first reads the start within one
// turn: -60 becomes 300 and passes 150 on its way to 0, and 420 becomes 60 and passes 30. A
// relative turn is not shortened: 30 - 360 = -330.
INSTANTIATE_TEST_SUITE_P(
    Modes, TurnTest,
    ::testing::Values(TurnCase{"FastCrossesZeroForward", 350, 10, RotateMode::Fast, false, 360, 370},
                      TurnCase{"FastGoesBackTheShortWay", 10, 300, RotateMode::Fast, false, -25, -60},
                      TurnCase{"Beyond360TurnsTwice", 0, 720, RotateMode::FastBeyond360, false, 360, 720},
                      TurnCase{"Euler360GoesBackThroughAllOf300", -60, 0, RotateMode::FromEuler360, false, 150, 0},
                      TurnCase{"Euler360ReadsPastOneTurnAsItsRest", 420, 0, RotateMode::FromEuler360, false, 30, 0},
                      TurnCase{"RelativeTurnsByExactlyTheAmount", 30, -360, RotateMode::Fast, true, -150, -330}),
    [](const ::testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

TEST_F(TransformTweensTest, TheShortWayIsChosenWhenTheTurnStartsNotWhenItIsMade) {
  GameObject* g = GameObject::Create("g");
  g->transform()->SetRotation(350);
  // The delay leaves time to change the angle before the turn begins. Had the way been chosen from
  // 350, the end would be 370; from 100 it is 10.
  DORotate(g->transform(), 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Seconds(0.2f);
  g->transform()->SetRotation(100);  // turned by something else while the tween waits
  Seconds(1.0f);
  EXPECT_NEAR(g->transform()->rotation(), 10, 1e-3f) << "90 degrees back, not on round to 370";
}

TEST_F(TransformTweensTest, AnEndlessRelativeRollAddsUpAndIsRightedFromWhereItStops) {
  GameObject* g = GameObject::Create("roller");
  Transform* t = g->transform();
  // Incremental loops each start where the last one ended, so the angle keeps falling by 360 a
  // second: two and a half loops make -900.
  DOLocalRotate(t, -360, 1, RotateMode::FastBeyond360).SetRelative().SetLoops(-1, LoopType::Incremental)
      .SetEase(Ease::Linear);
  Seconds(2.5f);
  EXPECT_NEAR(t->localRotation(), -900, 0.05f);
  Seconds(0.25f);
  EXPECT_NEAR(t->localRotation(), -990, 0.05f);  // never wraps back to the first turn
  // The return value is the number of tweens stopped. The roll has no end of its own and would
  // otherwise go on during the righting below.
  EXPECT_EQ(KillTweens(t), 1);
  Seconds(0.5f);
  EXPECT_NEAR(t->localRotation(), -990, 0.05f);

  // Righting from where the roll stopped: -990 reads 90, so it turns back 90 degrees.
  bool righted = false;
  DOLocalRotate(t, 0, 1, RotateMode::FromEuler360).SetEase(Ease::Linear).OnComplete([&] { righted = true; });
  Seconds(0.5f);
  EXPECT_NEAR(t->localRotation(), 45, 0.05f);
  Seconds(0.6f);
  EXPECT_TRUE(righted);
  EXPECT_NEAR(t->localRotation(), 0, 1e-4f);
}

TEST_F(TransformTweensTest, AYoyoPathKeepsOneSpeedOverUnequalSegmentsBothWays) {
  // A blade placed on its first point, then sent through all of them (1 then 3 units long):
  // one pass of 2 s from first to last, then back, for ever.
  GameObject* g = GameObject::Create("blade");
  g->transform()->SetPosition({0, 0, 0});
  // The path begins at the current position, which is also its first point, so that leg has no
  // length and takes no time. The other 4 units in 2 s make 2 units a second: the corner comes at
  // 0.5 s, and at 2.5 s the blade is 1 unit back from the end, at {1, 2, 0}.
  DOPath(g->transform(), {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  struct Mark {
    float at;
    Vec3 where;
  };
  const Mark marks[] = {{0.5f, {1, 0, 0}}, {1.0f, {1, 1, 0}}, {2.0f, {1, 3, 0}}, {2.5f, {1, 2, 0}},
                        {3.5f, {1, 0, 0}}, {4.0f, {0, 0, 0}}, {4.5f, {1, 0, 0}}, {6.0f, {1, 3, 0}}};
  float now = 0;
  for (const Mark& m : marks) {
    // Marks are times from the start, and only the gap to the last one is played, so they must
    // stay in ascending order.
    Seconds(m.at - now);
    now = m.at;
    const Vec3 p = g->transform()->position();
    EXPECT_NEAR(p.x, m.where.x, 2e-3f) << "at " << m.at << " s";
    EXPECT_NEAR(p.y, m.where.y, 2e-3f) << "at " << m.at << " s";
  }
}

}  // namespace
