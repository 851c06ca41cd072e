#pragma once
// Clips the drawing of its object and everything below it to its rectangle, and lets
// pointers reach them only inside it (scroll viewports, the iris window of the home screen).
#include "platform/scene/Component.h"

namespace rh {

class RectMask2D final : public Component {
 public:
  RH_COMPONENT_TYPE(RectMask2D)
};

}  // namespace rh
