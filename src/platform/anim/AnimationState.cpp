/*
 * Advances one animation entry in time, queues the events and completions it passes, and delivers
 * them to listeners. SetAnimation, ClearTrack and Update all fill the same queue and then call
 * Drain, so a handler that changes the animation adds to the delivery already under way. Posing is
 * separate: Apply first undoes replaced animations, then writes the current one at its present
 * time.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/anim/Skeleton.h"

namespace rh {

namespace {
// A looping animation far shorter than a frame would otherwise make one update walk
// through thousands of cycles; only the latest ones are reported.
constexpr std::int64_t kMaxCyclesPerUpdate = 64;
}  // namespace

// With a duration of 1, track time 2.5 gives 0.5 when looping and 1 for a one-shot, which holds
// its last pose.
float TrackEntry::animationTime() const {
  const double d = animation_->duration;
  if (loop_ && d > 0) return static_cast<float>(std::fmod(trackTime_, d));
  return static_cast<float>(std::min(trackTime_, d));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const Animation* animation = track == 0 ? data_->FindAnimation(name) : nullptr;
  if (!animation) return nullptr;
  EndCurrent();
  current_ = std::make_shared<TrackEntry>(*animation, loop);
  // A handler run by Drain may replace current_, so the local copy makes sure the caller gets the
  // entry started here.
  auto entry = current_;
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  return track == 0 ? current_ : nullptr;
}

void AnimationState::ClearTrack(int track) {
  if (track != 0) return;
  EndCurrent();
  Drain();
}

void AnimationState::EndCurrent() {
  if (!current_) return;
  // Marking the entry ended makes Drain drop its completions and events that are still queued.
  current_->ended_ = true;
  const Animation* old = &current_->animation();
  if (std::find(toReset_.begin(), toReset_.end(), old) == toReset_.end()) toReset_.push_back(old);
  // The notice takes over the pointer, which keeps the old entry alive until its end handlers have
  // run.
  queue_.push_back({Kind::End, std::move(current_), {}});
  current_.reset();
}

void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, double from, double to,
                                 bool inclusiveFrom) {
  const Animation& a = entry->animation();
  for (const EventKey& k : a.events) {
    const double t = k.time;
    if (t > to) break;
    // The start is normally excluded: after a step from 0.2 to 0.4 has fired a key at 0.4, the
    // next step from 0.4 skips it. The first update includes its start, so a key at 0 fires.
    if (inclusiveFrom ? t < from : t <= from) continue;
    queue_.push_back({Kind::Event, entry,
                      {data_->events[static_cast<std::size_t>(k.event)], a.name, k.time}});
  }
}

void AnimationState::Update(float dt) {
  if (!current_) return;
  auto entry = current_;
  // A negative, infinite or NaN step counts as zero, yet a first update still fires keys at time
  // 0.
  const double step = std::isfinite(dt) && dt > 0 ? dt : 0.0;
  const double t0 = entry->trackTime_;
  const double t1 = t0 + step;
  const bool first = !entry->updated_;
  entry->trackTime_ = t1;
  entry->updated_ = true;
  const double d = entry->animation().duration;

  if (!entry->loop_) {
    // Track time goes on growing after completion, but nothing more is queued.
    if (!entry->complete_) {
      QueueEvents(entry, first ? 0.0 : t0, std::min(t1, d), first);
      if (t1 >= d) {
        entry->complete_ = true;
        queue_.push_back({Kind::Complete, entry, {}});
      }
    }
  } else if (d <= 0) {
    // A zero-length loop ends on every update.
    QueueEvents(entry, 0.0, 0.0, true);
    queue_.push_back({Kind::Complete, entry, {}});
  } else {
    // Each cycle touched gets its own window. With duration 1, a step from 0.75 to 2.25 covers the
    // rest of cycle 0, all of cycle 1 and cycle 2 up to 0.25, with two completions.
    std::int64_t c0 = first ? 0 : static_cast<std::int64_t>(std::floor(t0 / d));
    const std::int64_t c1 = static_cast<std::int64_t>(std::floor(t1 / d));
    bool fromStart = first;
    if (c1 - c0 >= kMaxCyclesPerUpdate) {
      // For cycles 0 to 100 this starts at 37, leaving 64. That cycle is then reported from its
      // beginning.
      c0 = c1 - kMaxCyclesPerUpdate + 1;
      fromStart = true;
    }
    for (std::int64_t c = c0; c <= c1; ++c) {
      const double start = static_cast<double>(c) * d;
      const bool inclusive = fromStart || c != c0;
      QueueEvents(entry, inclusive ? 0.0 : std::max(t0 - start, 0.0), std::min(t1 - start, d), inclusive);
      if (t1 >= start + d) queue_.push_back({Kind::Complete, entry, {}});
    }
  }
  Drain();
}

bool AnimationState::Apply(Skeleton& skeleton) {
  if (&skeleton.data() != data_.get()) return false;
  // Resetting comes before posing, or it would wipe properties that the new animation also keys.
  for (const Animation* a : toReset_) a->ResetToSetup(skeleton);
  toReset_.clear();
  if (current_) current_->animation().Apply(skeleton, current_->animationTime());
  return true;
}

void AnimationState::Drain() {
  if (draining_) return;  // a handler set an animation: the running drain delivers the rest
  draining_ = true;
  // A destructor does the cleanup so that a throwing handler cannot leave draining_ set, which
  // would silence all later notices.
  struct Reset {
    AnimationState* s;
    ~Reset() {
      s->queue_.clear();
      s->draining_ = false;
    }
  } reset{this};
  // Handlers may queue more notices; index, and copy each, since the vector may grow.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Notice n = queue_[i];
    TrackEntry& e = *n.entry;
    // Once replaced, an entry's later completions and events in this update are void.
    if (n.kind != Kind::End && e.ended_) continue;
    switch (n.kind) {
      case Kind::Complete:
        e.listeners_.NotifyComplete(e);
        listeners_.NotifyComplete(e);
        break;
      case Kind::Event:
        e.listeners_.NotifyEvent(e, n.event);
        listeners_.NotifyEvent(e, n.event);
        break;
      case Kind::End:
        e.listeners_.NotifyEnd(e);
        listeners_.NotifyEnd(e);
        break;
    }
  }
}

}  // namespace rh
