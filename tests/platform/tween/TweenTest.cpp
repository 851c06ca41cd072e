// Single tweens: values, relative and from, delays, loops, zero length, playback control.
#include <gtest/gtest.h>

#include <limits>

#include "TweenFixture.h"

namespace {

using rh::Ease;
using rh::LoopType;
using rh::Tweens;

class Tween : public TweenFixture {};

TEST_F(Tween, EveryValueTypeMovesFromItsCurrentValue) {
  int n = 0;
  rh::Vec2 v2{0, 0};
  rh::Vec3 v3{1, 1, 1};
  rh::Color c{0, 0, 0, 0};
  Tweens::To([&] { return n; }, [&](int v) { n = v; }, 10, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](rh::Vec2 v) { v2 = v; }, {4, 8}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](rh::Vec3 v) { v3 = v; }, {5, 9, -3}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](rh::Color v) { c = v; }, {1, 0.5f, 1, 1}, 1).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(n, 3);  // 2.5 rounds to 3, not down to 2
  EXPECT_EQ(v2, rh::Vec2(1, 2));
  EXPECT_EQ(v3, rh::Vec3(2, 3, 0));
  EXPECT_EQ(c, rh::Color(0.25f, 0.125f, 0.25f, 0.25f));
  Run(1);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(v3, rh::Vec3(5, 9, -3));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tween, RelativeAndFromWorkOffTheValueAtTheRightMoment) {
  // Relative: the start is read when the tween first moves, after its delay.
  x = 0;
  TweenX(10, 1).SetRelative().SetDelay(0.5f);
  Run(0.25f);
  x = 100;
  Run(2);
  EXPECT_FLOAT_EQ(x, 110);

  // From: jumps to the given value at once and plays back to where it was.
  x = 5;
  TweenX(1, 1).From();
  EXPECT_FLOAT_EQ(x, 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 3);
  Run(1);
  EXPECT_FLOAT_EQ(x, 5);

  x = 5;
  TweenX(2, 1).From(true);
  EXPECT_FLOAT_EQ(x, 7);
  Run(1);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(Tween, StartDelayHoldsTheValueAndOnStartFiresOnce) {
  int starts = 0;
  TweenX(10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
  Run(0.375f);
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(x, 0);
  Run(0.625f);  // 1 s in all: half a second of play
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(x, 5);
  Run(2);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(x, 10);
}

struct LoopCase {
  LoopType type;
  int loops;
  float time;
  float value;
  int steps;  // loop ends reached
  bool done;
};

TEST_F(Tween, LoopsPlaceTheValueByLoopTypeAndCountTheirSteps) {
  // 0 → 10 in 1 s with in-quad: a yoyo's way back replays the curve backwards in time, so
  // 0.25 s before the end of the return it shows the value 0.25 s after the start (0.625).
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 1.5f, 2.5f, 1, false},
      {LoopType::Restart, 3, 3.0f, 10.0f, 3, true},
      {LoopType::Yoyo, 2, 1.25f, 5.625f, 1, false},
      {LoopType::Yoyo, 2, 1.75f, 0.625f, 1, false},
      {LoopType::Yoyo, 2, 2.0f, 0.0f, 2, true},
      {LoopType::Yoyo, 3, 3.0f, 10.0f, 3, true},
      {LoopType::Incremental, 3, 1.5f, 12.5f, 1, false},
      {LoopType::Incremental, 3, 3.0f, 30.0f, 3, true},
      {LoopType::Yoyo, -1, 7.5f, 2.5f, 7, false},
      {LoopType::Restart, -1, 10.5f, 2.5f, 10, false},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops
                                    << " at " << c.time);
    Tweens::KillAll();
    x = 0;
    int steps = 0, completes = 0;
    rh::TweenHandle h = TweenX(10, 1, Ease::InQuad)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });
    Run(c.time);
    EXPECT_NEAR(x, c.value, 1e-4f);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(completes, c.done ? 1 : 0);
    EXPECT_EQ(h.IsActive(), !c.done);
  }
}

TEST_F(Tween, ZeroLengthCompletesOnItsFirstUpdate) {
  int updates = 0, completes = 0;
  rh::TweenHandle h = TweenX(7, 0).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_TRUE(h.IsActive());
  Tweens::Update(0.016f);
  EXPECT_FLOAT_EQ(x, 7);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());

  // With a delay it waits for it; kept alive it stays complete without firing again.
  x = 0;
  completes = 0;
  h = TweenX(3, 0).SetDelay(0.25f).SetAutoKill(false).OnComplete([&] { ++completes; });
  Run(0.125f);
  EXPECT_EQ(completes, 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(h.IsActive());
  EXPECT_TRUE(h.IsComplete());

  // Negative and non-finite durations are treated as zero.
  x = 0;
  h = TweenX(4, -1);
  Tweens::Update(kStep);
  EXPECT_FLOAT_EQ(x, 4);
  h = TweenX(6, std::numeric_limits<float>::quiet_NaN());
  Tweens::Update(kStep);
  EXPECT_FLOAT_EQ(x, 6);
}

TEST_F(Tween, PlaysBackwardsFromWhereItStandsAndReportsTheRewind) {
  int completes = 0, rewinds = 0, updates = 0;
  rh::TweenHandle h = TweenX(10, 1, Ease::InQuad)
                          .SetAutoKill(false)
                          .OnComplete([&] { ++completes; })
                          .OnRewind([&] { ++rewinds; })
                          .OnUpdate([&] { ++updates; });
  Run(1);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());

  h.PlayBackwards();
  const int updatesBefore = updates;
  Run(0.25f);
  EXPECT_FLOAT_EQ(x, 5.625f);  // the same curve, walked back
  EXPECT_GT(updates, updatesBefore);
  Run(1);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(h.IsPlaying());

  // Turning round half-way.
  h.PlayForward();
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  h.PlayBackwards();
  Run(0.25f);
  EXPECT_FLOAT_EQ(x, 0.625f);
  Run(1);
  EXPECT_EQ(rewinds, 2);
  h.PlayForward();
  Run(1);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(Tween, PauseGotoRestartCompleteAndKill) {
  int kills = 0, completes = 0;
  rh::TweenHandle h = TweenX(10, 1).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  Run(0.25f);
  h.Pause();
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FALSE(h.IsPlaying());
  h.Play();
  Run(0.25f);
  EXPECT_FLOAT_EQ(x, 5);

  h.Goto(0.75f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(x, 7.5f);  // Goto without play leaves it paused
  h.Goto(0.25f, true);
  Run(0.25f);
  EXPECT_FLOAT_EQ(x, 5);

  h.Restart();
  EXPECT_FLOAT_EQ(x, 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 5);

  h.Complete();
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);  // auto-kill after completion
  EXPECT_FALSE(h.IsActive());
  // A dead handle does nothing.
  h.Restart().Goto(0.5f).SetEase(Ease::InBack).Kill();
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(h.Elapsed(), 0);

  // Kill leaves the value where it is; Kill(true) completes first.
  x = 0;
  completes = 0;
  rh::TweenHandle k = TweenX(10, 1).OnComplete([&] { ++completes; });
  Run(0.5f);
  k.Kill();
  Run(1);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(completes, 0);
  k = TweenX(20, 1).OnComplete([&] { ++completes; });
  Run(0.5f);
  k.Kill(true);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(k.IsActive());
}

TEST_F(Tween, RewindGoesBackToTheStartAndPauses) {
  int rewinds = 0;
  rh::TweenHandle h = TweenX(10, 1).SetDelay(0.25f).OnRewind([&] { ++rewinds; });
  Run(0.75f);
  h.Rewind();
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_EQ(rewinds, 1);
  Run(1);
  EXPECT_FLOAT_EQ(x, 0);
  h.Play();
  Run(0.25f);  // the delay is waited out again
  EXPECT_FLOAT_EQ(x, 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(Tween, EndlessLoopsNeverCompleteUntilToldTo) {
  int completes = 0;
  rh::TweenHandle h = TweenX(10, 1).SetLoops(-1).OnComplete([&] { ++completes; });
  Run(20.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(h.CompletedLoops(), 20);
  h.Complete();  // finishes the running loop
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
