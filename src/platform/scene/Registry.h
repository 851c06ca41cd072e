#pragma once
// The component registry: creates components by type name and binds JSON fields to members
// by their names, so content binds to code without hand-written parsing per class.
//
//   class ObjectSaw : public rh::Component {
//    public:
//     RH_COMPONENT_TYPE(ObjectSaw)
//     std::vector<rh::Vec3> m_path;
//     float m_moveTime = 4;
//     rh::Ref<rh::Transform> m_saw;
//   };
//   // in ObjectSaw.cpp:
//   RH_REGISTER_COMPONENT(ObjectSaw, RH_FIELD(m_path), RH_FIELD(m_moveTime), RH_FIELD_REQUIRED(m_saw));
//
// A required field is one the component cannot work without: a reference (or template
// reference) that must be set, a list or a text that must not be empty. The content check
// (MissingRequiredFields in Template.h) rejects any template, level object or scene object
// that leaves one unset, so the component may rely on it without a null test.
//
// A placed field is required of every object a level or scene places, but its template may
// leave it unset: what only the placing can say (a saw's path, a door's trigger key). The
// hint tells the designer how to set it:
//   RH_FIELD_PLACED(m_path, "draw the saw as a polyline: its points are the path")
//
// Field values in JSON: numbers, booleans, strings, [x, y(, z)] vectors, [r, g, b(, a)] or
// "#rrggbb(aa)" colours, arrays for vectors of values, enum names or numbers, and references
// {"ref": "path/inside/the/tree"} (to an object, or to a component of the field's type on it).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace rh {

class GameObject;
class Transform;
using Json = nlohmann::json;

// Collects problems while a tree is being read; names where each one happened.
struct LoadContext {
  GameObject* root = nullptr;          // root of the tree being read (paths are relative to it)
  const std::vector<GameObject*>* roots = nullptr;  // for scenes: all roots
  std::string where;                    // "template 'coin' / object 'label' / ObjectCoin"
  std::vector<std::string> errors;
  std::vector<std::function<void()>> fixups;  // run once the whole tree exists
  // Maps an id written by a clone to the object it referred to (outside references).
  std::function<Object*(const Json&)> resolveExternal;
  void Error(const std::string& msg) { errors.push_back(where.empty() ? msg : where + ": " + msg); }
  GameObject* ResolvePath(const std::string& path) const;
};

// Writes references relative to `root`; references outside it are written by id.
struct SaveContext {
  const GameObject* root = nullptr;
  std::string PathOf(const GameObject* target) const;  // "" when outside the tree
};

// Per-type conversion. Specialise FieldIO<T> for further value types (the render and audio
// modules add theirs).
template <class T, class = void>
struct FieldIO;

struct FieldInfo {
  std::string name;
  std::string typeName;   // for the level checker's messages
  std::function<void(Component*, const Json&, LoadContext&)> load;
  std::function<Json(const Component*, const SaveContext&)> save;
  bool required = false;
  bool placed = false;  // required only where the object is placed, not in its template
  std::string hint;     // for placed fields: how to set it
  std::function<bool(const Component*)> isSet;  // for required fields: has content set it?
};

// Whether a value of a field counts as set: IsSet(value), given for the types a field can
// leave empty (so RH_FIELD_REQUIRED on a number does not compile).
template <class T, class = void>
struct FieldPresence {};

struct ComponentTypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(const std::string& field) const;
};

class ComponentRegistry {
 public:
  static const ComponentTypeInfo* Find(const std::string& typeName);
  static const std::map<std::string, ComponentTypeInfo>& All();
  static bool Add(ComponentTypeInfo info);

  template <class C>
  static bool Register(const char* name, std::vector<FieldInfo> fields) {
    ComponentTypeInfo info;
    info.name = name;
    info.create = [] { return std::unique_ptr<Component>(new C()); };
    info.fields = std::move(fields);
    return Add(std::move(info));
  }
};

// Applies the JSON object `fields` ({"m_x": 1, ...}) to a component of a registered type.
// Unknown field names are errors (typos must not pass silently).
void ApplyFields(Component* c, const Json& fields, LoadContext& ctx);
Json SaveFields(const Component* c, const SaveContext& ctx);

template <class C, class M>
FieldInfo MakeField(const char* name, M C::*member, const char* typeName = "") {
  FieldInfo f;
  f.name = name;
  f.typeName = typeName;
  f.load = [member](Component* c, const Json& j, LoadContext& ctx) {
    FieldIO<M>::Read(j, static_cast<C*>(c)->*member, ctx);
  };
  f.save = [member](const Component* c, const SaveContext& ctx) {
    return FieldIO<M>::Write(static_cast<const C*>(c)->*member, ctx);
  };
  return f;
}

template <class C, class M>
FieldInfo MakeRequiredField(const char* name, M C::*member) {
  FieldInfo f = MakeField(name, member, name);
  f.required = true;
  f.isSet = [member](const Component* c) { return FieldPresence<M>::IsSet(static_cast<const C*>(c)->*member); };
  return f;
}

template <class C, class M>
FieldInfo MakePlacedField(const char* name, M C::*member, const char* hint) {
  FieldInfo f = MakeRequiredField(name, member);
  f.placed = true;
  f.hint = hint;
  return f;
}

#define RH_FIELD(member) ::rh::MakeField(#member, &RH_CURRENT_TYPE::member, #member)
#define RH_FIELD_REQUIRED(member) ::rh::MakeRequiredField(#member, &RH_CURRENT_TYPE::member)
#define RH_FIELD_PLACED(member, hint) ::rh::MakePlacedField(#member, &RH_CURRENT_TYPE::member, hint)
#define RH_REGISTER_COMPONENT(Type, ...)                                                   \
  [[maybe_unused]] static const bool rh_registered_##Type = [] {                          \
    using RH_CURRENT_TYPE [[maybe_unused]] = Type;                                        \
    return ::rh::ComponentRegistry::Register<Type>(#Type, std::vector<::rh::FieldInfo>{__VA_ARGS__}); \
  }()

// An enum's names for JSON ("Heart", "Coin", ...). Specialise for enums read by name.
template <class E>
struct EnumNames {
  static const std::vector<std::pair<const char*, E>>& Get() {
    static const std::vector<std::pair<const char*, E>> none;
    return none;
  }
};

// A set of physics/render layers, written as a list of layer names or a number.
struct LayerMask {
  uint32_t bits = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t b) : bits(b) {}
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

// Named layers (0 … 31). Layer 0 is "Default".
class Layers {
 public:
  static int NameToLayer(const std::string& name);     // -1 when unknown
  static std::string LayerToName(int layer);
  static void Define(int layer, const std::string& name);
  static LayerMask Mask(std::initializer_list<const char*> names);
};

// A reference to an object template: a named template of the content, or an object inside
// the tree used as a template ({"ref": "path"}).
struct TemplateRef {
  std::string name;        // named template
  Ref<GameObject> object;  // or an object of the scene
  bool empty() const { return name.empty() && !object.id().valid(); }
};

template <class T>
struct FieldPresence<Ref<T>> {
  static bool IsSet(const Ref<T>& v) { return v.get() != nullptr; }
};
template <>
struct FieldPresence<TemplateRef> {
  static bool IsSet(const TemplateRef& v) { return !v.name.empty() || Object::Find(v.object.id()) != nullptr; }
};
template <>
struct FieldPresence<std::string> {
  static bool IsSet(const std::string& v) { return !v.empty(); }
};
// A list is set when it has entries, and each entry is set where entries can be empty.
template <class T>
struct FieldPresence<std::vector<T>> {
  static bool IsSet(const std::vector<T>& v) {
    if (v.empty()) return false;
    if constexpr (requires(const T& e) { FieldPresence<T>::IsSet(e); })
      for (const T& e : v)
        if (!FieldPresence<T>::IsSet(e)) return false;
    return true;
  }
};

}  // namespace rh
