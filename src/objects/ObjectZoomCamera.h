#pragma once
// A zone where the camera zooms out (or in); leaving it always zooms back to ratio 1.
#include "platform/scene/Component.h"

class ObjectZoomCamera : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectZoomCamera)
  float m_ratio = 1.5f;
  float m_time = 2;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;
};
