/*
 * Runs a single tween: a playhead in seconds, counted across all loops, is turned into a value,
 * written through the setter and reported by callbacks. Advance and the control methods lead to
 * MoveTo, or to MoveToZeroLength when the duration is 0, and the first move runs Startup to
 * capture the start value. A callback may move or kill the tween it belongs to, so each move takes
 * a new serial and checks it after a callback before going on. Tweens inside a sequence have a
 * parent and ignore Advance and most control calls.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShapes.h"

namespace rh {

Tween::Tween(TweenId id, TweenKind kind) : id_(id), kind_(kind) {
  // A sequence's own clock runs evenly; its tweens bring their own eases.
  if (kind == TweenKind::Sequence) settings.ease = Ease::Linear;
}

int Tween::LoopCount() const {
  // Endless looping is kept only for a tween on its own. Inside a sequence it counts as one loop,
  // so the length there stays finite.
  if (settings.loops < 0) return parent_ ? 1 : -1;
  return std::max(1, settings.loops);
}

double Tween::FullDuration() const {
  const int loops = LoopCount();
  // With an infinite length, the clamp in MoveTo has no upper bound and the end is never reached.
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(settings.duration) * loops;
}

int Tween::CompletedLoops() const {
  // A zero-length tween has no position to count from, so the completed flag decides. Otherwise,
  // with duration 2 and 3 loops, position 5 gives 2 and position 6 gives 3.
  if (settings.duration <= 0) return completed_ ? 1 : 0;
  const int loops = LoopCount();
  if (loops > 0 && position_ >= FullDuration()) return loops;
  return static_cast<int>(std::floor(position_ / settings.duration));
}

namespace {

// The end angle reached from `from` by the shortest turn towards `to`.
float ShortestTarget(float from, float to) {
  // fmod keeps the sign, so d lies between -360 and 360 and one correction is enough. From 350 to
  // 10, d is -340, then 20, and the result is 370; from 10 to 350 it is -10.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

}  // namespace

bool Tween::TargetGone() const {
  // A tween without a target never counts as gone.
  return settings.target.valid() && Object::Find(settings.target) == nullptr;
}

// --- values ---------------------------------------------------------------------------

void Tween::Startup() {
  // Runs at the first move, not at creation, so the tween sets out from wherever the object is by
  // then.
  started_ = true;
  if (kind_ == TweenKind::Sequence) {
    // The sort is stable, so items placed at the same time keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
    return;
  }
  const TweenValue current = shape.access.get ? shape.access.get() : TweenValue{};
  start_ = current;
  switch (kind_) {
    case TweenKind::Value:
    case TweenKind::Jump:
      // FromEuler360 normalises the start angle and then heads for the end angle as given, without
      // looking for the shortest turn.
      if (shape.angle && shape.rotateMode == RotateMode::FromEuler360) start_.v[0] = NormalizeAngle360(start_.v[0]);
      end_ = settings.relative ? start_ + shape.end : shape.end;
      if (shape.angle && shape.rotateMode == RotateMode::Fast && !settings.relative)
        end_.v[0] = ShortestTarget(start_.v[0], end_.v[0]);
      // The swap comes after the relative end is worked out, so a relative From sets out at start
      // plus offset and comes back to the start.
      if (from_) std::swap(start_, end_);
      break;
    case TweenKind::Path: {
      const Vec3 origin = current.ToVec3();
      std::vector<Vec3> points;
      points.reserve(shape.waypoints.size() + 1);
      points.push_back(origin);
      // Relative waypoints count from the origin, not from the point before: origin 1 with
      // waypoints 2 and 4 gives 1, 3, 5.
      for (const Vec3& w : shape.waypoints) points.push_back(settings.relative ? origin + w : w);
      path_.Build(points, shape.pathType, shape.resolution);
      break;
    }
    case TweenKind::Shake:
      // The random offsets are drawn once here, so looping or playing backwards retraces the same
      // shake.
      offsets_ = ShakeOffsets(TweenManager::Get().random(), settings.duration, shape.strength,
                              shape.vibrato, shape.randomness, shape.fadeOut, shape.flat);
      break;
    case TweenKind::Punch:
      offsets_ = PunchOffsets(shape.strength, settings.duration, shape.vibrato, shape.elasticity);
      break;
    case TweenKind::Sequence:
      break;
  }
  // What one whole loop adds, for LoopType::Incremental. It must come last, because Evaluate needs
  // the ends, path or offsets set above.
  loopDelta_ = Evaluate(1) - Evaluate(0);
}

TweenValue Tween::Evaluate(float progress) const {
  switch (kind_) {
    case TweenKind::Value: return TweenValue::Lerp(start_, end_, progress);
    case TweenKind::Path: return TweenValue::FromVec3(path_.At(progress));
    case TweenKind::Jump:
      return TweenValue::FromVec3(
          JumpAt(start_.ToVec3(), end_.ToVec3(), shape.jumpPower, shape.jumps, progress));
    case TweenKind::Shake:
    case TweenKind::Punch: return start_ + TweenValue::FromVec3(AlongOffsets(offsets_, progress));
    case TweenKind::Sequence: break;
  }
  return {};
}

void Tween::LoopAt(double position, int& loop, double& local) const {
  const double d = settings.duration;
  const int loops = LoopCount();
  // The very end belongs to the last loop instead of opening another. With duration 2 and 3 loops,
  // position 4 is loop 2 at local 0, and position 6 is loop 2 at local 2.
  if (loops > 0 && position >= d * loops) {
    loop = loops - 1;
    local = d;
    return;
  }
  loop = static_cast<int>(std::floor(position / d));
  local = std::clamp(position - loop * d, 0.0, d);
}

TweenValue Tween::ValueAt(double position) const {
  int loop;
  double local;
  LoopAt(position, loop, local);
  float t = static_cast<float>(local / settings.duration);
  // Odd loops mirror the time before easing, so the way back retraces the same curve. With
  // duration 2, position 2.5 is loop 1 at t 0.25, which becomes 0.75.
  if (settings.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
  TweenValue v = Evaluate(EaseValue(settings.ease, t));
  // A loop that turns by -360 has -720 added in loop 2.
  if (settings.loopType == LoopType::Incremental) v = v + loopDelta_ * static_cast<float>(loop);
  return v;
}

void Tween::Apply(const TweenValue& v) {
  if (shape.access.set) shape.access.set(v);
}

bool Tween::Fire(const TweenCallbackPtr& cb) {
  const TweenCallbackPtr keep = cb;  // the callback may replace itself
  return FireNow(keep.get());
}

bool Tween::FireNow(const TweenCallback* cb) {
  // Returns whether the tween is still alive. The target is checked even when there is no
  // callback, and a tween whose target has gone ends without onKill.
  if (killed_) return false;
  if (TargetGone()) {
    KillQuietly();
    return false;
  }
  if (cb && *cb) {
    TweenManager::BusyScope busy(TweenManager::Get());
    (*cb)();
  }
  return !killed_;
}

// An update callback that moves its own tween (Goto, Complete) does not hear about that move
// again, or it would recurse without end.
bool Tween::FireUpdate() {
  if (firingUpdate_) return !killed_;
  firingUpdate_ = true;
  const bool alive = Fire(callbacks.onUpdate);
  firingUpdate_ = false;
  return alive;
}

// --- the playhead ---------------------------------------------------------------------

void Tween::MoveTo(double target, bool silent) {
  if (killed_) return;
  if (TargetGone()) {
    KillQuietly();
    return;
  }
  if (settings.duration <= 0) {
    MoveToZeroLength(target >= 0, silent);
    return;
  }
  if (!started_) Startup();
  // A callback that moves this tween raises serial_, and this outer move then stops and leaves the
  // state to the newer one.
  const uint32_t serial = ++serial_;
  if (!silent && !startFired_) {
    startFired_ = true;
    if (!Fire(callbacks.onStart) || Moved(serial)) return;
  }
  const double full = FullDuration();
  target = std::clamp(target, 0.0, full);
  const double prev = position_;
  // Staying in place counts as a move in the direction of play, so a step of 0 at either end is
  // still treated as arriving there.
  const bool forward = target > prev || (target == prev && !backwards_);
  position_ = target;
  // Leaving the end clears the flag, so onComplete can fire again on the next arrival.
  if (target < full) completed_ = false;

  if (kind_ == TweenKind::Sequence) {
    AdvanceSequence(prev, target, silent);
    if (Moved(serial)) return;
    // -1 lies before time 0, so items placed at 0 are ahead of the timeline again.
    if (silent && target <= 0) seqTime_ = -1;
  } else {
    Apply(ValueAt(target));
    if (Moved(serial)) return;
  }
  if (silent) {
    completed_ = target >= full;
    return;
  }

  if (!FireUpdate() || Moved(serial)) return;
  if (target > prev) {
    // One onStepComplete for each loop end crossed going forward: with duration 2, a move from 1.5
    // to 4.5 fires two. At the full length the loop count is used directly, so rounding cannot
    // lose the last one.
    const int before = static_cast<int>(std::floor(prev / settings.duration));
    const int after = target >= full ? LoopCount() : static_cast<int>(std::floor(target / settings.duration));
    for (int k = before; k < after; ++k)
      if (!Fire(callbacks.onStepComplete) || Moved(serial)) return;
  }
  if (forward && target >= full) {
    if (!completed_) FinishCompletion(serial);
    else playing_ = false;
  } else if (!forward && target <= 0) {
    playing_ = false;
    // Fires only when the playhead came from above 0, not when it was already at the start.
    if (prev > 0) Fire(callbacks.onRewind);
  }
}

void Tween::MoveToZeroLength(bool reached, bool silent) {
  if (killed_) return;
  if (TargetGone()) {
    KillQuietly();
    return;
  }
  if (!started_) Startup();
  const uint32_t serial = ++serial_;
  if (!silent && !startFired_) {
    startFired_ = true;
    if (!Fire(callbacks.onStart) || Moved(serial)) return;
  }
  // Position stays 0 at both ends of a zero-length tween, so only this flag tells them apart. The
  // old value is kept so that onComplete and onRewind fire on a change of end only.
  const bool wasCompleted = completed_;
  position_ = 0;
  completed_ = reached;
  if (kind_ == TweenKind::Sequence) RunTimeline(reached ? 0 : -1, silent);
  else Apply(Evaluate(reached ? 1.0f : 0.0f));
  if (silent || Moved(serial)) return;

  if (!FireUpdate() || Moved(serial)) return;
  if (reached) {
    if (wasCompleted) {
      playing_ = false;
      return;
    }
    if (!Fire(callbacks.onStepComplete) || Moved(serial)) return;
    FinishCompletion(serial);
  } else {
    playing_ = false;
    if (wasCompleted) Fire(callbacks.onRewind);
  }
}

void Tween::FinishCompletion(uint32_t serial) {
  completed_ = true;
  playing_ = false;  // before the callback, so that it may play the tween again
  if (!Fire(callbacks.onComplete) || Moved(serial)) return;
  // Tweens in a sequence are kept, since the sequence may loop or play back over them.
  if (settings.autoKill && !parent_) Kill();
}

void Tween::Advance(float deltaTime) {
  if (killed_ || parent_) return;
  if (TargetGone()) {
    KillQuietly();
    return;
  }
  if (!playing_) return;
  // Set even while the delay is running; From refuses to work after this.
  advanced_ = true;
  double step = deltaTime;
  if (!backwards_ && delayElapsed_ < settings.delay) {
    delayElapsed_ += deltaTime;
    if (delayElapsed_ < settings.delay) return;
    // Time left over from the delay goes into the tween: delay 0.5, elapsed 0.48 and a frame of
    // 0.05 give a step of 0.03. The delay does not apply when playing backwards.
    step = delayElapsed_ - settings.delay;
    delayElapsed_ = settings.delay;
  }
  if (settings.duration <= 0) {
    MoveToZeroLength(!backwards_, false);
    return;
  }
  MoveTo(position_ + (backwards_ ? -step : step), false);
}

// --- control --------------------------------------------------------------------------

void Tween::PlayForward() {
  backwards_ = false;
  playing_ = true;
}

void Tween::PlayBackwards() {
  backwards_ = true;
  playing_ = true;
}

void Tween::Restart() {
  if (killed_ || parent_) return;
  delayElapsed_ = 0;
  backwards_ = false;
  if (started_) {
    // The move back is silent, so a restart fires neither onUpdate nor onRewind.
    if (settings.duration <= 0) MoveToZeroLength(false, true);
    else MoveTo(0, true);
  }
  if (killed_) return;
  completed_ = false;
  playing_ = true;
  seqTime_ = -1;
}

void Tween::Rewind() {
  if (killed_ || parent_) return;
  delayElapsed_ = 0;
  playing_ = false;
  // Unlike Restart, this move fires callbacks, but only if the tween had left its start.
  if (started_ && (position_ > 0 || completed_)) {
    backwards_ = true;
    if (settings.duration <= 0) MoveToZeroLength(false, false);
    else MoveTo(0, false);
  }
  backwards_ = false;
  // Cleared again because a callback of the move may have started the tween.
  playing_ = false;
  seqTime_ = -1;
}

void Tween::Complete() {
  if (killed_ || parent_) return;
  delayElapsed_ = settings.delay;
  // With duration 2 at position 5, two loops are done, so loops becomes 3 and the end is 6. The
  // tween stays finite from then on.
  if (settings.loops < 0) settings.loops = CompletedLoops() + 1;  // finish the running loop
  MoveTo(FullDuration(), false);
}

void Tween::Goto(double position, bool andPlay) {
  if (killed_ || parent_) return;
  delayElapsed_ = settings.delay;
  MoveTo(position, false);
  // Set after the move, so it overrides what the move or its callbacks did to the play state.
  if (!killed_) playing_ = andPlay;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !parent_) {
    Complete();
    // Completing may already have killed the tween through autoKill; going on would run the kill
    // twice.
    if (killed_) return;
  }
  const bool tell = !TargetGone();
  // Marked before onKill runs, so a Kill from inside that callback returns at once.
  MarkKilled();
  const TweenCallbackPtr onKill = callbacks.onKill;
  if (tell && onKill && *onKill) {
    TweenManager::BusyScope busy(TweenManager::Get());
    (*onKill)();
  }
}

void Tween::KillQuietly() { MarkKilled(); }

void Tween::MarkKilled() {
  if (killed_) return;
  killed_ = true;
  playing_ = false;
  TweenManager& manager = TweenManager::Get();
  manager.OnKilled(*this, parent_ == nullptr);
  // The tweens of a sequence die with it, but through MarkKilled, so their own onKill does not
  // fire.
  for (const SequenceItem& item : items_)
    if (Tween* t = manager.Find(item.tween)) t->MarkKilled();
}

void Tween::From(bool relative) {
  if (started_ || advanced_ || killed_) return;
  if (kind_ != TweenKind::Value && kind_ != TweenKind::Jump) return;
  if (TargetGone()) return;
  from_ = true;
  settings.relative = relative;
  // Captures the current value as the end and writes the given one at once, without waiting for a
  // frame. At 5 with end 2, the object jumps to 2 and later returns to 5; with relative it jumps
  // to 7.
  Startup();
  Apply(start_);
}

}  // namespace rh
