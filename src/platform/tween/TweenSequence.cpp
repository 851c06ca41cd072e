// The sequence side of Tween: building the timeline and playing the nested tweens along it.
#include <algorithm>
#include <cmath>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace rh {

// --- building -------------------------------------------------------------------------

bool Tween::Adopt(Tween* t, double at) {
  if (kind_ != TweenKind::Sequence || started_ || killed_) return false;
  if (!t || t == this || t->killed_ || t->parent_ || t->advanced_) return false;
  for (const Tween* p = parent_; p; p = p->parent_)
    if (p == t) return false;
  t->parent_ = this;
  TweenManager::Get().OnNested(*t);
  if (t->settings.loops < 0) t->settings.loops = 1;
  // Inside a sequence the start delay is an interval before the tween.
  t->delayElapsed_ = t->settings.delay;
  t->playing_ = true;
  if (!settings.target.valid()) settings.target = t->settings.target;
  const double begin = std::max(0.0, at) + std::max(0.0f, t->settings.delay);
  items_.push_back({begin, t->id(), {}});
  settings.duration = static_cast<float>(std::max<double>(settings.duration, begin + t->FullDuration()));
  return true;
}

bool Tween::Append(Tween* t) {
  const double at = settings.duration;
  if (!Adopt(t, at)) return false;
  lastAt_ = at;
  return true;
}

bool Tween::Join(Tween* t) { return Adopt(t, lastAt_); }

bool Tween::Insert(double at, Tween* t) {
  if (!Adopt(t, at)) return false;
  lastAt_ = std::max(0.0, at);
  return true;
}

void Tween::AppendInterval(double interval) {
  if (kind_ != TweenKind::Sequence || started_ || interval <= 0) return;
  settings.duration += static_cast<float>(interval);
}

void Tween::PrependInterval(double interval) {
  if (kind_ != TweenKind::Sequence || started_ || interval <= 0) return;
  for (SequenceItem& item : items_) item.at += interval;
  lastAt_ += interval;
  settings.duration += static_cast<float>(interval);
}

void Tween::AppendCallback(TweenCallback cb) { InsertCallback(settings.duration, std::move(cb)); }

void Tween::InsertCallback(double at, TweenCallback cb) {
  if (kind_ != TweenKind::Sequence || started_ || killed_ || !cb) return;
  at = std::max(0.0, at);
  items_.push_back({at, {}, std::move(cb)});
  settings.duration = static_cast<float>(std::max<double>(settings.duration, at));
}

// --- playing --------------------------------------------------------------------------

double Tween::TimelineAt(int loop, double local) const {
  const double d = settings.duration;
  double x = settings.loopType == LoopType::Yoyo && (loop & 1) ? d - local : local;
  if (settings.ease != Ease::Linear && d > 0)
    x = d * EaseValue(settings.ease, static_cast<float>(x / d));
  return x;
}

// Moves the timeline loop by loop from playhead `from` to `to`. Crossing into a new loop of a
// restarting sequence puts every nested tween back to its start (or, backwards, its end);
// a yoyo simply turns the timeline around.
void Tween::AdvanceSequence(double from, double to, bool silent) {
  const uint32_t serial = serial_;
  const bool restart = settings.loopType != LoopType::Yoyo;
  int la, lb;
  double pa, pb;
  LoopAt(from, la, pa);
  LoopAt(to, lb, pb);
  if (to >= from) {
    for (int k = la; k < lb;) {
      RunTimeline(TimelineAt(k, settings.duration), silent);
      if (Moved(serial)) return;
      ++k;
      if (lb - k > 1) k = lb - 1;  // whole loops in between leave no trace
      if (restart) {
        ResetNested(false);
        if (Moved(serial)) return;
        seqTime_ = -1;
      }
    }
  } else {
    for (int k = la; k > lb;) {
      RunTimeline(TimelineAt(k, 0), silent);
      if (Moved(serial)) return;
      --k;
      if (k - lb > 1) k = lb + 1;
      if (restart) {
        ResetNested(true);
        if (Moved(serial)) return;
        seqTime_ = settings.duration + 1.0;  // "after the end", mirroring -1
      }
    }
  }
  RunTimeline(TimelineAt(lb, pb), silent);
}

// Moves the timeline from where it stands to `to`: nested tweens are sought to their local
// time (in start order going forward, reverse order going back) and callbacks crossed fire.
void Tween::RunTimeline(double to, bool silent) {
  const double from = seqTime_;
  if (to == from) return;
  seqTime_ = to;
  const uint32_t serial = serial_;
  TweenManager& manager = TweenManager::Get();
  const bool forward = to > from;
  const size_t n = items_.size();
  for (size_t j = 0; j < n; ++j) {
    // A setter of an earlier item may have destroyed the target.
    if (TargetGone()) {
      KillQuietly();
      return;
    }
    const size_t i = forward ? j : n - 1 - j;
    if (items_[i].tween.index == 0) {
      if (silent) continue;
      const double at = items_[i].at;
      const bool crossed = forward ? at > from && at <= to : at >= to && at < from;
      if (crossed && (!FireNow(&items_[i].callback) || Moved(serial))) return;
      continue;
    }
    if (Tween* t = manager.Find(items_[i].tween)) {
      t->SeekInSequence(to - items_[i].at, silent);
      if (Moved(serial)) return;
    }
  }
}

void Tween::ResetNested(bool toEnd) {
  TweenManager& manager = TweenManager::Get();
  const size_t n = items_.size();
  for (size_t j = 0; j < n; ++j) {
    const size_t i = toEnd ? j : n - 1 - j;
    Tween* t = manager.Find(items_[i].tween);
    if (!t || (!t->started_ && !toEnd)) continue;
    if (t->settings.duration <= 0) t->MoveToZeroLength(toEnd, true);
    else t->MoveTo(toEnd ? t->FullDuration() : 0, true);
    if (killed_) return;
  }
}

void Tween::SeekInSequence(double local, bool silent) {
  if (killed_) return;
  if (settings.duration <= 0) {
    const bool reached = local >= 0;
    if (reached != completed_) MoveToZeroLength(reached, silent);
    return;
  }
  const double target = std::clamp(local, 0.0, FullDuration());
  if (target == position_ && (started_ || target == 0)) return;
  MoveTo(target, silent);
}

}  // namespace rh
