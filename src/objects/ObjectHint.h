#pragma once
// A hint: shows its animation while the ball stays in its area, once its delay has passed.
#include "platform/scene/Component.h"

class ObjectHint : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectHint)
  float m_time = 0;
  rh::Ref<rh::GameObject> m_anim;
  bool m_active = false;
  void Awake() override;
  void OnTriggerStay2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;

 private:
  rh::Routine Arm();
};
