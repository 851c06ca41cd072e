#pragma once
// A mace on a chain: it waits at the top, drops to the floor below it (the first collider of
// m_layer straight down along its own down), waits there and rises on the same curve played
// backwards, for the whole run. The chain sound plays while the head moves; the impact
// sounds at the head, and shakes the camera only while the ball is inside the mace's own box
// sensor, its zone (half its width is also how far its sounds carry). With no floor below, it
// never moves.
#include "platform/math/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TweenHandle.h"

class ObjectMace : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectMace)

  float m_timeWaitStart = 2;
  float m_timeMove = 2;
  float m_timeWaitEnd = 2;
  int m_healthReduce = 20;
  rh::Ref<rh::Transform> m_body;          // the head; its origin is its bottom edge
  rh::Ref<rh::SpriteRenderer> m_line;     // the chain, tiled down from the head's top at rest
  rh::LayerMask m_layer;                  // what counts as floor

  rh::Vec2 m_startPos{0, 0};
  rh::Vec2 m_endPos{0, 0};
  rh::TweenHandle m_tween;
  bool m_shake = false;
  rh::Ref<rh::GameObject> m_sound;        // the chain loop while the head moves
  float m_range = 0;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;

 private:
  rh::Routine WaitAtTop();
  rh::Routine WaitOnFloor();
  void Drop();
  void ResizeChain();
  void Arrived();
  void BackAtTop();
  void StartChainSound();
  void StopChainSound();
};
