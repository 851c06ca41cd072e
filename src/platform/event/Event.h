#pragma once
// Multicast callback slot with (owner, method) identity.
//
//   Event<int> updateCoinEvent{"updateCoinEvent"};
//   updateCoinEvent.Attach(this, &MainScene::OnUpdateCoin);
//   updateCoinEvent.Raise(120);
//   updateCoinEvent.Detach(this, &MainScene::OnUpdateCoin);
//
// Handlers run in attachment order over a snapshot taken when the event is raised, so a
// handler may attach, detach, destroy objects or raise events. A handler whose owner has been
// destroyed (an rh::Object that is no longer alive) is skipped and dropped. Attaching the same
// (owner, method) twice keeps two entries, like a C# multicast delegate; detaching removes the
// last one; detaching something not attached does nothing.
//
// Components keep what they attach in an rh::Subscriptions member (Subscriptions.h), which
// detaches exactly those handlers when it is destroyed or cleared.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/event/Trace.h"
#include "platform/scene/Object.h"

namespace rh {

namespace detail {
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
template <class M>
MethodKey KeyOfMethod(M m) {
  static_assert(sizeof(M) <= sizeof(MethodKey), "unexpected member pointer size");
  MethodKey k{};
  std::memcpy(k.data(), &m, sizeof(M));
  return k;
}

// What every attached handler has, whatever the event's arguments.
struct EventEntry {
  const void* owner = nullptr;
  MethodKey method{};
  ObjectId alive;
  bool removed = false;  // a removed entry is skipped, also by a raise already under way
};
}  // namespace detail

// One attached handler. It does not keep the event alive: once the event or the handler is
// gone, Disconnect does nothing.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::EventEntry> entry) : entry_(std::move(entry)) {}
  void Disconnect() {
    if (auto e = entry_.lock()) e->removed = true;
    entry_.reset();
  }
  bool connected() const {
    auto e = entry_.lock();
    return e && !e->removed;
  }

 private:
  std::weak_ptr<detail::EventEntry> entry_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  explicit Event(const char* name) : name_(name) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class C, class R>
  Connection Attach(C* owner, R (C::*method)(Args...)) {
    auto e = std::make_shared<Entry>();
    e->owner = owner;
    e->method = detail::KeyOfMethod(method);
    if constexpr (std::is_base_of_v<Object, C>) e->alive = static_cast<Object*>(owner)->id();
    e->fn = [owner, method](Args... a) { (owner->*method)(a...); };
    return Add(std::move(e));
  }

  template <class C, class R>
  void Detach(C* owner, R (C::*method)(Args...)) {
    RemoveLast(owner, detail::KeyOfMethod(method));
  }

  // A free handler identified by an arbitrary key (e.g. the object that owns the lambda).
  // Keys that are rh::Objects also make the handler die with them.
  Connection Attach(const void* key, Handler fn, ObjectId aliveToken = {}) {
    auto e = std::make_shared<Entry>();
    e->owner = key;
    e->alive = aliveToken;
    e->fn = std::move(fn);
    return Add(std::move(e));
  }
  Connection Attach(Object* owner, Handler fn) {
    return Attach(static_cast<const void*>(owner), std::move(fn), owner->id());
  }

  // Removes every handler attached under this key (lambdas or methods).
  void DetachAll(const void* key) {
    for (auto& e : entries_)
      if (e->owner == key) e->removed = true;
    Prune();
  }

  void Raise(Args... args) {
    if (name_ && g_eventTraceSink) Trace(args...);
    if (entries_.empty()) return;
    auto snapshot = entries_;
    bool dead = false;
    for (auto& e : snapshot) {
      if (e->removed) {
        dead = true;
        continue;
      }
      if (e->alive.valid() && !Object::Find(e->alive)) {
        e->removed = true;
        dead = true;
        continue;
      }
      e->fn(args...);
    }
    if (dead) Prune();
  }

  size_t HandlerCount() const {
    size_t n = 0;
    for (auto& e : entries_)
      if (!e->removed && (!e->alive.valid() || Object::Find(e->alive))) ++n;
    return n;
  }
  bool IsAttached(const void* owner) const {
    for (auto& e : entries_)
      if (!e->removed && e->owner == owner) return true;
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  const char* name() const { return name_; }

 private:
  struct Entry : detail::EventEntry {
    Handler fn;
  };

  Connection Add(std::shared_ptr<Entry> e) {
    Prune();  // handlers disconnected since the last raise
    std::weak_ptr<detail::EventEntry> handle = e;
    entries_.push_back(std::move(e));
    return Connection(std::move(handle));
  }

  void RemoveLast(const void* owner, const detail::MethodKey& m) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if ((*it)->owner == owner && (*it)->method == m && !(*it)->removed) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  void Prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }
  void Trace(const Args&... args) {
    std::string json = "[";
    bool first = true;
    ((json += first ? "" : ",", first = false, AppendTraceValue(json, args)), ...);
    json += "]";
    g_eventTraceSink(name_, json);
  }

  const char* name_ = nullptr;
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace rh
