/*
 * Attaches a handler to each watched event that turns the name and arguments into one line and
 * stores it with the game time. Tests search the list or clear it between steps. Handlers keep
 * this object's address and the detachers keep references to the events, so it cannot be copied
 * and watched events must outlive it.
 */
#pragma once
// Writes down when hub events are raised: "name" or "name(arg)" with the game time.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/TraceFormats.h"
#include "platform/event/Event.h"
#include "platform/time/Time.h"

namespace playtest {

class Timeline {
 public:
  Timeline() = default;
  Timeline(const Timeline&) = delete;
  ~Timeline() {
    for (auto& d : detach_) d();
  }

  template <class... A>
  void Watch(rh::Event<A...>& e) {
    // The object's address is the owner key by which DetachAll later finds this handler.
    e.Attach(static_cast<const void*>(this), typename rh::Event<A...>::Handler([this, &e](A... a) {
               std::string line = e.name();
               if constexpr (sizeof...(A) > 0) {
                 line += "(";
                 // Puts a comma before each argument except the first.
                 bool first = true;
                 ((line += first ? "" : ",", first = false, rh::AppendTraceValue(line, a)), ...);
                 line += ")";
               }
               entries.push_back({rh::Time::time(), line});
             }));
    detach_.push_back([this, &e] { e.DetachAll(this); });
  }

  // The time of the first entry `line`, or -1.
  double At(const std::string& line) const {
    // Compares whole lines, so an event with arguments is found as "reviveEvent(10)", not by its
    // bare name.
    for (const auto& [t, l] : entries)
      if (l == line) return t;
    return -1;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& e : entries) n += e.second == line;
    return n;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.second);
    return out;
  }

  std::vector<std::pair<double, std::string>> entries;

 private:
  std::vector<std::function<void()>> detach_;
};

}  // namespace playtest
