/*
 * Converts component fields to and from JSON, with one FieldIO specialisation per kind of type.
 * Read reports a value of the wrong shape or range through the LoadContext and lets loading go on,
 * and single values then keep what they held before. Lists and arrays hand each element to the
 * FieldIO of its own type, so nested types work by themselves. Object references are the exception
 * to reading in place: they are only noted at first and filled in once the whole tree exists, so a
 * field must stay at its address until then.
 */
#pragma once
// JSON conversions of field values for the component registry. Include this in the .cpp that
// registers a component.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace rh {

namespace detail {
// A JSON number that fits a float (a larger one is refused, not turned into infinity).
inline bool ReadFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Written as a negated range test so that NaN, which fails every comparison, is refused as well.
  // 1e39 is refused because the largest float is about 3.4e38.
  if (!(d >= -static_cast<double>(std::numeric_limits<float>::max()) &&
        d <= static_cast<double>(std::numeric_limits<float>::max())))
    return false;
  out = static_cast<float>(d);
  return true;
}
// A whole JSON number (written 3 or 3.0) that fits T.
template <class T>
bool ReadWhole(const Json& j, T& out) {
  // The library keeps unsigned, signed and floating numbers apart, so each is checked in its own
  // type. For an 8-bit unsigned T, 300 fails here and -1 fails in the signed branch.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    // The minimum of an unsigned T says nothing about negative input, so signed and unsigned
    // targets need different tests.
    if constexpr (std::is_signed_v<T>) {
      if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) || i > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    } else {
      if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    }
    out = static_cast<T>(i);
    return true;
  }
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Within ±2^53 every whole double is exact, and wider than any field needs.
  if (!(d >= -9007199254740992.0 && d <= 9007199254740992.0) || d != std::trunc(d)) return false;
  // The range test above makes this cast well defined: 3.0 becomes 3, while 3.5 was already
  // refused.
  const int64_t i = static_cast<int64_t>(d);
  if constexpr (std::is_signed_v<T>) {
    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) || i > static_cast<int64_t>(std::numeric_limits<T>::max()))
      return false;
  } else {
    if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
  }
  out = static_cast<T>(i);
  return true;
}
// An empty result means the JSON is not a colour; FieldIO<Color> turns that into an error.
std::optional<Color> ParseColor(const Json& j);
Json WriteColor(const Color& c);
}  // namespace detail

template <>
struct FieldIO<bool> {
  // Whole numbers count as well: 0 is false and 2 is true. 1.0 is stored as a floating number and
  // is refused.
  static void Read(const Json& j, bool& v, LoadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
    else ctx.Error("expected true or false");
  }
  static Json Write(const bool& v, const SaveContext&) { return v; }
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) {
    if (!j.is_number()) {
      ctx.Error("expected a number");
      return;
    }
    // The choice is made at compile time. The helpers write to v only on success, so a refused
    // number leaves the old value.
    if constexpr (std::is_integral_v<T>) {
      if (!detail::ReadWhole(j, v)) ctx.Error("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                                              " to " + std::to_string(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
      if (!detail::ReadFloat(j, v)) ctx.Error("the number is too large");
    } else {
      v = j.get<T>();
    }
  }
  static Json Write(const T& v, const SaveContext&) { return v; }
};

template <>
struct FieldIO<std::string> {
  static void Read(const Json& j, std::string& v, LoadContext& ctx) {
    // A whole number is taken as its digits, so 42 written without quotes becomes "42"; 4.5 is
    // refused.
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_number_integer()) v = j.dump();
    else ctx.Error("expected a text");
  }
  static Json Write(const std::string& v, const SaveContext&) { return v; }
};

template <>
struct FieldIO<Vec2> {
  static void Read(const Json& j, Vec2& v, LoadContext& ctx) {
    // Read into a temporary, so a good x with a bad y does not leave the field half changed.
    Vec2 r;
    // The size and key tests come first, since indexing a constant JSON value needs the entry to
    // exist. Entries after the second are ignored.
    if (j.is_array() && j.size() >= 2 && detail::ReadFloat(j[0], r.x) && detail::ReadFloat(j[1], r.y)) v = r;
    else if (j.is_object() && j.contains("x") && j.contains("y") && detail::ReadFloat(j["x"], r.x) &&
             detail::ReadFloat(j["y"], r.y))
      v = r;
    else ctx.Error("expected [x, y]");
  }
  static Json Write(const Vec2& v, const SaveContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldIO<Vec3> {
  static void Read(const Json& j, Vec3& v, LoadContext& ctx) {
    // z starts at 0 and not at the field's old value: [1, 2] gives (1, 2, 0) even if z was 5.
    Vec3 r{0, 0, 0};
    bool ok = false;
    if (j.is_array() && j.size() >= 2) {
      ok = detail::ReadFloat(j[0], r.x) && detail::ReadFloat(j[1], r.y);
      if (ok && j.size() > 2 && j[2].is_number()) ok = detail::ReadFloat(j[2], r.z);
    } else if (j.is_object() && j.contains("x") && j.contains("y")) {
      ok = detail::ReadFloat(j["x"], r.x) && detail::ReadFloat(j["y"], r.y);
      if (ok && j.contains("z")) ok = detail::ReadFloat(j["z"], r.z);
    }
    if (ok) v = r;
    else ctx.Error("expected [x, y, z]");
  }
  static Json Write(const Vec3& v, const SaveContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldIO<Color> {
  static void Read(const Json& j, Color& v, LoadContext& ctx) {
    if (auto c = detail::ParseColor(j)) v = *c;
    else ctx.Error("expected a colour [r, g, b, a] or \"#rrggbb\"");
  }
  static Json Write(const Color& v, const SaveContext&) { return detail::WriteColor(v); }
};

template <class E>
struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
      int n = 0;
      const auto& names = EnumNames<E>::Get();
      // An enum without registered names accepts any number that fits an int. With names for 0 and
      // 1 only, 5 is an error.
      const bool known = detail::ReadWhole(j, n) &&
                         (names.empty() || std::any_of(names.begin(), names.end(), [&](const auto& e) {
                            return static_cast<int>(e.second) == n;
                          }));
      if (known) v = static_cast<E>(n);
      else ctx.Error("unknown value " + j.dump());
      return;
    }
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      for (auto& [name, value] : EnumNames<E>::Get())
        if (s == name) {
          v = value;
          return;
        }
      ctx.Error("unknown value '" + s + "'");
      return;
    }
    ctx.Error("expected a name or a number");
  }
  static Json Write(const E& v, const SaveContext&) {
    // The first entry with this value wins when two names share it; a value without a name is
    // written as its number.
    for (auto& [name, value] : EnumNames<E>::Get())
      if (value == v) return name;
    return static_cast<int>(v);
  }
};

template <class T>
struct FieldIO<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    // null empties the list, while any other value that is not a list is an error and leaves the
    // contents alone.
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_array()) {
      ctx.Error("expected a list");
      return;
    }
    // Clearing first makes resize build fresh elements, so an entry that fails to read holds a
    // default and not the old element.
    v.clear();
    v.resize(j.size());  // sized first: references into it stay valid for the fixups
    for (size_t i = 0; i < j.size(); ++i) FieldIO<T>::Read(j[i], v[i], ctx);
  }
  static Json Write(const std::vector<T>& v, const SaveContext& ctx) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldIO<T>::Write(e, ctx));
    return a;
  }
};

template <class T, size_t N>
struct FieldIO<std::array<T, N>> {
  static void Read(const Json& j, std::array<T, N>& v, LoadContext& ctx) {
    // Tested before anything is written, so a list that is too long changes nothing.
    if (!j.is_array() || j.size() > N) {
      ctx.Error("expected a list of at most " + std::to_string(N));
      return;
    }
    // A shorter list sets only the front: with N = 4 and two entries, v[2] and v[3] keep their
    // values.
    for (size_t i = 0; i < j.size(); ++i) FieldIO<T>::Read(j[i], v[i], ctx);
  }
  static Json Write(const std::array<T, N>& v, const SaveContext& ctx) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldIO<T>::Write(e, ctx));
    return a;
  }
};

template <>
struct FieldIO<LayerMask> {
  static void Read(const Json& j, LayerMask& v, LoadContext& ctx);
  static Json Write(const LayerMask& v, const SaveContext&);
};

namespace detail {
// Reads {"ref": path} / {"id": [index, generation]} / null; resolution happens after the
// whole tree exists. `assign` receives the object (or null for an empty reference).
void ReadObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*, const Json&)> assign);
Json WriteObjectRef(const GameObject* target, const SaveContext& ctx);
// The type test is passed in as a function, so this one needs no template of its own.
Component* PickComponent(GameObject* g, const Json& j, const std::function<bool(Component*)>& isType);
}  // namespace detail

template <class T>
struct FieldIO<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    // Emptied at once, so the reference stays null if it cannot be resolved.
    v.reset();
    // Copied because the context may have moved on to another field by the time the reference is
    // resolved.
    std::string where = ctx.where;
    // May run long after Read returns. It captures v and ctx by reference, so both must still
    // exist at the same address then.
    detail::ReadObjectRef(j, ctx, [&v, &ctx, where](GameObject* g, const Json& spec) {
      if (!g) return;
      if constexpr (std::is_same_v<T, GameObject>) {
        v = Ref<T>(g);
      } else if constexpr (std::is_same_v<T, Transform>) {
        // No search is needed, because an object has exactly one transform.
        v = Ref<T>(g->transform());
      } else {
        Component* c = detail::PickComponent(g, spec, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        if (!c) {
          // Added to the list directly, with the saved location, so the message names the field
          // that held the reference.
          ctx.errors.push_back(where + ": object '" + g->name() + "' has no " + T::kTypeName);
          return;
        }
        // The dynamic_cast in the search has already proved the type, so a static_cast is enough.
        v = Ref<T>(static_cast<T*>(c));
      }
    });
  }
  static Json Write(const Ref<T>& v, const SaveContext& ctx) {
    T* t = v.get();
    // An empty reference, or one whose target was destroyed, is saved as null.
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::WriteObjectRef(t, ctx);
    } else {
      Json j = detail::WriteObjectRef(static_cast<Component*>(t)->gameObject(), ctx);
      if constexpr (!std::is_same_v<T, Transform>) {
        // Which of several components of the type.
        auto all = static_cast<Component*>(t)->gameObject()->template GetComponents<T>();
        // The first component of the type needs no index, which keeps the usual case short. The
        // third of three gets "index": 2.
        for (size_t i = 0; i < all.size(); ++i)
          if (all[i] == t && i > 0) j["index"] = i;
      }
      return j;
    }
  }
};

template <>
struct FieldIO<TemplateRef> {
  static void Read(const Json& j, TemplateRef& v, LoadContext& ctx);
  static Json Write(const TemplateRef& v, const SaveContext& ctx);
};

}  // namespace rh
