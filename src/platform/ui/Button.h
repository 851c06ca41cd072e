#pragma once
// A push button: a click (a finger lifted over the button it went down on) runs onClick,
// unless the button is not interactable.
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rh {

class Button final : public Selectable, public PointerClickHandler {
 public:
  RH_COMPONENT_TYPE(Button)

  UiEvent<> onClick;

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace rh
