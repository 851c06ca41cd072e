#pragma once
// A bomb of the sixth boss, made from its m_bullet template at a throw. Bowled (FireDirect) it
// rolls along at the hand's height at the boss's bomb speed; lobbed (FireJump) it flies one
// 5-unit arc to its target in twice the time the distance takes at that speed. It vanishes at
// the end of its flight, or bursts ("fx_enemi") on the ball (taking the boss's damage), the
// ground, a wall or a box, and is gone when the burst has played. The damage is copied at the
// throw, so a bomb still flying after its boss is gone hurts as it would have.
#include "platform/anim/AnimationListener.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class ObjectBoss6;

class ObjectBoss6Bullet : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss6Bullet)

  static constexpr const char* ANIM_BULLET = "bullet";
  static constexpr const char* ANIM_FX = "fx_enemi";
  static constexpr float kJumpHeight = 5;

  rh::Ref<ObjectBoss6> m_boss;
  rh::Ref<rh::SkeletonAnimation> m_animation;
  bool m_dead = false;

  void FireDirect(rh::Vec3 startPos, float targetX);
  void FireJump(rh::Vec3 startPos, rh::Vec3 target);
  void StartDestroy();
  int damage() const { return damage_; }

  void OnEnable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const rh::Collision2D& collision) override;

 private:
  // Speed and damage of the boss at the throw.
  float Launch(rh::Vec3 startPos);
  void OnAnimComplete(rh::TrackEntry& entry);
  int damage_ = 0;
  rh::ListenerToken listener_ = 0;
};
