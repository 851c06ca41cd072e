#pragma once
// The lever's arm body: a ball pushing it is given back its controls (Player::Reset) while it
// lives under its own parent, and when it leaves the arm after riding it.
#include "platform/scene/Component.h"

class ObjectSwitchChild : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectSwitchChild)
  void OnCollisionStay2D(const rh::Collision2D& collision) override;
  void OnCollisionExit2D(const rh::Collision2D& collision) override;
};
