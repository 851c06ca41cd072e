#pragma once
// Plays the animations of one rig on track 0, the way the game uses them: setting an
// animation replaces the current one at once (no mixing).
//
//   AnimationState state(data);
//   auto entry = state.SetAnimation(0, "help", true);
//   entry->AddListener({.complete = [](TrackEntry&) { /* each loop end */ }});
//   each frame: state.Update(dt); state.Apply(skeleton); skeleton.UpdateWorldTransform(root);
//
// Completion comes at every loop end of a looping entry and once at the end of a one-shot,
// never for an entry replaced before its end. Named events carry the animation playing them:
//   state.AddListener({.event = [this](TrackEntry&, const AnimationEvent& e) {
//     if (e.name == "attackready" && e.animation == "attack") Shoot();
//   }});
//
// Notifications are raised from Update, after the entry's time has advanced: per-entry
// listeners first, then the state's. Apply only poses and may be called any number of times.
// One state drives one skeleton (it remembers which keyed properties that skeleton must
// drop when the animation changes).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationListener.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"

namespace rh {

class Skeleton;

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Starts `name` on track 0 from its beginning, replacing (and ending) the current entry
  // without completing it. Returns null and changes nothing if the rig has no such
  // animation or the track is not 0.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);

  // Advances the current entry and raises its events and completions.
  void Update(float dt);
  // Poses the skeleton at the current entry's time. False if the skeleton uses another rig.
  bool Apply(Skeleton& skeleton);

  ListenerToken AddListener(AnimationListener listener) { return listeners_.Add(std::move(listener)); }
  bool RemoveListener(ListenerToken token) { return listeners_.Remove(token); }

  const SkeletonData& data() const { return *data_; }

 private:
  enum class Kind { Complete, Event, End };
  struct Notice {
    Kind kind;
    std::shared_ptr<TrackEntry> entry;
    AnimationEvent event;
  };

  void QueueEvents(const std::shared_ptr<TrackEntry>& entry, double from, double to, bool inclusiveFrom);
  void EndCurrent();
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<TrackEntry> current_;
  std::vector<const Animation*> toReset_;  // replaced animations whose keyed pose must go
  std::vector<Notice> queue_;
  bool draining_ = false;
  ListenerSet listeners_;
};

}  // namespace rh
