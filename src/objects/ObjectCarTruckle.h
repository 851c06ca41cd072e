#pragma once
// The cable car's cabin, on the trolley that runs along the rail. The ball that lands in it
// rides it (see Riders.h) and steers it with left and right instead of rolling, keeping its
// jump; the trolley follows the steering with a lag and its wheels turn. Jumping out gives
// the ball its controls back; the car stays where it was left.
#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class ObjectCarTruckle : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectCarTruckle)

  static constexpr float STEP = 0.1f;    // the target's move per frame a control is held
  static constexpr float FOLLOW = 0.05f;  // the part of the way the trolley covers each frame

  rh::Ref<rh::Transform> m_truckle;  // the trolley
  rh::Ref<rh::SpriteRenderer> m_line;  // the rail: its width is the length of track
  rh::Ref<rh::Transform> m_wheelLeft;
  rh::Ref<rh::Transform> m_wheelRight;
  rh::Vec3 m_target{0, 0, 0};
  rh::Vec3 m_startPos{0, 0, 0};
  bool m_start = false;
  float m_lastPosX = 0;

  void Awake() override;
  void LateUpdate() override;
  void OnCollisionEnter2D(const rh::Collision2D& collision) override;
  void OnCollisionExit2D(const rh::Collision2D& collision) override;

  void OnLeft();
  void OnRight();
  // Keeps the target on the rail, between the start and the track's length less the cabin.
  void Clamp();

 private:
  void TurnWheel(rh::Transform* wheel, float dx);
  rh::Subscriptions controls_;  // left and right, while the ball is aboard
};
