#pragma once
// A stone of the fourth boss. The boss places it under the ceiling above a warning marker and
// Init() drops it 10 units in a second, slowly at first. It breaks on the ball (taking the
// boss's damage, with its burst only if the ball lives), on the ground, a wall or a box (with
// its burst); a stone that meets nothing rests where its fall ended, still dangerous. What it
// needs of its boss (the damage, the burst) it copies when it falls, and a boss that dies
// disarms its stones, so a stone never reaches back into a boss that is gone.
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

class ObjectBoss4;

class ObjectBoss4Stone : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss4Stone)

  static constexpr float kFallLength = 10;
  static constexpr float kFallTime = 1;
  // The burst appears this far above the stone.
  static constexpr float kEffectLift = 0.2f;

  rh::Ref<ObjectBoss4> m_boss;
  bool m_dead = false;

  void Init();
  void StartDestroy();
  void ShowEffectDead();
  // The boss is dead: the stone hurts no more, wherever it lies.
  void Disarm();

  void OnDisable() override;
  void OnCollisionEnter2D(const rh::Collision2D& collision) override;

 private:
  int damage_ = 0;
  rh::TemplateRef effect_;
  bool armed_ = false;
};
