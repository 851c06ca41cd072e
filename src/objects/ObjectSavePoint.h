#pragma once
// A checkpoint: the ball reappears here after a death (once reached).
#include "platform/scene/Component.h"

class ObjectSavePoint : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectSavePoint)
  rh::Ref<rh::GameObject> m_off;
  rh::Ref<rh::GameObject> m_on;
  bool m_saved = false;
  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
