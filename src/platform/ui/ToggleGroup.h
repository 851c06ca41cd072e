#pragma once
// Toggles that exclude each other (store tabs): turning one on turns the others off. Unless
// `allowSwitchOff`, one of them stays on.
#include <vector>

#include "platform/scene/Component.h"

namespace rh {

class Toggle;

class ToggleGroup final : public Component {
 public:
  RH_COMPONENT_TYPE(ToggleGroup)

  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // `t` went on: the others go off (and tell their listeners).
  void NotifyToggleOn(Toggle* t);
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  // The toggles of the group that are on.
  std::vector<Toggle*> ActiveToggles() const;
  // Keeps one toggle on when the group does not allow none.
  void EnsureValidState();

  // Once every toggle of the scene has registered.
  void Start() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace rh
