/*
 * Registers Button with its click calls as a serialised field, and runs those calls when a click
 * arrives at an enabled, interactable button.
 */
#include "platform/ui/Button.h"

#include "platform/scene/FieldIO.h"

namespace rh {

namespace {
std::vector<PersistentCall>& ClickCalls(Button* b) { return b->onClick.calls; }

[[maybe_unused]] const bool registered = [] {
  // The fields inherited from Selectable go first, then the button's own.
  std::vector<FieldInfo> fields = Selectable::BaseFields();
  fields.push_back(PersistentCallsField<Button>("onClick", &ClickCalls, UiArgKind::None));
  return ComponentRegistry::Register<Button>(Button::kTypeName, std::move(fields));
}();
}  // namespace

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace rh
