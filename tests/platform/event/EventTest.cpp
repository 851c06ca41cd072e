/*
 * Exercises rh::Event through listeners that append to a shared log, so the order and number of
 * calls can be compared as one list. The tests cover attaching, detaching, changes made during a
 * raise, owners that die while attached, and the global trace sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event/Event.h"

namespace {

struct Listener : rh::Object {
  std::vector<std::string>* log;
  std::string name;
  rh::Event<int>* ev = nullptr;
  Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
  void DetachSelf(int v) {
    log->push_back(name + " detaches at " + std::to_string(v));
    // Runs while the event is still raising, so the handler list changes under the loop that is
    // calling it.
    ev->Detach(this, &Listener::DetachSelf);
  }
};

TEST(Event, RaisesInAttachmentOrderAndDetachesByOwnerAndMethod) {
  std::vector<std::string> log;
  rh::Event<int> ev;
  Listener a(&log, "a"), b(&log, "b");
  ev.Attach(&a, &Listener::OnValue);
  ev.Attach(&b, &Listener::OnValue);
  ev.Raise(1);
  ev.Detach(&a, &Listener::OnValue);
  ev.Detach(&a, &Listener::OnValue);  // not attached any more: no effect
  ev.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST(Event, HandlerMayDetachItselfWhileRaising) {
  std::vector<std::string> log;
  rh::Event<int> ev;
  Listener a(&log, "a"), b(&log, "b");
  a.ev = &ev;
  ev.Attach(&a, &Listener::DetachSelf);
  ev.Attach(&b, &Listener::OnValue);
  // The first raise must still reach b after a has removed itself; the second finds only b.
  ev.Raise(1);
  ev.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a detaches at 1", "b:1", "b:2"}));
}

TEST(Event, HandlersOfDeadOwnersAreSkipped) {
  std::vector<std::string> log;
  rh::Event<int> ev;
  auto* a = new Listener(&log, "a");
  Listener b(&log, "b");
  ev.Attach(a, &Listener::OnValue);
  ev.Attach(&b, &Listener::OnValue);
  // Deleted without a Detach, so the event still holds a handler for it when Raise runs.
  delete a;
  ev.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"b:3"}));
  EXPECT_EQ(ev.HandlerCount(), 1u);
}

TEST(Event, RaisingAnEmptySlotDoesNothingAndTraceSeesNamedEvents) {
  // Static storage lets the lambda below use the list without a capture; it outlives the test,
  // hence the clear.
  static std::vector<std::string> traced;
  traced.clear();
  rh::g_eventTraceSink = [](const char* name, const std::string& args) { traced.push_back(std::string(name) + args); };
  rh::Event<int, bool, std::string> named{"updateThing"};
  rh::Event<int> unnamed;
  named.Raise(5, true, "a\"b");
  unnamed.Raise(7);
  // The sink is global, so leaving it set would trace events raised by later tests.
  rh::g_eventTraceSink = nullptr;
  EXPECT_EQ(traced, (std::vector<std::string>{R"(updateThing[5,true,"a\"b"])"}));
}

}  // namespace
