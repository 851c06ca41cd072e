#pragma once
// The first boss, a jumper: three hops towards the ball, each shaking the camera at take-off
// and landing, then a stun with its weak spot (ObjectBoss1Child, on the stun marker) showing.
// The shared boss steps are BossPattern's.
#include "core/BoostItems.h"
#include "enemies/bosses/BossPattern.h"
#include "platform/event/Subscriptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TweenHandle.h"

class ObjectBoss1 : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss1)

  static constexpr const char* ANIM_IDLE = "stand";
  static constexpr const char* ANIM_JUMP = "jump_1";
  static constexpr const char* ANIM_STUN = "stun";
  static constexpr const char* ANIM_DEAD = "dead";
  static constexpr const char* ANIM_HIT = "hit";

  int m_healthPoint = 100;
  int m_damage = 50;
  int m_hitDamage = 20;
  float m_timeStun = 5;
  BoostDamageItem m_itemDamage;
  BoostHealthItem m_itemHealth;
  rh::Ref<rh::SkeletonAnimation> m_animation;
  rh::Ref<rh::GameObject> m_effectStun;
  rh::Sprite m_avatar;
  rh::Ref<rh::Collider2D> m_collider;
  rh::TemplateRef m_effectDead;
  rh::Ref<rh::GameObject> m_ball;
  bool m_dead = false;
  int m_countJump = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

  void Init();
  rh::Routine StartBoss();
  void OnAnimComplete(rh::TrackEntry& entry);
  void Hurt();
  void Dead();
  bool IsDead() const { return m_dead; }
  void OnDead();
  rh::Routine WaitingJump();
  void OnJumpComplete();
  rh::Routine StartStun();

  void OnReady();
  void OnUseBoostItem(BoostItem item);
  void OnReadyPlay();
  void OnFinish();
  void OnResumePlayer();

 private:
  friend class BossPattern;
  BossPattern pattern_;
  rh::Subscriptions subs_;
  rh::TweenHandle jump_;
};
