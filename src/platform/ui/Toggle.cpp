/*
 * Keeps an on/off value in step with its checkmark, its group and its listeners. Clicks and both
 * public setters end in Set, which stores the state first, then updates the checkmark, the group
 * and last the listeners. The group switches other toggles off from inside that call, so their
 * listeners hear of it before this toggle's do.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/FieldIO.h"
#include "platform/ui/ToggleGroup.h"

namespace rh {

namespace {
std::vector<PersistentCall>& ChangeCalls(Toggle* t) { return t->onValueChanged.calls; }

[[maybe_unused]] const bool registered = ComponentRegistry::Register<Toggle>(Toggle::kTypeName, Toggle::Fields());
}  // namespace

std::vector<FieldInfo> Toggle::Fields() {
  std::vector<FieldInfo> fields = Selectable::BaseFields();
  fields.push_back(MakeField("graphic", &Toggle::graphic, "graphic"));
  fields.push_back(MakeField("isOn", &Toggle::isOn_, "isOn"));
  fields.push_back(MakeField("group", &Toggle::group_, "group"));
  fields.push_back(PersistentCallsField<Toggle>("onValueChanged", &ChangeCalls, UiArgKind::Bool));
  return fields;
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // Setting the value already held does nothing, so listeners hear real changes only.
  if (isOn_ == on) return;
  isOn_ = on;
  ShowCheckmark();
  if (on)
    if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
  // The old group is left before the new one is joined. A toggle that arrives switched on turns
  // off the others there.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (g) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::ShowCheckmark() {
  if (Graphic* g = graphic.get()) g->SetVisibility(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff) return;  // a group always keeps one on
  SetIsOn(!isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  // Loading fills group_ directly, without SetGroup, so the toggle registers itself here.
  if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
}

void Toggle::OnEnable() {
  // A loaded isOn_ has not passed through Set, so its checkmark and its effect on the group are
  // applied here.
  ShowCheckmark();
  if (ToggleGroup* g = group_.get(); g && isOn_) g->NotifyToggleOn(this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace rh
