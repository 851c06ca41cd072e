#pragma once
// The second boss, a heavy jumper: one high leap towards the ball with a marker where it will
// land, one bullet spat at the "attackready" event of "attack2", then a stun with its weak spot
// (ObjectBoss2Child) showing. It faces the ball while it jumps (drawn facing left: scale −1
// faces right). The shared boss steps are BossPattern's.
#include "core/BoostItems.h"
#include "enemies/bosses/BossPattern.h"
#include "platform/event/Subscriptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class ObjectBoss2 : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss2)

  static constexpr const char* ANIM_IDLE = "stand";
  static constexpr const char* ANIM_JUMP = "jump1";
  static constexpr const char* ANIM_STUN = "stun";
  static constexpr const char* ANIM_DEAD = "dead";
  static constexpr const char* ANIM_HIT = "hit";
  static constexpr const char* ANIM_ATTACK = "attack2";
  static constexpr const char* EVENT_ATTACK = "attackready";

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
  float m_bulletSpeed = 10;
  float m_timeJump = 4;
  rh::TemplateRef m_bullet;       // carries ObjectMonsterFireBullet
  rh::Ref<rh::GameObject> m_alert;
  float m_targetX = 0;
  float m_basePosY = 0;
  bool m_jumping = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

  void Init();
  rh::Routine StartBoss();
  void OnAnimComplete(rh::TrackEntry& entry);
  void OnAnimEvent(rh::TrackEntry& entry, const rh::AnimationEvent& e);
  void Hurt();
  void Dead();
  bool IsDead() const { return m_dead; }
  void OnDead();
  rh::Routine Jump();
  void OnJumpComplete();
  rh::Routine WaitingAlert();
  void Fire();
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
};
