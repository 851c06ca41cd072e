/*
 * Connects calls written in content to C++ handlers by name. Add fills a table keyed by component
 * type and method name, and Resolve uses it to find the component of a target that has the
 * handler. Reading checks the method name at once and the target in a callback, when its object is
 * known; invoking resolves the component afresh each time. Handlers therefore have to be added
 * before content that names them is read.
 */
#include "platform/ui/UiMethods.h"

#include <map>
#include <utility>

#include "platform/scene/FieldIO.h"

namespace rh {

namespace {

std::map<std::pair<std::string, std::string>, UiMethod>& Table() {
  // A static inside the function is built on first use, so handlers can be added during static
  // initialization in whatever order that runs.
  static std::map<std::pair<std::string, std::string>, UiMethod> table;
  return table;
}

const char* KindName(UiArgKind k) {
  switch (k) {
    case UiArgKind::None: return "nothing";
    case UiArgKind::Bool: return "a bool";
    case UiArgKind::Float: return "a number";
    case UiArgKind::Int: return "a whole number";
    case UiArgKind::String: return "a text";
    case UiArgKind::Object: return "an object";
    case UiArgKind::Pointer: return "pointer event data";
  }
  return "?";
}

bool Accepts(UiArgKind method, UiArgKind given) {
  // A whole number suits a handler that takes a number because the reader fills both fields: 3
  // gives i = 3 and f = 3.0. The reverse is refused, as a fraction would be lost.
  return method == given || (method == UiArgKind::Float && given == UiArgKind::Int);
}

// The component of `target` that has the call's method, and that method.
std::pair<Component*, const UiMethod*> Resolve(const GameObject* target, const PersistentCall& call) {
  for (const auto& c : target->components()) {
    if (!c->IsAlive()) continue;
    // An empty component name matches any type, so the first living component with the handler
    // wins and the order of components decides.
    if (!call.component.empty() && call.component != c->typeName()) continue;
    if (const UiMethod* m = UiMethods::Find(c->typeName(), call.method)) return {c.get(), m};
  }
  return {nullptr, nullptr};
}

}  // namespace

bool UiMethods::Add(UiMethod method) {
  // The key copies its strings before `method` is moved from. Adding the same type and name again
  // replaces the earlier handler.
  auto key = std::make_pair(method.type, method.name);
  Table()[key] = std::move(method);
  return true;
}

const UiMethod* UiMethods::Find(const std::string& type, const std::string& name) {
  auto it = Table().find({type, name});
  return it == Table().end() ? nullptr : &it->second;
}

bool UiMethods::HasName(const std::string& name) {
  // The key sorts by type first, so a search by name alone has to walk the table.
  for (const auto& [key, m] : Table())
    if (key.second == name) return true;
  return false;
}

bool InvokePersistentCall(const PersistentCall& call, const UiCallArgs& eventArgs) {
  GameObject* target = call.target.get();
  if (!target) return false;
  auto [component, method] = Resolve(target, call);
  // False means that nothing ran: the target is gone or has no matching component.
  if (!component) return false;
  if (!call.hasArgument) {
    method->call(component, eventArgs);
    return true;
  }
  // The call is const, so the object pointer goes into a copy. It is fetched from the reference at
  // this moment, not kept from loading.
  UiCallArgs fixed = call.argument;
  fixed.object = call.argumentObject.get();
  method->call(component, fixed);
  return true;
}

namespace detail {

void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, UiArgKind eventKind, LoadContext& ctx) {
  calls.clear();
  if (j.is_null()) return;
  if (!j.is_array()) {
    ctx.Error("expected a list of calls [{\"target\": {\"ref\": ...}, \"method\": ...}]");
    return;
  }
  calls.resize(j.size());  // sized first: the fixups below keep references into it
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    PersistentCall& call = calls[i];
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("target")) {
      ctx.Error("a call needs a \"target\" and a \"method\"");
      // A rejected entry stays in the list without a target, so invoking it does nothing and the
      // indexes of the others hold.
      continue;
    }
    call.method = e["method"].get<std::string>();
    if (e.contains("component")) {
      if (e["component"].is_string()) call.component = e["component"].get<std::string>();
      else ctx.Error("\"component\" must be a type name");
    }
    if (!UiMethods::HasName(call.method)) {
      ctx.Error("no handler named '" + call.method + "' is registered");
      continue;
    }
    if (e.contains("argument")) {
      const Json& a = e["argument"];
      call.hasArgument = true;
      if (a.is_boolean()) {
        call.argument.kind = UiArgKind::Bool;
        call.argument.b = a.get<bool>();
      } else if (a.is_number_integer()) {
        // Whole numbers also pass is_number, so they have to be tested before the general case.
        call.argument.kind = UiArgKind::Int;
        call.argument.i = a.get<int>();
        call.argument.f = float(call.argument.i);
      } else if (a.is_number()) {
        call.argument.kind = UiArgKind::Float;
        call.argument.f = a.get<float>();
      } else if (a.is_string()) {
        call.argument.kind = UiArgKind::String;
        call.argument.s = a.get<std::string>();
      } else if (a.is_object()) {
        call.argument.kind = UiArgKind::Object;
        ReadObjectRef(a, ctx, [&call](GameObject* g, const Json&) { call.argumentObject = Ref<GameObject>(g); });
      } else {
        ctx.Error("unusable argument for '" + call.method + "'");
        // The call itself is kept and will pass on the event's own value.
        call.hasArgument = false;
      }
    }
    // The place is copied now because ctx.where may name something else by the time the callback
    // runs. For the same reason the callback adds to ctx.errors with this copy.
    const std::string where = ctx.where;
    ReadObjectRef(e["target"], ctx, [&call, &ctx, where, eventKind](GameObject* g, const Json&) {
      if (!g) return;
      call.target = Ref<GameObject>(g);
      auto [component, method] = Resolve(g, call);
      if (!component) {
        ctx.errors.push_back(where + ": object '" + g->name() + "' has no " +
                             (call.component.empty() ? std::string("component") : call.component) + " with a handler '" +
                             call.method + "'");
        return;
      }
      // A fixed argument replaces the event's value, so its kind is the one that counts. A Bool
      // event without an argument, wired to a Float handler, reports "takes a number but would get
      // a bool". Handlers that take nothing accept any kind.
      const UiArgKind given = call.hasArgument ? call.argument.kind : eventKind;
      if (method->arg != UiArgKind::None && !Accepts(method->arg, given))
        ctx.errors.push_back(where + ": " + method->type + "." + call.method + " takes " + KindName(method->arg) +
                             " but would get " + KindName(given));
    });
  }
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls, const SaveContext& ctx) {
  Json a = Json::array();
  for (const PersistentCall& call : calls) {
    Json e = Json::object();
    e["target"] = WriteObjectRef(call.target.get(), ctx);
    // The component is written only when content named one, so an open call stays open after
    // saving and loading.
    if (!call.component.empty()) e["component"] = call.component;
    e["method"] = call.method;
    if (call.hasArgument) {
      switch (call.argument.kind) {
        case UiArgKind::Bool: e["argument"] = call.argument.b; break;
        case UiArgKind::Int: e["argument"] = call.argument.i; break;
        case UiArgKind::Float: e["argument"] = call.argument.f; break;
        case UiArgKind::String: e["argument"] = call.argument.s; break;
        case UiArgKind::Object: e["argument"] = WriteObjectRef(call.argumentObject.get(), ctx); break;
        // The remaining kinds have no form in content, so no argument is written for them.
        default: break;
      }
    }
    a.push_back(std::move(e));
  }
  return a;
}

}  // namespace detail

}  // namespace rh
