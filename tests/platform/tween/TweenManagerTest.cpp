// The manager: targets, update order, tweens created and killed from callbacks, handles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TweenFixture.h"
#include "platform/scene/Object.h"

namespace {

using rh::Ease;
using rh::Tweens;

class TweenManager : public TweenFixture {};

TEST_F(TweenManager, ATweenWhoseTargetDiesIsKilledWithoutAnotherWord) {
  auto target = std::make_unique<rh::Object>();
  int sets = 0, updates = 0, completes = 0, kills = 0;
  // No ease is set here, so the checks compare against values recorded before the target dies
  // instead of computed ones.
  rh::TweenHandle h = Tweens::To([this] { return x; }, [&](float v) { x = v; ++sets; }, 10.0f, 1)
                          .SetTarget(target.get())
                          .OnUpdate([&] { ++updates; })
                          .OnComplete([&] { ++completes; })
                          .OnKill([&] { ++kills; });
  Run(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(target.get()));
  const int setsBefore = sets, updatesBefore = updates;
  const float xBefore = x;

  // The tween still has half its second to go, so any later set or callback would show up in the
  // counters. OnKill must stay silent too, unlike after a Complete or Kill through the handle.
  target.reset();
  Run(1);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 0);
  EXPECT_FLOAT_EQ(x, xBefore);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenManager, ATargetDestroyedByItsOwnTweensCallbackStopsTheRestOfTheStep) {
  auto target = std::make_unique<rh::Object>();
  int completes = 0, steps = 0;
  // The duration equals one step, so a single update both moves the tween and ends it. OnUpdate
  // runs first and destroys the target, which must suppress the step and completion callbacks
  // still due in that update.
  TweenX(10, kStep)
      .SetTarget(target.get())
      .OnUpdate([&] { target.reset(); })
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  Tweens::Update(kStep);  // reaches the end in this very step
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenManager, KillTweensOfTouchesOnlyThatTargetAndCanComplete) {
  rh::Object a, b;
  float y = 0;
  int completesA = 0, completesB = 0;
  TweenX(10, 1).SetTarget(&a).OnComplete([&] { ++completesA; });
  Tweens::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1)
      .SetTarget(&b).SetEase(Ease::Linear).OnComplete([&] { ++completesB; });
  // Sharing target a with the x tween makes the sequence count as well, hence the 2 returned by
  // KillTweensOf below.
  rh::Sequence s = Tweens::NewSequence().AppendInterval(1).SetTarget(&a);
  Run(0.5f);

  EXPECT_EQ(Tweens::KillTweensOf(&a), 2);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(Tweens::IsTweening(&b));
  const float xKilled = x;
  Run(0.25f);
  EXPECT_FLOAT_EQ(x, xKilled);
  // The tween of b ran on through both stretches: 0.75 s of 0 to 10 in 1 s is 7.5.
  EXPECT_FLOAT_EQ(y, 7.5f);

  // With true the tween is completed before it goes, so y jumps from 7.5 to its end and OnComplete
  // fires. A second call finds nothing left and returns 0, as does a null target.
  EXPECT_EQ(Tweens::KillTweensOf(&b, true), 1);
  EXPECT_FLOAT_EQ(y, 10);
  EXPECT_EQ(completesB, 1);
  EXPECT_EQ(completesA, 0);
  EXPECT_EQ(Tweens::KillTweensOf(&b), 0);
  EXPECT_EQ(Tweens::KillTweensOf(nullptr), 0);
}

TEST_F(TweenManager, UpdatesRunInCreationOrder) {
  // Both write x (reading their starts elsewhere); the later one wins every frame.
  auto zero = [] { return 0.0f; };
  auto setX = [this](float v) { x = v; };
  Tweens::To(zero, setX, 10.0f, 1).SetEase(Ease::Linear);
  Tweens::To(zero, setX, -10.0f, 1).SetEase(Ease::Linear);
  Run(0.5f);
  // After half a second the first tween writes 5 and the second then writes -5. The reverse order
  // would leave 5.
  EXPECT_FLOAT_EQ(x, -5);
}

TEST_F(TweenManager, CallbacksMayKillAndCreateTweens) {
  float a = 0, b = 0, c = 0, late = 0;
  // Both lambdas hold v by reference, so the variable passed in must outlive the tween made from
  // it.
  auto make = [](float& v, float end) {
    return Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, end, 1).SetEase(Ease::Linear);
  };
  rh::TweenHandle victim;
  rh::TweenHandle spawned;
  bool once = false;
  // OnUpdate fires on each update, so the flag limits the kill and the spawn to the first one. The
  // handles are captured by reference because victim is assigned only after this callback is set.
  rh::TweenHandle first = make(a, 10).OnUpdate([&] {
    if (once) return;
    once = true;
    victim.Kill();
    spawned = make(late, 10);
  });
  make(b, 10);
  // Created after first, so its turn in the update comes later and the kill reaches it before it
  // has moved.
  victim = make(c, 10);

  Tweens::Update(0.25f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_FLOAT_EQ(b, 2.5f);
  EXPECT_FLOAT_EQ(c, 0);     // killed before its turn
  EXPECT_FLOAT_EQ(late, 0);  // created during the update: moves from the next one
  EXPECT_TRUE(spawned.IsActive());
  EXPECT_FALSE(victim.IsActive());
  // The three are first, the tween of b and the spawned one.
  EXPECT_EQ(Tweens::ActiveCount(), 3);
  Tweens::Update(0.25f);
  EXPECT_FLOAT_EQ(late, 2.5f);

  // KillAll from a callback stops the rest of the update but spares what it creates after.
  rh::TweenHandle survivor;
  // Setting OnUpdate again replaces the callback that did the kill and the spawn.
  first.OnUpdate([&] {
    first.OnUpdate({});  // replacing the running callback must be safe
    Tweens::KillAll();
    // Zero length makes the survivor finish on its next update, which takes late from 2.5 back to
    // 0 and leaves no tween active.
    survivor = Tweens::To([&] { return late; }, [&](float v) { late = v; }, 0.0f, 0);
  });
  Tweens::Update(0.25f);
  EXPECT_FLOAT_EQ(b, 5);  // b did not move again
  EXPECT_TRUE(survivor.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Tweens::Update(0.25f);
  EXPECT_FLOAT_EQ(late, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenManager, ACallbackMayCompleteOrRestartItsOwnTween) {
  int completes = 0;
  rh::TweenHandle h;
  // The callback needs the tween's own handle, which exists only once the whole chain has
  // returned, so h is declared first and captured by reference. At 0.5 s x reaches 5, and Complete
  // takes it to 10 within that same update.
  h = TweenX(10, 1).OnUpdate([&] {
    if (x >= 5) h.Complete();
  }).OnComplete([&] { ++completes; });
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());

  // Restarting from OnComplete keeps the tween alive despite auto-kill.
  x = 0;
  int rounds = 0;
  h = TweenX(10, 0.5f);
  h.OnComplete([&] {
    // The first two completions restart the tween and the third lets it die. Three rounds of 0.5 s
    // take 1.5 s, which fits in the 2 s run.
    if (++rounds < 3) h.Restart();
  });
  Run(2);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenManager, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  rh::TweenHandle old = TweenX(10, 1);
  old.Kill();
  Tweens::Update(kStep);  // releases the slot
  float y = 0;
  // The slot has to be free before this tween is made; otherwise it could land in another slot and
  // the old handle would prove nothing.
  rh::TweenHandle fresh =
      Tweens::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1).SetEase(Ease::Linear);
  EXPECT_NE(old.id(), fresh.id());
  old.Kill();
  old.Complete();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  Run(0.5f);
  EXPECT_FLOAT_EQ(y, 5);
}

}  // namespace
