#pragma once
// The ball's presentation and life in a level: skin and animations, hurt and death, the
// reappearance after a revive, leaving through the goal, the coin magnet and the look of the
// boss-level boosts. Movement is CharacterController2D's; the numbers are the level run's.
#include <optional>

#include "core/BoostItems.h"
#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "play/CharacterController2D.h"

class Player : public rh::Component {
 public:
  RH_COMPONENT_TYPE(Player)

  enum class PlayerState { Idle = 0, Hurt = 1 };

  rh::Ref<rh::Transform> parent;  // where the ball lived when the level started
  rh::Ref<CharacterController2D> m_controller;
  rh::Ref<rh::SkeletonAnimation> m_animation;
  rh::TemplateRef m_effectDead;
  rh::TemplateRef m_effectJum;
  rh::Ref<rh::GameObject> m_magnet;
  rh::Ref<rh::GameObject> m_effectBoostDamage;
  rh::Ref<rh::GameObject> m_effectBoostHealth;
  PlayerState m_state = PlayerState::Idle;
  rh::RoutineHandle m_hurtTimer;
  bool m_boostDamage = false;
  bool m_boostHealth = false;

  // The ball's facing: the sign of its artwork's horizontal scale.
  int direction() const;

  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const rh::Collision2D& collision) override;
  void OnCollisionExit2D(const rh::Collision2D& collision) override;

  // Platforms that carried the ball give it back.
  void Reset();
  void LockMove();

  void OnFinish(rh::Vec2 finishPoint);
  void OnResetSavePoint(std::optional<rh::Vec2> position);
  void OnHurt(bool isDead);
  void OnActiveMagnet();
  void OnChangeSkin(int oldSkin, int skin);
  void OnUseBoostItem(BoostItem item);
  void OnBoostItem();
  void OnDead();

 private:
  void PlayAnimation(const char* name, bool loop);
  void SetRendererVisible(bool visible);
  void SpawnLandingDust(const rh::Collision2D& collision);
  rh::Routine HurtTimer();
  rh::Routine RestartAfterDeath();
  rh::Routine ResumeAfterReappearing();
  rh::Routine ShowBoosts();
  rh::Subscriptions subs_;
};
