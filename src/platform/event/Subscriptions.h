#pragma once
// The hub handlers a component has attached, detached when it goes.
//
//   class ObjectCoin : public rh::Component {
//     void Awake() override { subs_.Add(GameController::activeCoinEvent, this, &ObjectCoin::OnActiveCoin); }
//     rh::Subscriptions subs_;
//   };
//
// Destroying the owner (and so this member) detaches exactly the handlers added here, and
// nothing else attached to the same events, not even the same (owner, method) attached
// elsewhere. Deactivating the owner changes nothing: hidden objects keep hearing their events.
// Panels that listen only while shown call Clear() when hidden. A handler detached by the
// event itself (Event::Detach by owner and method) is simply no longer counted here, and an
// event that is gone first is no harm.
#include <vector>

#include "platform/event/Event.h"

namespace rh {

class Subscriptions {
 public:
  Subscriptions() = default;
  ~Subscriptions() { Clear(); }
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;

  // Same identity rules as Event::Attach: adding (owner, method) twice attaches it twice.
  template <class C, class R, class... Args>
  void Add(Event<Args...>& event, C* owner, R (C::*method)(Args...)) {
    Keep(event.Attach(owner, method));
  }

  // Detaches every handler added here.
  void Clear() {
    for (Connection& c : connections_) c.Disconnect();
    connections_.clear();
  }

  // Handlers added here that are still attached.
  size_t size() const {
    size_t n = 0;
    for (const Connection& c : connections_)
      if (c.connected()) ++n;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  void Keep(Connection c) {
    std::erase_if(connections_, [](const Connection& old) { return !old.connected(); });
    connections_.push_back(std::move(c));
  }
  std::vector<Connection> connections_;
};

}  // namespace rh
