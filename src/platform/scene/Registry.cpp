/*
 * Binds JSON to components and back through a process-wide table of types keyed by name.
 * ApplyFields looks up a component's type and lets each field's loader convert its value,
 * gathering problems in the LoadContext; SaveFields runs the savers the other way. A reference
 * given as a path may point to an object that is not built yet, so ReadObjectRef queues it as a
 * fixup for the owner of the context to run later. Layer names are shared state too and must be
 * defined before masks are read by name.
 */
#include "platform/scene/Registry.h"

#include <cstdio>

#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {

namespace {
// A function-local static is built on first use, so the static initialisers of
// RH_REGISTER_COMPONENT can run in any order across source files.
std::map<std::string, ComponentTypeInfo>& Types() {
  static std::map<std::string, ComponentTypeInfo> types;
  return types;
}
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

const FieldInfo* ComponentTypeInfo::FindField(const std::string& field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& typeName) {
  auto it = Types().find(typeName);
  return it == Types().end() ? nullptr : &it->second;
}
const std::map<std::string, ComponentTypeInfo>& ComponentRegistry::All() { return Types(); }
// A second registration under the same name replaces the first. The constant result gives the
// registration macro a value to initialise its static with.
bool ComponentRegistry::Add(ComponentTypeInfo info) {
  std::string name = info.name;
  Types()[name] = std::move(info);
  return true;
}

void ApplyFields(Component* c, const Json& fields, LoadContext& ctx) {
  const ComponentTypeInfo* info = ComponentRegistry::Find(c->typeName());
  if (!info) {
    ctx.Error(std::string("component type ") + c->typeName() + " is not registered");
    return;
  }
  if (!fields.is_object()) {
    ctx.Error("component fields must be an object");
    return;
  }
  // Each field's errors get their own place: with outer "object 'label'", a bad m_x of ObjectCoin
  // is reported at "object 'label' / ObjectCoin.m_x". The old value is put back after each field.
  const std::string outer = ctx.where;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "enabled") continue;
    const FieldInfo* f = info->FindField(key);
    if (!f) {
      ctx.Error(std::string(c->typeName()) + " has no field '" + key + "'");
      continue;
    }
    ctx.where = outer + (outer.empty() ? "" : " / ") + c->typeName() + "." + key;
    f->load(c, it.value(), ctx);
    ctx.where = outer;
  }
  // Applied after the loop, so SetEnabled runs once the plain values are in. References by path
  // are still waiting in the fixups at this point.
  if (fields.contains("enabled") && fields["enabled"].is_boolean()) c->SetEnabled(fields["enabled"].get<bool>());
}

Json SaveFields(const Component* c, const SaveContext& ctx) {
  Json j = Json::object();
  j["type"] = c->typeName();
  if (!c->enabled()) j["enabled"] = false;
  if (const ComponentTypeInfo* info = ComponentRegistry::Find(c->typeName()))
    for (auto& f : info->fields) j[f.name] = f.save(c, ctx);
  return j;
}

GameObject* LoadContext::ResolvePath(const std::string& path) const {
  if (roots) {
    // A scene: the first segment names a root object.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Root names may repeat: for "A/B", a root "A" without a child "B" is passed over and the next
    // "A" is tried.
    for (GameObject* r : *roots) {
      if (r->name() != first) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
  }
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Builds the path from the target upwards out of sibling indexes, which stay unambiguous where
// siblings share a name. The first child of the root's third child gives "#2/#0". The root itself
// is ".", because an empty result means "outside the tree".
std::string SaveContext::PathOf(const GameObject* target) const {
  if (!root || !target) return "";
  if (target == root) return ".";
  std::string path;
  for (const GameObject* g = target; g; g = g->parentObject()) {
    if (g == root) return path;
    const GameObject* p = g->parentObject();
    if (!p) break;
    int index = g->transform()->GetSiblingIndex();
    std::string seg = "#" + std::to_string(index);
    path = path.empty() ? seg : seg + "/" + path;
  }
  return "";  // outside the tree
}

namespace detail {

std::optional<Color> ParseColor(const Json& j) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float part[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i)
      if (!ReadFloat(j[i], part[i])) return std::nullopt;
    Color c{part[0], part[1], part[2], part[3]};
    // One part above 1 marks the whole colour as 0 to 255: [255, 128, 0] becomes about (1, 0.5,
    // 0). With three parts the alpha is the default 1, not a byte, so it is not divided.
    if (c.r > 1 || c.g > 1 || c.b > 1 || c.a > 1) c = {c.r / 255.f, c.g / 255.f, c.b / 255.f, j.size() == 4 ? c.a / 255.f : 1.0f};
    return c;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
      char* end = nullptr;
      std::string byte = s.substr(i * 2, 2);
      v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
      // strtoul stops at the first character that is not a hex digit; a leftover character in the
      // pair rejects the whole string.
      if (!end || *end) return std::nullopt;
    }
    return Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  }
  return std::nullopt;
}

Json WriteColor(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// Null and the empty string return without calling assign, so the target keeps the value it had.
// An id is looked up and assigned at once; a path waits for the fixups.
void ReadObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*, const Json&)> assign) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
  if (j.is_object() && j.contains("id") && j["id"].is_array() && j["id"].size() == 2) {
    ObjectId id{};
    if (!ReadWhole(j["id"][0], id.index) || !ReadWhole(j["id"][1], id.generation)) {
      ctx.Error("expected a reference {\"id\": [index, generation]}");
      return;
    }
    Object* o = Object::Find(id);
    GameObject* g = dynamic_cast<GameObject*>(o);
    if (!g)
      if (auto* c = dynamic_cast<Component*>(o)) g = c->gameObject();
    // g is null when the id no longer resolves, and assign is still called with it. The id of a
    // component leads to the object that owns it.
    assign(g, j);
    return;
  }
  std::string path;
  if (j.is_object() && j.contains("ref") && j["ref"].is_string()) path = j["ref"].get<std::string>();
  else if (j.is_string()) path = j.get<std::string>();
  else {
    ctx.Error("expected a reference {\"ref\": \"path\"}");
    return;
  }
  std::string where = ctx.where;
  // The fixup outlives this call. It copies the path, the place and the JSON because ctx.where
  // moves on and the JSON may be a temporary of the caller; ctx itself is held by reference and
  // must stay alive until the fixups have run.
  ctx.fixups.push_back([&ctx, path, where, assign, spec = j] {
    GameObject* g = ctx.ResolvePath(path);
    if (!g) {
      ctx.errors.push_back(where + ": reference to a missing object '" + path + "'");
      return;
    }
    assign(g, spec);
  });
}

Json WriteObjectRef(const GameObject* target, const SaveContext& ctx) {
  if (!target) return nullptr;
  std::string path = ctx.PathOf(target);
  if (!path.empty()) return Json{{"ref", path}};
  return Json{{"id", Json::array({target->id().index, target->id().generation})}};
}

// Counts only components that pass isType, so "index": 1 means the second match, whatever else
// sits between them. Without an index the first match is taken.
Component* PickComponent(GameObject* g, const Json& j, const std::function<bool(Component*)>& isType) {
  size_t want = j.is_object() && j.contains("index") && j["index"].is_number_unsigned() ? j["index"].get<size_t>() : 0;
  size_t n = 0;
  for (auto& c : g->components())
    if (isType(c.get()) && n++ == want) return c.get();
  return nullptr;
}

}  // namespace detail

void FieldIO<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    if (!detail::ReadWhole(j, v.bits)) ctx.Error("a layer mask is a whole number from 0 to 4294967295");
    return;
  }
  if (j.is_string()) {
    int l = Layers::NameToLayer(j.get<std::string>());
    if (l < 0) ctx.Error("unknown layer '" + j.get<std::string>() + "'");
    else v.bits = 1u << l;
    return;
  }
  if (!j.is_array()) {
    ctx.Error("expected a list of layer names");
    return;
  }
  // A list replaces the default instead of adding to it, so an empty list means no layers. Layers
  // 0 and 3 give 1 | 8 = 9; an unknown name is reported and the others still count.
  v.bits = 0;
  for (auto& e : j) {
    if (!e.is_string()) {
      ctx.Error("expected a layer name");
      continue;
    }
    int l = Layers::NameToLayer(e.get<std::string>());
    if (l < 0) ctx.Error("unknown layer '" + e.get<std::string>() + "'");
    else v.bits |= 1u << l;
  }
}

Json FieldIO<LayerMask>::Write(const LayerMask& v, const SaveContext&) {
  Json a = Json::array();
  for (int i = 0; i < 32; ++i)
    if (v.Contains(i)) {
      std::string n = Layers::LayerToName(i);
      // A list of names could not express a layer without a name, so the whole mask is written as
      // a number instead.
      if (n.empty()) return v.bits;
      a.push_back(n);
    }
  return a;
}

void FieldIO<TemplateRef>::Read(const Json& j, TemplateRef& v, LoadContext& ctx) {
  v = {};
  if (j.is_null()) return;
  if (j.is_string()) {
    v.name = j.get<std::string>();
    return;
  }
  if (j.is_object() && j.contains("template") && j["template"].is_string()) {
    v.name = j["template"].get<std::string>();
    return;
  }
  // The lambda keeps the address of v, so the component that holds it must not move or go away
  // before the fixups run.
  detail::ReadObjectRef(j, ctx, [&v](GameObject* g, const Json&) { v.object = Ref<GameObject>(g); });
}

Json FieldIO<TemplateRef>::Write(const TemplateRef& v, const SaveContext& ctx) {
  if (!v.name.empty()) return v.name;
  if (GameObject* g = v.object.get()) return detail::WriteObjectRef(g, ctx);
  return nullptr;
}

int Layers::NameToLayer(const std::string& name) {
  auto& n = LayerNames();
  for (int i = 0; i < 32; ++i)
    if (n[i] == name) return i;
  return -1;
}
std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? LayerNames()[layer] : ""; }
void Layers::Define(int layer, const std::string& name) {
  if (layer >= 0 && layer < 32) LayerNames()[layer] = name;
}
// Unknown names are left out without a report, so the layers must be defined before this is
// called.
LayerMask Layers::Mask(std::initializer_list<const char*> names) {
  LayerMask m;
  for (const char* n : names) {
    int l = NameToLayer(n);
    if (l >= 0) m.bits |= 1u << l;
  }
  return m;
}

}  // namespace rh
