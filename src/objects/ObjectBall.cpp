/*
 * Runs a captive ball from its calls for help to its rescue. Awake announces the target and starts
 * the looping call, and Start repeats the attempt if the animation was not ready. The first
 * trigger contact sets m_dead, opens the cage parts, scores the point and plays the hit animation
 * before the object is removed.
 */
#include "objects/ObjectBall.h"

#include "core/GameConstant.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectBall, RH_FIELD(m_body), RH_FIELD(m_top), RH_FIELD(m_effector), RH_FIELD(m_animation));

void ObjectBall::Awake() {
  GameController::UpdateTarget(TargetType::Ball);
  m_dead = false;
  SoundManager::PlaySound3D(GameConstant::AUDIO_BALL_HELP, 10, false, transform()->position().xy());
  CallForHelp();
}

// The animation may set itself up after this component wakes.
void ObjectBall::Start() {
  // Without the m_dead test, a ball reached before Start could go back to calling for help.
  if (!calling_ && !m_dead) CallForHelp();
}

void ObjectBall::CallForHelp() {
  rh::SkeletonAnimation* anim = m_animation.get();
  if (!anim || !anim->animationState()) return;
  // Set only once an animation state exists, so an early return above leaves the retry to Start.
  calling_ = true;
  auto entry = anim->animationState()->SetAnimation(0, "help", true);
  if (!entry) return;
  rh::Ref<ObjectBall> self(this);
  // The animation loops, so complete fires at the end of each pass and the cry repeats in time
  // with it. The reference covers a ball destroyed in between.
  entry->AddListener({.complete = [self](rh::TrackEntry&) {
    if (ObjectBall* b = self.get())
      SoundManager::PlaySound3D(GameConstant::AUDIO_BALL_HELP, 10, false, b->transform()->position().xy());
  }});
}

void ObjectBall::OnTriggerEnter2D(rh::Collider2D* other) {
  // No tag test: the level's collision layers decide what can reach it.
  if (m_dead || !other) return;
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_SAVE_BALL, 5, false, transform()->position().xy());
  // The object stays for another 3.533 seconds, and this keeps further contacts from scoring the
  // same ball again.
  m_dead = true;
  if (rh::BoxCollider2D* body = m_body.get()) body->gameObject()->SetActive(false);
  if (rh::BoxCollider2D* top = m_top.get()) top->SetEnabled(false);
  if (rh::SurfaceEffector2D* effector = m_effector.get()) effector->SetEnabled(false);
  GameController::UpdatePoint(1, std::nullopt, 0);
  if (rh::SkeletonAnimation* anim = m_animation.get(); anim && anim->animationState())
    anim->animationState()->SetAnimation(0, "hit", false);
  rh::Destroy(gameObject(), 3.533f);
}
