#pragma once
// The third boss, a roller: it rolls to where the ball was, rights itself with a hop, bristles
// ("attack_loop"), arms the spikes it carries (ObjectBoss3Bullet) and shoots them out and back
// ("bullet"), then stands stunned with its weak spot (ObjectBoss3Child, a trigger) showing. The
// spikes stay armed through the stun; each hits at most once until the next roll re-arms it.
// Stopping play or dying stops its rolling where it is. The shared boss steps are BossPattern's.
#include <vector>

#include "core/BoostItems.h"
#include "enemies/bosses/BossPattern.h"
#include "platform/event/Subscriptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class ObjectBoss3Bullet;

class ObjectBoss3 : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss3)

  static constexpr const char* ANIM_IDLE = "stand";
  static constexpr const char* ANIM_MOVE = "run";
  static constexpr const char* ANIM_STUN = "stun";
  static constexpr const char* ANIM_DEAD = "dead";
  static constexpr const char* ANIM_HIT = "hit";
  static constexpr const char* ANIM_ATTACK = "attack_loop";
  static constexpr const char* ANIM_FIRE = "bullet";
  // The hop that rights it.
  static constexpr float kHopHeight = 2;
  static constexpr float kHopTime = 1;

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
  int m_bulletDamage = 50;
  float m_moveSpeed = 3;
  std::vector<rh::Ref<ObjectBoss3Bullet>> m_bullets;  // found among its children when it starts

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
  void ActiveBullet(bool active);
  rh::Routine Move();
  void ResetRotate();
  rh::Routine StartStun();
  int GetBulletDamage() const { return m_bulletDamage; }
  const rh::TemplateRef& GetEffectDead() const { return m_effectDead; }

  void OnReady();
  void OnUseBoostItem(BoostItem item);
  void OnReadyPlay();
  void OnFinish();
  void OnResumePlayer();

 private:
  friend class BossPattern;
  void OnMoveComplete();
  void OnRighted();
  BossPattern pattern_;
  rh::Subscriptions subs_;
  float floorY_ = 0;  // local y it stands at, where every hop lands
};
