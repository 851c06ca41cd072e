// Sequences: timeline layout, intervals and nested delays, callbacks, loops, killing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TweenFixture.h"
#include "platform/scene/Object.h"

namespace {

using rh::Ease;
using rh::LoopType;
using rh::Tweens;

// The fixture has the same name as the type under test, so the tests must write rh::Sequence. A
// bare Sequence would mean this class.
class Sequence : public TweenFixture {
 protected:
  // A linear 0 → 1 tween of `v`.
  static rh::TweenHandle Unit(float& v, float duration) {
    // Both lambdas hold a reference to the float, so it has to outlive the tween.
    return Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, 1.0f, duration).SetEase(Ease::Linear);
  }
  // The value a linear unit tween should have at time t: 0 before it begins, 1 after it ends. With
  // begin 1.5 and length 1, t = 2 gives 0.5.
  static float Expected(float t, float begin, float length) {
    return std::clamp((t - begin) / length, 0.0f, 1.0f);
  }
};

TEST_F(Sequence, AppendJoinInsertIntervalsAndNestedDelaysLayOutTheTimeline) {
  float a = 0, b = 0, c = 0, d = 0;
  int called = 0, completes = 0;
  float calledAt = -1, completedAt = -1, clock = 0;
  rh::Sequence s = Tweens::NewSequence();
  s.Append(Unit(a, 1))                       // 0 .. 1
      .Append(Unit(b, 1).SetDelay(0.5f))     // its delay is an interval: 1.5 .. 2.5
      .Join(Unit(c, 0.5f).SetDelay(0.25f))   // beside b, from 1 + 0.25: 1.25 .. 1.75
      .AppendInterval(0.5f)                  // the sequence now lasts 3
      .Insert(0.5f, Unit(d, 1))              // 0.5 .. 1.5
      .AppendCallback([&] { ++called; calledAt = clock; })  // at 3
      .PrependInterval(1)                    // everything one second later
      .OnComplete([&] { ++completes; completedAt = clock; });
  // The 3 seconds built up by the calls before it, plus the prepended one.
  EXPECT_FLOAT_EQ(s.Duration(), 4);

  // These are the times noted beside the calls above, each moved by the prepended second: b goes
  // from 1.5 to 2.5.
  struct Span {
    const float* value;
    float begin, length;
  } spans[] = {{&a, 1, 1}, {&b, 2.5f, 1}, {&c, 2.25f, 0.5f}, {&d, 1.5f, 1}};
  // Runs half a second past the end, to show that the values hold and that the completion does not
  // fire again.
  while (clock < 4.5f) {
    // The clock moves before the update, so a callback fired during a step records the time at the
    // end of that step.
    clock += kStep;
    Tweens::Update(kStep);
    for (const Span& sp : spans)
      EXPECT_FLOAT_EQ(*sp.value, Expected(clock, sp.begin, sp.length)) << "at " << clock;
  }
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(calledAt, 4);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(completedAt, 4);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequence, ALaterTweenStartsFromWhereTheEarlierOneLeftTheValue) {
  // Move, wait, move on: the second move reads its start when it begins.
  rh::Sequence s = Tweens::NewSequence()
                       .Append(TweenX(10, 1))
                       .AppendInterval(1)
                       .Append(TweenX(20, 1))
                       .SetDelay(0.5f);
  // The delay ends at 0.5, the first move at 1.5 and the wait at 2.5, so the second move is just
  // about to begin.
  Run(2.5f);
  EXPECT_FLOAT_EQ(x, 10);
  Run(0.5f);
  // Half way from 10 to 20. Had the second move read its start when it was created, at x = 0, this
  // would be 10.
  EXPECT_FLOAT_EQ(x, 15);
  Run(1);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequence, RestartLoopsPutEveryTweenBackAndReplayTheCallbacks) {
  float y = 0;
  int calls = 0, innerCompletes = 0, steps = 0, completes = 0;
  rh::Sequence s = Tweens::NewSequence()
                       .InsertCallback(0, [&] { ++calls; })
                       .Append(TweenX(10, 1).OnComplete([&] { ++innerCompletes; }))
                       .Append(Unit(y, 1))
                       .SetLoops(3, LoopType::Restart)
                       .OnStepComplete([&] { ++steps; })
                       .OnComplete([&] { ++completes; });
  // One loop lasts 2 seconds, so this is half way through the second tween of the first loop.
  Run(1.5f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Run(1);  // half-way through the second loop's first tween
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 0);
  // The callback at time 0 has fired at the start of both loops, while the first tween has
  // finished only once so far.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(innerCompletes, 1);
  // Brings the total to 6 seconds, exactly three loops. The last loop leaves the values at their
  // ends and does not put them back.
  Run(3.5f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(innerCompletes, 3);
  // The last loop counts as a step as well, so there are three steps beside the single completion.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequence, EndlessShuttleWithDelaysKeepsItsRhythm) {
  // There and back, each leg waiting first, forever.
  rh::Sequence s = Tweens::NewSequence()
                       .Append(TweenX(10, 1).SetDelay(0.5f))
                       .Append(TweenX(0, 1).SetDelay(0.5f))
                       .SetLoops(-1);
  // One round lasts 3 seconds, so the sample at 4 repeats the one at 1. The last sample is ten
  // rounds plus 1.5 seconds, where a small error in each loop would have added up.
  const struct {
    float at, x;
  } samples[] = {{0.5f, 0}, {1, 5}, {1.5f, 10}, {2, 10}, {2.5f, 5}, {3, 0}, {3.5f, 0}, {4, 5}, {31.5f, 10}};
  float clock = 0;
  for (const auto& sample : samples) {
    Run(sample.at - clock);
    clock = sample.at;
    EXPECT_FLOAT_EQ(x, sample.x) << "at " << clock;
  }
  EXPECT_TRUE(s.IsActive());
}

TEST_F(Sequence, YoyoPlaysTheTimelineBackAndFiresRewindsOfItsTweens) {
  int rewinds = 0, calls = 0;
  rh::Sequence s = Tweens::NewSequence()
                       .Append(TweenX(10, 1).OnRewind([&] { ++rewinds; }))
                       .AppendCallback([&] { ++calls; })
                       .SetLoops(2, LoopType::Yoyo);
  // A quarter of a second into the way back, so x has come down from 10 to 7.5.
  Run(1.25f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  Run(0.75f);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_EQ(rewinds, 1);
  // The callback sits at the turning point and must fire once, not once for each direction.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsActive());
}

// Without SetAutoKill(false) the sequence would be gone on completion, and there would be nothing
// left to play backwards.
TEST_F(Sequence, PlaysBackwardsWhenKept) {
  float y = 0;
  int rewinds = 0;
  rh::Sequence s = Tweens::NewSequence()
                       .Append(TweenX(10, 1))
                       .Append(Unit(y, 1))
                       .SetAutoKill(false)
                       .OnRewind([&] { ++rewinds; });
  Run(2);
  EXPECT_TRUE(s.IsComplete());
  s.PlayBackwards();
  // Playing back from 2 seconds puts the timeline at 1.5, inside the second tween, so the first
  // has not moved yet.
  Run(0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(x, 10);
  Run(1);
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_FLOAT_EQ(x, 5);
  // Only half a second is left to the start. The surplus shows that the rewind callback fires once
  // and that the sequence stays alive.
  Run(1);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(Sequence, CompletingItRunsWhatIsLeftOnTheTimeline) {
  float y = 0;
  int calls = 0, completes = 0, yCompletes = 0;
  rh::Sequence s = Tweens::NewSequence()
                       .Append(TweenX(10, 1))
                       .AppendCallback([&] { ++calls; })
                       .AppendInterval(1)
                       .Append(Unit(y, 1).OnComplete([&] { ++yCompletes; }))
                       .OnComplete([&] { ++completes; });
  Run(0.5f);
  // Called at 0.5 s, with half a move, a callback, an interval and a whole tween to go. All of
  // them take effect inside this call, with no update in between.
  s.Complete();
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(yCompletes, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());

  // Goto backwards puts the tweens it crosses back.
  x = 0;
  y = 0;
  s = Tweens::NewSequence().Append(TweenX(10, 1)).Append(Unit(y, 1)).SetAutoKill(false);
  Run(1.5f);
  // From 1.5 back to 0.5 the timeline crosses the start of the second tween, so y returns to 0,
  // and the first tween is set to its half-way value.
  s.Goto(0.5f);
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(Sequence, KillingItStopsItsTweensAndTheirHandlesGoStale) {
  int kills = 0;
  rh::TweenHandle inner = TweenX(10, 1);
  rh::Sequence s = Tweens::NewSequence().Append(inner).OnKill([&] { ++kills; });
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // the nested tween is the sequence's
  Run(0.5f);
  // A nested tween ignores Kill through its own handle, so this changes nothing. Only killing the
  // sequence ends it, and the handle then turns inactive.
  inner.Kill();  // playback belongs to the sequence
  EXPECT_TRUE(inner.IsActive());
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(kills, 1);
  // A whole second passes without moving x on from the 5 it had when the sequence was killed.
  Run(1);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Sequence, TakesTheTargetOfItsTweensAndDiesWithIt) {
  auto target = std::make_unique<rh::Object>();
  int calls = 0;
  rh::Sequence s = Tweens::NewSequence()
                       .Append(TweenX(10, 1).SetTarget(target.get()))
                       .AppendCallback([&] { ++calls; });
  // The target was set on the nested tween only, and the sequence takes it over. That is why
  // destroying the object also stops the callback, which has no target of its own.
  EXPECT_TRUE(Tweens::IsTweening(target.get()));
  Run(0.5f);
  target.reset();
  Run(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequence, RefusesTweensThatAlreadyPlayedAndChangesOnceStarted) {
  float y = 0, z = 0;
  rh::TweenHandle playing = TweenX(10, 1);
  // Gives the tween a first update. From then on it counts as started, and the Append below leaves
  // it out of the sequence.
  Run(0.25f);
  rh::Sequence s = Tweens::NewSequence().Append(playing).Append(Unit(y, 1));
  // This nesting is accepted because s has not been updated yet. From here on `other` drives it.
  rh::Sequence other = Tweens::NewSequence().Append(s);  // a sequence inside another
  Run(0.25f);
  rh::TweenHandle late = Unit(z, 1);
  s.Append(late);      // s has started (inside `other`): refused
  other.Append(late);  // so has `other`
  Run(0.25f);
  // Only y's one second counts: neither `playing` nor `late` has lengthened either sequence.
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_FLOAT_EQ(other.Duration(), 1);
  // `playing` has run for all three stretches of 0.25 s, y for two of them and `late` for one,
  // which gives 7.5, 0.5 and 0.25.
  EXPECT_FLOAT_EQ(x, 7.5f);   // `playing` went on by itself
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(z, 0.25f);  // `late` stayed a tween of its own
  // `playing`, `other` and `late`. The nested s and y's tween are not counted on their own.
  EXPECT_EQ(Tweens::ActiveCount(), 3);
}

TEST_F(Sequence, EmptyOrInstantSequencesCompleteOnTheirFirstUpdate) {
  int calls = 0, completes = 0;
  // No handle is kept, and the sequence still runs: dropping the returned handle does not end it.
  Tweens::NewSequence()
      .InsertCallback(0, [&] { ++calls; })
      .Append(TweenX(3, 0))
      .OnComplete([&] { ++completes; });
  // One update is enough for the callback at 0, the zero-length tween, which still sets its end
  // value, and the completion.
  Tweens::Update(kStep);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
