/*
 * Keeps listeners in the order added and calls the matching handler of each, skipping empty ones.
 * Handlers may add or remove listeners while a notification runs, so removal is then only marked
 * and the erasing waits until the outermost notification ends.
 */
#include "platform/anim/AnimationListener.h"

#include <algorithm>
#include <utility>

namespace rh {

ListenerToken ListenerSet::Add(AnimationListener listener) {
  const ListenerToken token = next_++;
  items_.push_back({token, std::move(listener), false});
  return token;
}

bool ListenerSet::Remove(ListenerToken token) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->token != token || it->removed) continue;
    // Erasing now could destroy the very handler that is running and shift the items under the
    // loop.
    if (notifying_ > 0) {
      it->removed = true;  // erased once no handler is running
      dirty_ = true;
    } else {
      items_.erase(it);
    }
    return true;
  }
  return false;
}

std::size_t ListenerSet::size() const {
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [](const Item& i) { return !i.removed; }));
}

template <class Call>
void ListenerSet::Each(Call&& call) {
  ++notifying_;
  // The count is fixed up front, and items are reached by index because adding to a deque
  // invalidates its iterators.
  const std::size_t n = items_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (!items_[i].removed) call(items_[i].listener);
  // A nested notification only brings the depth from 2 to 1, so the outer loop's indices stay
  // valid.
  if (--notifying_ == 0 && dirty_) {
    std::erase_if(items_, [](const Item& i) { return i.removed; });
    dirty_ = false;
  }
}

void ListenerSet::NotifyComplete(TrackEntry& entry) {
  Each([&](AnimationListener& l) {
    if (l.complete) l.complete(entry);
  });
}

void ListenerSet::NotifyEvent(TrackEntry& entry, const AnimationEvent& e) {
  Each([&](AnimationListener& l) {
    if (l.event) l.event(entry, e);
  });
}

void ListenerSet::NotifyEnd(TrackEntry& entry) {
  Each([&](AnimationListener& l) {
    if (l.end) l.end(entry);
  });
}

}  // namespace rh
