#pragma once
// One playback of an animation on a track, as returned by AnimationState::SetAnimation.
// Hold the shared_ptr to attach listeners or read the playback position.
#include <string>
#include <utility>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationListener.h"

namespace rh {

class TrackEntry {
 public:
  TrackEntry(const Animation& animation, bool loop) : animation_(&animation), loop_(loop) {}

  const Animation& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  bool loop() const { return loop_; }
  int trackIndex() const { return 0; }
  // Seconds since the entry started (keeps growing while a loop repeats).
  float trackTime() const { return static_cast<float>(trackTime_); }
  // Position within the animation: wrapped for a loop, held at the end for a one-shot.
  float animationTime() const;
  // A one-shot that has reached its end (it holds its last pose).
  bool complete() const { return complete_; }
  // Replaced or cleared; it no longer plays or notifies.
  bool ended() const { return ended_; }

  ListenerToken AddListener(AnimationListener listener) { return listeners_.Add(std::move(listener)); }
  bool RemoveListener(ListenerToken token) { return listeners_.Remove(token); }

 private:
  friend class AnimationState;
  const Animation* animation_;
  bool loop_;
  double trackTime_ = 0;  // double: a looping idle may run for hours
  bool updated_ = false;  // the first update also passes events keyed at time 0
  bool complete_ = false;
  bool ended_ = false;
  ListenerSet listeners_;
};

}  // namespace rh
