#pragma once
// A teleport's colour: its ring, the swirl inside and the glow behind it, all of one colour,
// the same for both teleports of a pair.
#include "platform/scene/Component.h"

class TeleportLook : public rh::Component {
 public:
  RH_COMPONENT_TYPE(TeleportLook)
  enum class Color { Blue, Orange, Green, Pink };
  Color m_color = Color::Blue;
  void Awake() override;
};
