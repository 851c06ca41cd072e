#pragma once
// The sixth boss, a bomb thrower. It runs to where the ball was, takes up two lit bombs
// ("moc_bom"), holds them up for a second ("stand_bom"), then attacks towards the ball with both
// hands: the hand on the ball's side bowls a bomb straight along the ground, the other lobs a
// bomb at the ball (ObjectBoss6Bullet, launched at the attack's two events), and it stands
// stunned with its weak spot (ObjectBoss6Top, on the stun marker) showing. The shared boss steps
// are BossPattern's (which hears the skeleton's events once, so each attack throws two bombs).
#include "core/BoostItems.h"
#include "enemies/bosses/BossPattern.h"
#include "platform/event/Subscriptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TweenHandle.h"

class ObjectBoss6Bullet;

class ObjectBoss6 : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss6)

  static constexpr const char* ANIM_IDLE = "stand";
  static constexpr const char* ANIM_MOVE_LEFT = "run_trai";
  static constexpr const char* ANIM_MOVE_RIGHT = "run_phai";
  static constexpr const char* ANIM_STUN = "stun";
  static constexpr const char* ANIM_DEAD = "dead";
  static constexpr const char* ANIM_HIT = "hit";
  static constexpr const char* ANIM_ATTACK_LEFT = "attack_trai";
  static constexpr const char* ANIM_ATTACK_RIGHT = "attack_phai";
  static constexpr const char* ANIM_ATTACK_READY = "moc_bom";
  static constexpr const char* ANIM_ATTACK_IDLE = "stand_bom";
  static constexpr const char* EVENT_LEFT = "attackready_trai";
  static constexpr const char* EVENT_RIGHT = "attackready_phai";
  // A straight bomb flies towards a point this far away (it bursts on a wall long before).
  static constexpr float kDirectReach = 1000;
  // A lobbed bomb lands this far below the boss's height.
  static constexpr float kJumpDrop = 1;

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
  float m_bulletSpeed = 10;
  rh::TemplateRef m_bullet;  // carries ObjectBoss6Bullet
  rh::Ref<rh::Transform> m_handLeft;
  rh::Ref<rh::Transform> m_handRight;

  void Awake() override;
  void Start() override;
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
  rh::Routine Move();
  rh::Routine PreAttack();
  rh::Routine Attack();
  rh::Routine StartStun();
  void FireDirect(rh::Vec3 startPos, float targetX);
  void FireJump(rh::Vec3 startPos, rh::Vec3 target);
  float GetBulletSpeed() const { return m_bulletSpeed; }
  int GetBulletDamage() const { return m_damage; }

  void OnReady();
  void OnUseBoostItem(BoostItem item);
  void OnReadyPlay();
  void OnFinish();
  void OnResumePlayer();

 private:
  friend class BossPattern;
  ObjectBoss6Bullet* Launch();
  BossPattern pattern_;
  rh::Subscriptions subs_;
  rh::TweenHandle move_;
};
