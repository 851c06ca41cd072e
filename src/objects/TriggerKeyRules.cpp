#include "objects/TriggerKeyRules.h"

#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace {

struct Role {
  std::string type, field;
};

std::vector<Role>& Senders() {
  static std::vector<Role> r{{"ObjectKey", "m_key"}, {"ObjectSwitch", "m_keys"}, {"ObjectSwitchPress", "m_key"}};
  return r;
}
std::vector<Role>& Receivers() {
  static std::vector<Role> r{{"ObjectDoorKey", "m_key"}, {"ObjectDoor", "m_key"}};
  return r;
}

// The keys a component's field holds: a text, or a list of texts. Empty keys are the
// required-field check's to report.
std::vector<std::string> KeysOf(const rh::Component& c, const std::string& field) {
  std::vector<std::string> out;
  const rh::ComponentTypeInfo* info = rh::ComponentRegistry::Find(c.typeName());
  const rh::FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f) return out;
  const nlohmann::json v = f->save(&c, rh::SaveContext{});
  if (v.is_string() && !v.get<std::string>().empty()) out.push_back(v.get<std::string>());
  if (v.is_array())
    for (auto& k : v)
      if (k.is_string() && !k.get<std::string>().empty()) out.push_back(k.get<std::string>());
  return out;
}

struct Found {
  std::string path;  // names from the level's root
  const rh::Component* component;
  std::string type;
  std::vector<std::string> keys;
};

void Collect(const rh::GameObject& g, const std::string& path, const std::vector<Role>& roles, std::vector<Found>& out) {
  for (auto& c : g.components())
    for (const Role& r : roles)
      if (r.type == c->typeName()) out.push_back({path, c.get(), r.type, KeysOf(*c, r.field)});
  for (auto& child : g.children()) Collect(*child, path + "/" + child->name(), roles, out);
}

std::string SyncKeyOf(const Found& lever) {
  const std::vector<std::string> sync = KeysOf(*lever.component, "m_syncKey");
  return sync.empty() ? "" : sync.front();
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

void TriggerKeyRules::Check(const rh::GameObject& level, const std::string& file, std::vector<std::string>& errors) {
  std::vector<Found> senders, receivers;
  Collect(level, level.name(), Senders(), senders);
  Collect(level, level.name(), Receivers(), receivers);
  std::set<std::string> sent, received, gates;
  for (auto& s : senders) sent.insert(s.keys.begin(), s.keys.end());
  for (auto& r : receivers) {
    received.insert(r.keys.begin(), r.keys.end());
    if (r.type == "ObjectDoorKey") gates.insert(r.keys.begin(), r.keys.end());
  }
  auto where = [&](const Found& f) { return file + ": object " + Quoted(f.path) + ": "; };
  // Levers that send something, by sync key: a lever without keys may copy one of them.
  std::set<std::string> sendingLevers;
  // Levers of one sync key move together: two of them sending different keys are one lever to
  // the player (the second already stands thrown when the ball reaches it), which the template's
  // shared default sync key makes easy to do by accident.
  std::map<std::string, const Found*> firstOfSync;
  for (auto& s : senders) {
    if (s.type != "ObjectSwitch" || s.keys.empty()) continue;
    const std::string sync = SyncKeyOf(s);
    sendingLevers.insert(sync);
    auto [first, added] = firstOfSync.emplace(sync, &s);
    if (!added && first->second->keys != s.keys)
      errors.push_back(where(s) + "the lever moves with " + Quoted(first->second->path) + " (both of sync key " +
                       Quoted(sync) + ") but sends other keys: it stands thrown once that one is; give it a sync "
                       "key of its own (m_syncKey)");
  }
  for (auto& s : senders) {
    if (s.type == "ObjectKey") {
      for (auto& k : s.keys)
        if (!gates.count(k)) errors.push_back(where(s) + "door key " + Quoted(k) + " has no gate (ObjectDoorKey) of that key");
      continue;
    }
    for (auto& k : s.keys)
      if (!received.count(k)) errors.push_back(where(s) + s.type + " sends " + Quoted(k) + " but nothing has that key");
    if (s.type == "ObjectSwitch" && s.keys.empty() && !sendingLevers.count(SyncKeyOf(s)))
      errors.push_back(where(s) + "the lever sends no trigger key (m_keys) and no lever of its sync key " +
                       Quoted(SyncKeyOf(s)) + " does");
  }
  for (auto& r : receivers)
    for (auto& k : r.keys)
      if (!sent.count(k)) errors.push_back(where(r) + r.type + " has key " + Quoted(k) + " but nothing sends it");
}

bool TriggerKeyRules::AddSender(const std::string& componentType, const std::string& field) {
  Senders().push_back({componentType, field});
  return true;
}

bool TriggerKeyRules::AddReceiver(const std::string& componentType, const std::string& field) {
  Receivers().push_back({componentType, field});
  return true;
}
