#pragma once
// A spike hanging from the ceiling. Its detection sensor (m_bodyBox) reaches down to the
// ground below it; when the ball comes into it the sensor goes off and, m_timeDelay later,
// the spike's body turns dynamic and falls. Its tip (ObjectFlaxFallChild) breaks it on the
// first thing it meets.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class ObjectFlaxFall : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectFlaxFall)

  int m_healthReduce = 20;
  float m_timeDelay = 0;
  rh::Ref<rh::Rigidbody2D> m_bodyRigid;      // static until released
  rh::Ref<rh::BoxCollider2D> m_bodyBox;      // the detection sensor below the spike
  rh::Ref<rh::SpriteRenderer> m_bodyRender;
  rh::LayerMask m_layerGround;
  bool m_fall = false;                       // released

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

 private:
  rh::Routine Release();
};
