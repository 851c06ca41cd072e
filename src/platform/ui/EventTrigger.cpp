/*
 * Registers the trigger component and translates its wiring between JSON and the per-event call
 * lists. The single "triggers" field loads by resolving each entry's event name and filling that
 * event's calls through on(), and saves by walking the event types in enum order. A faulty entry
 * is reported and skipped while the rest still load.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/scene/FieldIO.h"

namespace rh {

namespace {
[[maybe_unused]] const bool registered =
    ComponentRegistry::Register<EventTrigger>(EventTrigger::kTypeName, EventTrigger::Fields());
}  // namespace

// "triggers": [{"event": "PointerEnter", "calls": [ persistent calls ]}, ...]
std::vector<FieldInfo> EventTrigger::Fields() {
  FieldInfo f;
  f.name = f.typeName = "triggers";
  f.load = [](Component* c, const Json& j, LoadContext& ctx) {
    auto* trigger = static_cast<EventTrigger*>(c);
    if (!j.is_array()) {
      ctx.Error("expected a list of {\"event\": ..., \"calls\": [...]}");
      return;
    }
    for (const Json& e : j) {
      if (!e.is_object() || !e.contains("event")) {
        ctx.Error("a trigger needs an \"event\"");
        continue;
      }
      EventTriggerType type = EventTriggerType::PointerClick;
      const size_t before = ctx.errors.size();
      FieldIO<EventTriggerType>::Read(e["event"], type, ctx);
      // Read reports failure through the context, so a grown error count means the name was not
      // understood and the starting value of `type` must not be used.
      if (ctx.errors.size() != before) continue;
      auto& calls = trigger->on(type).calls;
      // Only a list that already holds calls counts as a repeat; an earlier entry with no calls
      // leaves room for a second one.
      if (!calls.empty()) {
        ctx.Error("the event '" + e["event"].dump() + "' is listed twice");
        continue;
      }
      detail::ReadPersistentCalls(e.value("calls", Json::array()), calls, UiArgKind::Pointer, ctx);
    }
  };
  f.save = [](const Component* c, const SaveContext& ctx) {
    // on() is non-const, hence the cast; saving only reads the calls.
    auto* trigger = const_cast<EventTrigger*>(static_cast<const EventTrigger*>(c));
    Json a = Json::array();
    for (int i = 0; i < kEventTriggerTypeCount; ++i) {
      const auto type = EventTriggerType(i);
      // Events without calls are left out, so a trigger with nothing wired saves as an empty list.
      if (trigger->on(type).calls.empty()) continue;
      a.push_back({{"event", FieldIO<EventTriggerType>::Write(type, ctx)},
                   {"calls", detail::WritePersistentCalls(trigger->on(type).calls, ctx)}});
    }
    return a;
  };
  return {f};
}

}  // namespace rh
