/*
 * Turns rig JSON into a SkeletonData in two stages: LoadRig parses the text, then a Loader walks
 * the document and fills the data in place. Sections are read in dependency order, because each
 * name reference is resolved to an index or checked against what has already been stored. Field
 * helpers check presence, type and range before a value is used, and the first failure abandons
 * the whole load. The half-filled data is then dropped, so a caller gets either a complete rig or
 * a null pointer with a message.
 */
#include "platform/anim/RigLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

namespace rh {

namespace {

using Json = nlohmann::json;

// Carries the message without the rig's name, which LoadRig puts in front. It does not derive from
// std::exception, so it needs its own catch clause there.
struct RigError {
  std::string message;
};

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Uses %g so that messages show 1.5 rather than the 1.500000 that std::to_string would give.
std::string Num(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}

// Reads one rig; every failure throws RigError with the element's description, which
// LoadRig turns into the result's error.
class Loader {
 public:
  // Keeps a reference to `out`, which must outlive the loader. The lookups made while reading
  // search this same object, so they see just the elements stored so far.
  explicit Loader(SkeletonData& out) : d_(out) {}

  void Read(const Json& root) {
    if (!root.is_object()) Fail("the top level must be an object");
    AllowOnly(root, {"version", "bones", "slots", "skins", "events", "animations"}, "the top level");
    // The version may be left out, but if present it must be the integer 1; 1.0 is rejected
    // because it parses as a floating-point number.
    if (root.contains("version") && !(root.at("version").is_number_integer() && root.at("version") == 1))
      Fail("unsupported version " + root.at("version").dump() + " (expected 1)");
    if (!root.contains("bones")) Fail("has no bones");
    // The order matters: slots look up bones, skins look up slots, and animations look up bones,
    // slots, events and skin attachments. Reading a section earlier would make valid references
    // look unknown.
    ReadBones(ArrayAt(root, "bones", "the top level"));
    if (root.contains("slots")) ReadSlots(ArrayAt(root, "slots", "the top level"));
    if (root.contains("skins")) ReadSkins(ObjectAt(root, "skins", "the top level"));
    if (root.contains("events")) ReadEvents(ArrayAt(root, "events", "the top level"));
    // Has to wait until the skins are read, since slots name their setup attachments before any
    // skin exists. It also runs when the rig has no skins, so a slot with a setup attachment then
    // fails.
    CheckSetupAttachments();
    if (root.contains("animations")) ReadAnimations(ObjectAt(root, "animations", "the top level"));
  }

 private:
  // Marked noreturn so that functions such as ParseCurve may end in a call to Fail without a
  // return statement.
  [[noreturn]] static void Fail(const std::string& what) { throw RigError{what}; }

  // --- field access -------------------------------------------------------------------
  static void AllowOnly(const Json& obj, std::initializer_list<const char*> keys, const std::string& where) {
    for (const auto& [key, value] : obj.items()) {
      (void)value;
      // Unknown keys are errors so that a misspelt optional field, such as "rotaton", is reported
      // instead of silently taking its default.
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
        Fail(where + " has unknown field " + Quoted(key));
    }
  }
  // The key must be present, so callers test contains() first; at() would otherwise throw the JSON
  // library's own exception, with a message that lacks `where`. A key present with a null value
  // fails the type check.
  static const Json& ArrayAt(const Json& obj, const char* key, const std::string& where) {
    const Json& v = obj.at(key);
    if (!v.is_array()) Fail(where + " field " + Quoted(key) + " must be an array");
    return v;
  }
  static const Json& ObjectAt(const Json& obj, const char* key, const std::string& where) {
    const Json& v = obj.at(key);
    if (!v.is_object()) Fail(where + " field " + Quoted(key) + " must be an object");
    return v;
  }
  static const Json& ObjectItem(const Json& v, const std::string& where) {
    if (!v.is_object()) Fail(where + " must be an object");
    return v;
  }
  // The fallback applies only when the key is absent. A present null or string is an error, not a
  // request for the default.
  static float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const Json& v = obj.at(key);
    if (!v.is_number()) Fail(where + " field " + Quoted(key) + " must be a number");
    const float f = v.get<float>();
    // A JSON number can fit a double yet exceed a float: 1e39 becomes infinity here and is refused
    // before it can reach the matrices.
    if (!std::isfinite(f)) Fail(where + " field " + Quoted(key) + " is out of range");
    return f;
  }
  static float RequiredNumber(const Json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) Fail(where + " field " + Quoted(key) + " is missing");
    return Number(obj, key, 0, where);
  }
  // `fallback` is ignored when `required` is true, so those callers pass 0. Zero itself is
  // accepted.
  static float NonNegative(const Json& obj, const char* key, float fallback, bool required,
                           const std::string& where) {
    const float f = required ? RequiredNumber(obj, key, where) : Number(obj, key, fallback, where);
    if (f < 0) Fail(where + " field " + Quoted(key) + " must not be negative");
    return f;
  }
  static std::string String(const Json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) Fail(where + " field " + Quoted(key) + " is missing");
    const Json& v = obj.at(key);
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
      Fail(where + " field " + Quoted(key) + " must be a non-empty string");
    return v.get<std::string>();
  }
  // Only a missing key gives the empty string; "" written in the file still fails in String. An
  // empty result therefore means the field was left out.
  static std::string OptionalString(const Json& obj, const char* key, const std::string& where) {
    return obj.contains(key) ? String(obj, key, where) : std::string{};
  }

  // A missing colour means white, which leaves the other factors unchanged when CollectDraws
  // multiplies colours. Six digits imply full opacity: "FF8000" gives 1, 128/255 (about 0.502), 0
  // and alpha 1.
  static Color ParseColor(const Json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) return Color::White();
    const Json& v = obj.at(key);
    // A value that is not a string becomes empty text. The digit test passes on empty text, so it
    // is the length test that rejects it.
    const std::string text = v.is_string() ? v.get<std::string>() : std::string{};
    // The cast is needed because isxdigit is undefined for negative char values, which bytes of
    // non-ASCII text can be. Checking every digit first also means stoi below cannot throw.
    const bool hex = std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex || (text.size() != 6 && text.size() != 8))
      Fail(where + " colour " + v.dump() + " is not \"RRGGBB\" or \"RRGGBBAA\"");
    auto channel = [&](std::size_t i) {
      return static_cast<float>(std::stoi(text.substr(i * 2, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), text.size() == 8 ? channel(3) : 1.0f};
  }

  // A key without "curve" is linear. Comparing a JSON value with a string is simply false for
  // other types, so an array falls through to the Bezier case and anything unmatched reaches the
  // final Fail.
  static Curve ParseCurve(const Json& key, const std::string& where) {
    Curve c;
    if (!key.contains("curve")) return c;
    const Json& v = key.at("curve");
    if (v == "linear") return c;
    if (v == "stepped") {
      c.type = CurveType::Stepped;
      return c;
    }
    if (v.is_array() && v.size() == 4 && std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); })) {
      c.type = CurveType::Bezier;
      c.cx1 = v[0].get<float>();
      c.cy1 = v[1].get<float>();
      c.cx2 = v[2].get<float>();
      c.cy2 = v[3].get<float>();
      // Curve::Apply bisects on x and relies on x rising with t, which holds only while both x
      // values stay in 0..1. The y values merely have to be finite, so a curve may overshoot, for
      // example with cy2 = 1.5.
      if (c.cx1 < 0 || c.cx1 > 1 || c.cx2 < 0 || c.cx2 > 1 || !std::isfinite(c.cy1) || !std::isfinite(c.cy2))
        Fail(where + ": curve x values must lie in 0..1");
      return c;
    }
    Fail(where + ": curve must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
  }

  // --- sections -----------------------------------------------------------------------
  void ReadBones(const Json& bones) {
    if (bones.empty()) Fail("has no bones");
    for (std::size_t i = 0; i < bones.size(); ++i) {
      // The index identifies the bone until its name is known; later messages use the name.
      const std::string at = "bone " + std::to_string(i);
      const Json& b = ObjectItem(bones[i], at);
      BoneData bone;
      bone.name = String(b, "name", at);
      const std::string where = "bone " + Quoted(bone.name);
      AllowOnly(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}, where);
      // Names must be unique because every later reference goes through FindBone, which stops at
      // the first match.
      if (d_.FindBone(bone.name) >= 0) Fail("duplicate " + where);
      if (b.contains("parent")) {
        const std::string parent = String(b, "parent", where);
        // The current bone is not stored yet, so the lookup can only find earlier ones and a
        // parent's index is always smaller than its child's. This rules out cycles and lets
        // Skeleton::UpdateWorldTransform work in one forward pass.
        bone.parent = d_.FindBone(parent);
        if (bone.parent < 0) {
          if (parent == bone.name) Fail(where + " is its own parent");
          // Runs only on the failure path, to tell a wrongly ordered parent from one that does not
          // exist. These later entries have not been validated, hence the is_object and contains
          // tests before the const operator[], which requires the key to exist.
          const bool later = std::any_of(bones.begin() + static_cast<std::ptrdiff_t>(i), bones.end(), [&](const Json& o) {
            return o.is_object() && o.contains("name") && o["name"] == parent;
          });
          Fail(where + (later ? " has parent " + Quoted(parent) + " listed after it"
                              : " refers to unknown parent bone " + Quoted(parent)));
        }
      }
      bone.x = Number(b, "x", 0, where);
      bone.y = Number(b, "y", 0, where);
      bone.rotation = Number(b, "rotation", 0, where);
      bone.scaleX = Number(b, "scaleX", 1, where);
      bone.scaleY = Number(b, "scaleY", 1, where);
      bone.length = NonNegative(b, "length", 0, false, where);
      d_.bones.push_back(std::move(bone));
    }
  }

  // Slots keep their order in the array. Their indices are what skins and slot timelines store,
  // and CollectDraws emits pictures in the same order.
  void ReadSlots(const Json& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const std::string at = "slot " + std::to_string(i);
      const Json& s = ObjectItem(slots[i], at);
      SlotData slot;
      slot.name = String(s, "name", at);
      const std::string where = "slot " + Quoted(slot.name);
      AllowOnly(s, {"name", "bone", "attachment", "color"}, where);
      if (d_.FindSlot(slot.name) >= 0) Fail("duplicate " + where);
      const std::string bone = String(s, "bone", where);
      slot.bone = d_.FindBone(bone);
      if (slot.bone < 0) Fail(where + " refers to unknown bone " + Quoted(bone));
      // Only the name is stored here; CheckSetupAttachments verifies it after the skins are read.
      slot.attachment = OptionalString(s, "attachment", where);
      slot.color = ParseColor(s, "color", where);
      d_.slots.push_back(std::move(slot));
    }
  }

  // The nesting is skin, then slot, then attachment name. The JSON library's default object type
  // sorts its keys, so skins are stored in name order, not file order.
  void ReadSkins(const Json& skins) {
    for (const auto& [skinName, slotsJson] : skins.items()) {
      const std::string where = "skin " + Quoted(skinName);
      auto skin = std::make_shared<Skin>(skinName);
      for (const auto& [slotName, attachments] : ObjectItem(slotsJson, where).items()) {
        const int slot = d_.FindSlot(slotName);
        if (slot < 0) Fail(where + " refers to unknown slot " + Quoted(slotName));
        const std::string slotWhere = where + " slot " + Quoted(slotName);
        for (const auto& [name, a] : ObjectItem(attachments, slotWhere).items()) {
          // Skeleton::SetAttachment takes an empty name as the order to clear the slot, so an
          // attachment with that name could never be selected.
          if (name.empty()) Fail(slotWhere + " has an attachment with an empty name");
          // The skin receives a pointer to the stored attachment, not a copy; SkeletonData keeps
          // the object itself.
          skin->SetAttachment(slot, name, &ReadAttachment(a, name, where + " attachment " + Quoted(slotName + "/" + name)));
        }
      }
      d_.skins.push_back(std::move(skin));
    }
    // Stays null when no skin is called "default"; Skeleton::GetAttachment tests for that.
    d_.defaultSkin = d_.FindSkin("default");
  }

  // Stores the attachment in d_.attachments and returns a reference to the stored element. That
  // container is a deque because push_back leaves references to its existing elements valid,
  // whereas a growing vector would leave the pointers in earlier skins dangling.
  const RegionAttachment& ReadAttachment(const Json& j, const std::string& name, const std::string& where) {
    ObjectItem(j, where);
    AllowOnly(j, {"type", "sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"}, where);
    if (j.contains("type") && j.at("type") != "region")
      Fail(where + " has unsupported type " + j.at("type").dump() + " (only \"region\")");
    RegionAttachment a;
    a.name = name;
    // The atlas region defaults to the attachment's own name, so "sprite" is needed only when the
    // two differ.
    a.sprite = j.contains("sprite") ? String(j, "sprite", where) : name;
    a.x = Number(j, "x", 0, where);
    a.y = Number(j, "y", 0, where);
    a.rotation = Number(j, "rotation", 0, where);
    a.scaleX = Number(j, "scaleX", 1, where);
    a.scaleY = Number(j, "scaleY", 1, where);
    a.width = NonNegative(j, "width", 0, true, where);
    a.height = NonNegative(j, "height", 0, true, where);
    a.color = ParseColor(j, "color", where);
    // The picture's size is folded into the scale so that one matrix maps the unit quad straight
    // to bone space: scaleX 2 with width 50 spans 100 units. Width and height cannot be negative,
    // but a scale can, which mirrors the picture.
    a.local = Mat2D::TRS({a.x, a.y}, a.rotation, {a.scaleX * a.width, a.scaleY * a.height});
    d_.attachments.push_back(std::move(a));
    return d_.attachments.back();
  }

  // Events are plain names. Animation keys refer to them by index in this list, so duplicates are
  // refused.
  void ReadEvents(const Json& events) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      const Json& e = events[i];
      if (!e.is_string() || e.get_ref<const std::string&>().empty())
        Fail("event " + std::to_string(i) + " must be a non-empty string");
      if (d_.FindEvent(e.get<std::string>()) >= 0) Fail("duplicate event " + Quoted(e.get<std::string>()));
      d_.events.push_back(e.get<std::string>());
    }
  }

  // True if some skin has an attachment of this name for the slot.
  bool AnySkinHas(int slot, const std::string& name) const {
    return std::any_of(d_.skins.begin(), d_.skins.end(),
                       [&](const auto& s) { return s->GetAttachment(slot, name) != nullptr; });
  }

  // It is enough that one skin has the attachment, whichever it is. A slot can therefore still
  // come out empty in the setup pose if neither the current nor the default skin has it.
  void CheckSetupAttachments() const {
    for (std::size_t i = 0; i < d_.slots.size(); ++i) {
      const SlotData& s = d_.slots[i];
      if (!s.attachment.empty() && !AnySkinHas(static_cast<int>(i), s.attachment))
        Fail("slot " + Quoted(s.name) + " attachment " + Quoted(s.attachment) + " is in no skin");
    }
  }

  // Reads a key array; `read(key, where)` returns the key and its time is checked here.
  template <class Key, class ReadKey>
  std::vector<Key> ReadKeys(const Json& keys, const std::string& where, float& lastTime, ReadKey read) {
    if (!keys.is_array() || keys.empty()) Fail(where + " must be a non-empty array of keys");
    std::vector<Key> out;
    out.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + " key " + std::to_string(i);
      const Json& k = ObjectItem(keys[i], at);
      Key key = read(k, at);
      key.time = NonNegative(k, "time", 0, true, at);
      // Equal times are allowed, so two keys may share a moment; only a step backwards fails.
      if (!out.empty() && key.time < out.back().time) Fail(at + ": times must not decrease");
      lastTime = std::max(lastTime, key.time);
      out.push_back(std::move(key));
    }
    return out;
  }

  // `fallback` fills in an omitted x or y: 0 for translate and 1 for scale.
  std::vector<Vec2Key> ReadVec2Keys(const Json& keys, const std::string& where, float fallback, float& lastTime) {
    return ReadKeys<Vec2Key>(keys, where, lastTime, [&](const Json& k, const std::string& at) {
      AllowOnly(k, {"time", "x", "y", "curve"}, at);
      return Vec2Key{0, {Number(k, "x", fallback, at), Number(k, "y", fallback, at)}, ParseCurve(k, at)};
    });
  }

  // Runs last, when every name a timeline may use is known. Each timeline stores the index it
  // resolved, not the name.
  void ReadAnimations(const Json& animations) {
    for (const auto& [name, a] : animations.items()) {
      const std::string where = "animation " + Quoted(name);
      ObjectItem(a, where);
      AllowOnly(a, {"bones", "slots", "events", "duration"}, where);
      Animation anim;
      anim.name = name;
      float last = 0;
      if (a.contains("bones")) {
        for (const auto& [boneName, tl] : ObjectAt(a, "bones", where).items()) {
          BoneTimeline bt;
          bt.bone = d_.FindBone(boneName);
          if (bt.bone < 0) Fail(where + " bone timeline refers to unknown bone " + Quoted(boneName));
          const std::string bw = where + " bone " + Quoted(boneName);
          ObjectItem(tl, bw);
          AllowOnly(tl, {"rotate", "translate", "scale"}, bw);
          if (tl.contains("rotate"))
            bt.rotate = ReadKeys<FloatKey>(tl.at("rotate"), bw + " rotate", last, [&](const Json& k, const std::string& at) {
              AllowOnly(k, {"time", "angle", "curve"}, at);
              // The leading 0 is a placeholder for the time, which ReadKeys sets afterwards. An
              // omitted angle counts as 0.
              return FloatKey{0, Number(k, "angle", 0, at), ParseCurve(k, at)};
            });
          if (tl.contains("translate")) bt.translate = ReadVec2Keys(tl.at("translate"), bw + " translate", 0, last);
          if (tl.contains("scale")) bt.scale = ReadVec2Keys(tl.at("scale"), bw + " scale", 1, last);
          anim.bones.push_back(std::move(bt));
        }
      }
      if (a.contains("slots")) {
        for (const auto& [slotName, tl] : ObjectAt(a, "slots", where).items()) {
          SlotTimeline st;
          st.slot = d_.FindSlot(slotName);
          if (st.slot < 0) Fail(where + " slot timeline refers to unknown slot " + Quoted(slotName));
          const std::string sw = where + " slot " + Quoted(slotName);
          ObjectItem(tl, sw);
          AllowOnly(tl, {"attachment", "color"}, sw);
          if (tl.contains("attachment"))
            st.attachment = ReadKeys<AttachmentKey>(tl.at("attachment"), sw + " attachment", last,
                                                    [&](const Json& k, const std::string& at) {
              AllowOnly(k, {"time", "name"}, at);
              AttachmentKey key;
              // The name has to be written even to empty the slot, so a forgotten field is not
              // mistaken for an explicit null.
              if (!k.contains("name")) Fail(at + " field 'name' is missing (null empties the slot)");
              if (k.at("name").is_null()) {
                key.none = true;
              } else {
                key.name = String(k, "name", at);
                if (!AnySkinHas(st.slot, key.name)) Fail(at + " names " + Quoted(key.name) + ", which no skin has for this slot");
              }
              return key;
            });
          if (tl.contains("color"))
            st.color = ReadKeys<ColorKey>(tl.at("color"), sw + " color", last, [&](const Json& k, const std::string& at) {
              AllowOnly(k, {"time", "color", "curve"}, at);
              // Checked here because ParseColor would quietly turn a missing colour into white.
              if (!k.contains("color")) Fail(at + " field 'color' is missing");
              return ColorKey{0, ParseColor(k, "color", at), ParseCurve(k, at)};
            });
          anim.slots.push_back(std::move(st));
        }
      }
      if (a.contains("events")) {
        anim.events = ReadKeys<EventKey>(ArrayAt(a, "events", where), where + " event", last,
                                         [&](const Json& k, const std::string& at) {
          AllowOnly(k, {"time", "name"}, at);
          const std::string ev = String(k, "name", at);
          EventKey key;
          key.event = d_.FindEvent(ev);
          // A negative index must not be stored, as the key keeps nothing else to identify its
          // event.
          if (key.event < 0) Fail(at + " refers to unknown event " + Quoted(ev));
          return key;
        });
      }
      // The duration defaults to the latest key. With a last key at 1.5, an explicit 2 adds a tail
      // of 0.5, while an explicit 1 is refused because it would cut keys off.
      anim.duration = last;
      if (a.contains("duration")) {
        anim.duration = NonNegative(a, "duration", 0, true, where);
        if (anim.duration < last)
          Fail(where + " duration " + Num(anim.duration) + " is shorter than its last key (" + Num(last) + ")");
      }
      d_.animations.push_back(std::move(anim));
    }
  }

  SkeletonData& d_;
};

}  // namespace

// Failures in either stage become a result with null data and a message that starts with the rig's
// name. The text is passed as an iterator range, so it need not be null-terminated.
RigLoadResult LoadRig(std::string_view jsonText, const std::string& rigName) {
  const std::string prefix = "rig " + Quoted(rigName) + ": ";
  Json root;
  try {
    root = Json::parse(jsonText.begin(), jsonText.end());
  } catch (const Json::exception& e) {
    return {nullptr, prefix + "not valid JSON: " + e.what()};
  }
  // Built as mutable for the loader and converted to a pointer to const on return, so callers can
  // only read it.
  auto data = std::make_shared<SkeletonData>();
  data->name = rigName;
  try {
    Loader(*data).Read(root);
  } catch (const RigError& e) {
    return {nullptr, prefix + e.message};
  } catch (const Json::exception& e) {  // a type mismatch the checks above did not foresee
    return {nullptr, prefix + e.what()};
  }
  return {std::move(data), {}};
}

}  // namespace rh
