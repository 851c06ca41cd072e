#pragma once
// Game handlers that content can wire to controls by name ("PlayOnclick"), and the wiring
// itself: a persistent call names a target object, optionally a component type, a method,
// and optionally a fixed argument. Without a fixed argument a method that takes a value gets
// the control's own (a toggle's isOn, a slider's value, a pointer event's data).
//
//   // MainScene.cpp, at namespace scope:
//   RH_UI_METHOD(MainScene, PlayOnclick);        // void PlayOnclick()
//   RH_UI_METHOD(PanelPause, MusicOnclick);      // void MusicOnclick(bool on) for a toggle
//   RH_UI_METHOD(InputController, OnLeftPointerEnter);  // void (const rh::PointerEventData&)
//
// The JSON form is described in docs/formats/ui.md.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/PointerEvents.h"

namespace rh {

enum class UiArgKind { None, Bool, Float, Int, String, Object, Pointer };

struct UiCallArgs {
  UiArgKind kind = UiArgKind::None;
  bool b = false;
  float f = 0;
  int i = 0;
  std::string s;
  GameObject* object = nullptr;
  const PointerEventData* pointer = nullptr;
};

struct UiMethod {
  std::string type;   // component type name
  std::string name;   // method name
  UiArgKind arg = UiArgKind::None;
  std::function<void(Component*, const UiCallArgs&)> call;
};

class UiMethods {
 public:
  static bool Add(UiMethod method);
  static const UiMethod* Find(const std::string& type, const std::string& name);
  static bool HasName(const std::string& name);
};

template <class C>
UiMethod MakeUiMethod(const char* type, const char* name, void (C::*m)()) {
  return {type, name, UiArgKind::None, [m](Component* c, const UiCallArgs&) { (static_cast<C*>(c)->*m)(); }};
}
template <class C>
UiMethod MakeUiMethod(const char* type, const char* name, void (C::*m)(bool)) {
  return {type, name, UiArgKind::Bool, [m](Component* c, const UiCallArgs& a) { (static_cast<C*>(c)->*m)(a.b); }};
}
template <class C>
UiMethod MakeUiMethod(const char* type, const char* name, void (C::*m)(float)) {
  return {type, name, UiArgKind::Float, [m](Component* c, const UiCallArgs& a) { (static_cast<C*>(c)->*m)(a.f); }};
}
template <class C>
UiMethod MakeUiMethod(const char* type, const char* name, void (C::*m)(int)) {
  return {type, name, UiArgKind::Int, [m](Component* c, const UiCallArgs& a) { (static_cast<C*>(c)->*m)(a.i); }};
}
template <class C>
UiMethod MakeUiMethod(const char* type, const char* name, void (C::*m)(const std::string&)) {
  return {type, name, UiArgKind::String, [m](Component* c, const UiCallArgs& a) { (static_cast<C*>(c)->*m)(a.s); }};
}
template <class C>
UiMethod MakeUiMethod(const char* type, const char* name, void (C::*m)(GameObject*)) {
  return {type, name, UiArgKind::Object,
          [m](Component* c, const UiCallArgs& a) { (static_cast<C*>(c)->*m)(a.object); }};
}
template <class C>
UiMethod MakeUiMethod(const char* type, const char* name, void (C::*m)(const PointerEventData&)) {
  return {type, name, UiArgKind::Pointer, [m](Component* c, const UiCallArgs& a) {
            static const PointerEventData none;
            (static_cast<C*>(c)->*m)(a.pointer ? *a.pointer : none);
          }};
}

#define RH_UI_METHOD(Type, Method)                                           \
  [[maybe_unused]] static const bool rh_ui_method_##Type##_##Method =       \
      ::rh::UiMethods::Add(::rh::MakeUiMethod<Type>(#Type, #Method, &Type::Method))

// One wired call of a control's event.
struct PersistentCall {
  Ref<GameObject> target;
  std::string component;  // a type name; empty: the first component that has the method
  std::string method;
  bool hasArgument = false;  // a fixed argument instead of the event's own value
  UiCallArgs argument;
  Ref<GameObject> argumentObject;
};

// Calls it (on an inactive target too). False when the target is gone or has no such method.
bool InvokePersistentCall(const PersistentCall& call, const UiCallArgs& eventArgs);

// The registry field of a list of persistent calls. `eventKind` is the value the event
// passes, so the loader can reject a method that would get nothing it can use.
template <class C>
FieldInfo PersistentCallsField(const char* name, std::vector<PersistentCall>& (*calls)(C*), UiArgKind eventKind);

namespace detail {
void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, UiArgKind eventKind, LoadContext& ctx);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls, const SaveContext& ctx);
}  // namespace detail

template <class C>
FieldInfo PersistentCallsField(const char* name, std::vector<PersistentCall>& (*calls)(C*), UiArgKind eventKind) {
  FieldInfo f;
  f.name = f.typeName = name;
  f.load = [calls, eventKind](Component* c, const Json& j, LoadContext& ctx) {
    detail::ReadPersistentCalls(j, calls(static_cast<C*>(c)), eventKind, ctx);
  };
  f.save = [calls](const Component* c, const SaveContext& ctx) {
    return detail::WritePersistentCalls(calls(const_cast<C*>(static_cast<const C*>(c))), ctx);
  };
  return f;
}

}  // namespace rh
