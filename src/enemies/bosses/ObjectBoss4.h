#pragma once
// The fourth boss, a spider hanging from the ceiling on a thread. It runs along the ceiling
// towards the ball (warning markers lighting up half a second into the wind-up), drops one stone
// at every marker, lets itself down on its thread and hangs there stunned with its weak spot
// (ObjectBoss4ChildTop, on the stun marker) showing, then climbs back up and runs again. Its
// skeleton (m_monster) is the hanging body, a child node that moves up and down under the boss
// object; the body zone is ObjectBoss4ChildBody on that body. Stopping play freezes both nodes
// where they are. The shared boss steps are BossPattern's.
#include <vector>

#include "core/BoostItems.h"
#include "enemies/bosses/BossPattern.h"
#include "platform/event/Subscriptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class ObjectBoss4Stone;

class ObjectBoss4 : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss4)

  static constexpr const char* ANIM_IDLE = "stand";
  static constexpr const char* ANIM_FALL = "stand_treo_thato";
  static constexpr const char* ANIM_STUN = "stun";
  static constexpr const char* ANIM_DEAD = "dead";
  static constexpr const char* ANIM_HIT = "hit";
  static constexpr const char* ANIM_MOVE = "run";
  static constexpr const char* ANIM_CLIMB = "leolen";
  // Where a stone starts, under the ceiling.
  static constexpr float kStoneDrop = 0.8f;

  int m_healthPoint = 100;
  int m_damage = 50;
  int m_hitDamage = 20;
  float m_timeStun = 5;
  BoostDamageItem m_itemDamage;
  BoostHealthItem m_itemHealth;
  rh::Ref<rh::SkeletonAnimation> m_monster;  // the hanging body
  rh::Ref<rh::GameObject> m_effectStun;
  rh::Sprite m_avatar;
  rh::Ref<rh::Collider2D> m_collider;
  rh::TemplateRef m_effectDead;
  rh::Ref<rh::GameObject> m_ball;
  bool m_dead = false;
  float m_moveSpeed = 3;
  float m_maxFallLength = 4.5f;
  float m_timeFall = 2;
  rh::Ref<rh::SpriteRenderer> m_line;  // the thread, its top at the boss's origin
  std::vector<rh::Ref<rh::GameObject>> m_alerts;
  std::vector<rh::Ref<ObjectBoss4Stone>> m_stones;  // stone i falls at marker i
  float m_targetX = 0;
  float m_basePosY = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init();
  rh::Routine StartBoss();
  void OnAnimComplete(rh::TrackEntry& entry);
  void Hurt();
  void Dead();
  bool IsDead() const { return m_dead; }
  void OnDead();
  rh::Routine Move();
  rh::Routine Fall();
  rh::Routine Climb();
  rh::Routine StartStun();
  rh::Routine WaitingAlert();
  void ActiveAlert(bool active);
  void ActiveStone(bool active);
  void StoneFall();
  void OnMonsterUpdate();
  int GetDamage() const { return m_damage; }
  const rh::TemplateRef& GetEffectDead() const { return m_effectDead; }

  void OnReady();
  void OnUseBoostItem(BoostItem item);
  void OnReadyPlay();
  void OnFinish();
  void OnResumePlayer();

 private:
  friend class BossPattern;
  // The shared steps call the skeleton m_animation; here it is the hanging body's.
  rh::Ref<rh::SkeletonAnimation>& m_animation = m_monster;
  rh::Transform* Body() const;
  void KillMoves();
  void MoveBody(float y, rh::Routine (ObjectBoss4::*then)());
  BossPattern pattern_;
  rh::Subscriptions subs_;
};
