#pragma once
// Notifications of an animation track: completion, named events and the end of an entry.
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

namespace rh {

class TrackEntry;

// A named event key passed during playback. The views stay valid while the rig is loaded.
struct AnimationEvent {
  std::string_view name;
  std::string_view animation;  // the animation that fired it
  float time = 0;              // the key's time within the animation
};

// Any handler may be left empty. Handlers may call AnimationState::SetAnimation.
struct AnimationListener {
  // Every loop end of a looping entry; once at the end of a one-shot.
  std::function<void(TrackEntry&)> complete;
  std::function<void(TrackEntry&, const AnimationEvent&)> event;
  // The entry was replaced or cleared; it will not notify again.
  std::function<void(TrackEntry&)> end;
};

using ListenerToken = std::uint64_t;  // 0 is never a valid token

// Subscribers in the order they were added. Adding or removing while notifying is safe:
// a subscriber added during a notification is first called by the next one.
class ListenerSet {
 public:
  ListenerToken Add(AnimationListener listener);
  bool Remove(ListenerToken token);
  std::size_t size() const;

  void NotifyComplete(TrackEntry& entry);
  void NotifyEvent(TrackEntry& entry, const AnimationEvent& e);
  void NotifyEnd(TrackEntry& entry);

 private:
  struct Item {
    ListenerToken token = 0;
    AnimationListener listener;
    bool removed = false;
  };
  template <class Call>
  void Each(Call&& call);

  std::deque<Item> items_;  // a deque keeps a running handler in place while others are added
  ListenerToken next_ = 1;
  int notifying_ = 0;
  bool dirty_ = false;
};

}  // namespace rh
