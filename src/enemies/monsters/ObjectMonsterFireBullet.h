#pragma once
// A monster's bullet (tag "bullet"): it flies in a straight line from its shoot point, away
// from its start shoot point, at its speed, its place worked out from the time since it left
// (not added up frame by frame). It bursts on the ball (taking its damage), on ground, walls
// and boxes, and passes through anything else; bursting, it stops, ignores contacts, plays
// "fx_enemi" and goes when that ends. Its direction is stored with y negated: (d.x, −d.y).
#include "platform/math/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class ObjectMonsterFireBullet : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFireBullet)

  static constexpr const char* ANIM_BULLET = "bullet";
  static constexpr const char* ANIM_FX = "fx_enemi";

  rh::Ref<rh::Transform> m_shootPoint;
  rh::Ref<rh::Transform> m_startShootPoint;
  rh::Ref<rh::SkeletonAnimation> m_animation;
  bool m_dead = false;
  float m_startTime = 0;
  int m_damage = 0;
  float m_bulletSpeed = 0;
  rh::Vec2 m_direction{0, 0};
  rh::Vec3 m_startPos{0, 0, 0};

  // Arms a fresh bullet (before it is shown): its damage and speed, and its flight from the
  // shoot point.
  void Init(int damage, float bulletSpeed);
  // Flies on from where it is now in `direction` (y negated), at the same speed.
  void Reset(rh::Vec2 direction);
  void StartDestroy();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

 private:
  void OnAnimComplete(rh::TrackEntry& entry);
  rh::ListenerToken listener_ = 0;
};
