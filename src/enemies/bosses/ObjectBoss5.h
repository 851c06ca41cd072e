#pragma once
// The fifth boss, a diving flier. It hovers at the height it was placed at, glides until it is
// above the ball, takes aim for a second and dives 4.5 units down to where the ball is when the
// dive begins (so a ball that moved while it aimed makes the dive slant), stays stunned on the
// floor with its weak spot (ObjectBoss5Top, on the stun marker) showing, then rises back to its
// hover height and glides again. Its own trigger is the body zone, which hurts only while it
// lives. The shared boss steps are BossPattern's.
#include "core/BoostItems.h"
#include "enemies/bosses/BossPattern.h"
#include "platform/event/Subscriptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TweenHandle.h"

class ObjectBoss5 : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss5)

  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_ATTACK = "attack";
  static constexpr const char* ANIM_STUN = "attack2_stun";
  static constexpr const char* ANIM_DEAD = "dead";
  static constexpr const char* ANIM_HIT = "hit";
  // How far below its hover height a dive ends.
  static constexpr float kDiveDepth = 4.5f;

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
  float m_moveSpeed = 3;
  float m_basePosY = 0;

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
  rh::Routine Move();
  rh::Routine Attack();
  rh::Routine StartStun();
  rh::Routine MoveBack();

  void OnReady();
  void OnUseBoostItem(BoostItem item);
  void OnReadyPlay();
  void OnFinish();
  void OnResumePlayer();

 private:
  friend class BossPattern;
  BossPattern pattern_;
  rh::Subscriptions subs_;
  rh::TweenHandle move_;  // the glide, dive or climb under way
};
