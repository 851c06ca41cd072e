#pragma once
// An on/off switch: a click flips isOn (in a group that does not allow all off, a toggle that
// is on stays on), the checkmark graphic shows only while on, and onValueChanged(isOn) runs
// on every change.
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rh {

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
 public:
  RH_COMPONENT_TYPE(Toggle)

  Ref<Graphic> graphic;  // the checkmark
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(const PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  static std::vector<FieldInfo> Fields();

 private:
  void Set(bool on, bool notify);
  void ShowCheckmark();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace rh
