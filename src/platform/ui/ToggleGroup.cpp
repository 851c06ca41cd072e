/*
 * Holds the toggles of a group and switches the others off when one reports that it went on.
 * Toggles register and report themselves; the group answers through SetIsOn, so the listeners of
 * the changed toggles run during these calls.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/scene/FieldIO.h"
#include "platform/ui/Toggle.h"

namespace rh {

RH_REGISTER_COMPONENT(ToggleGroup, RH_FIELD(allowSwitchOff));

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // References whose toggle is gone are dropped along with `t`.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r == t || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  // SetIsOn runs listeners that may add or remove toggles, which would invalidate iterators into
  // toggles_, so the loop walks a copy.
  const std::vector<Ref<Toggle>> snapshot = toggles_;
  for (const Ref<Toggle>& r : snapshot)
    if (Toggle* t = r.get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  const std::vector<Ref<Toggle>> snapshot = toggles_;
  for (const Ref<Toggle>& r : snapshot)
    if (Toggle* t = r.get()) t->SetIsOn(false);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) on.push_back(t);
  return on;
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || AnyTogglesOn()) return;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get(); t && t->isActiveAndEnabled()) {
      t->SetIsOn(true);
      // Leaving at once matters: SetIsOn may have changed the list this loop walks.
      return;
    }
}

}  // namespace rh
