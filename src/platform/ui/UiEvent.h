#pragma once
// A control's event: the calls wired in content first, then the listeners added in code.
//
//   button->onClick.AddListener(this, &PanelRivive::RiviveOnclick);
//   toggle->onValueChanged.AddListener(this, [this](bool on) { ... });
#include <functional>
#include <vector>

#include "platform/event/Event.h"
#include "platform/ui/UiMethods.h"

namespace rh {

namespace detail {
inline UiCallArgs EventArgs() { return {}; }
inline UiCallArgs EventArgs(bool b) {
  UiCallArgs a;
  a.kind = UiArgKind::Bool;
  a.b = b;
  return a;
}
inline UiCallArgs EventArgs(float f) {
  UiCallArgs a;
  a.kind = UiArgKind::Float;
  a.f = f;
  a.i = static_cast<int>(f);
  return a;
}
inline UiCallArgs EventArgs(const PointerEventData& p) {
  UiCallArgs a;
  a.kind = UiArgKind::Pointer;
  a.pointer = &p;
  return a;
}
}  // namespace detail

template <class... Args>
class UiEvent {
 public:
  std::vector<PersistentCall> calls;

  template <class C, class R>
  void AddListener(C* owner, R (C::*method)(Args...)) {
    listeners_.Attach(owner, method);
  }
  template <class C, class R>
  void RemoveListener(C* owner, R (C::*method)(Args...)) {
    listeners_.Detach(owner, method);
  }
  // A listener that goes away with `owner` (or with RemoveListeners(owner)).
  void AddListener(Object* owner, std::function<void(Args...)> fn) { listeners_.Attach(owner, std::move(fn)); }
  void RemoveListeners(const void* owner) { listeners_.DetachAll(owner); }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.HandlerCount(); }

  void Invoke(Args... args) {
    const UiCallArgs a = detail::EventArgs(args...);
    for (size_t i = 0; i < calls.size(); ++i) InvokePersistentCall(calls[i], a);
    listeners_.Raise(args...);
  }

 private:
  Event<Args...> listeners_;
};

}  // namespace rh
