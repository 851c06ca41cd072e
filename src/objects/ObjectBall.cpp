/*
 * Registers the ball as a target on waking and keeps it calling for help until the first touch,
 * which scores one point and starts its exit. The m_dead flag separates the two phases: once set,
 * it blocks further touches and a late call from Start.
 */
#include "objects/ObjectBall.h"

#include "core/GameConstant.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectBall, RH_FIELD_REQUIRED(m_body), RH_FIELD_REQUIRED(m_top), RH_FIELD_REQUIRED(m_effector),
                      RH_FIELD_REQUIRED(m_animation));

void ObjectBall::Awake() {
  GameController::UpdateTarget(TargetType::Ball);
  m_dead = false;
  SoundManager::PlaySound3D(GameConstant::AUDIO_BALL_HELP, 10, false, transform()->position().xy());
  CallForHelp();
}

// The animation may set itself up after this component wakes.
void ObjectBall::Start() {
  if (!calling_ && !m_dead) CallForHelp();
}

void ObjectBall::CallForHelp() {
  rh::AnimationState* state = m_animation->animationState();
  // Without a state calling_ stays false, which lets Start try again; once it is true, Start adds
  // no second animation and listener.
  if (!state) return;
  calling_ = true;
  auto entry = state->SetAnimation(0, "help", true);
  if (!entry) return;
  rh::Ref<ObjectBall> self(this);
  // A looping entry completes once per round, so the cry repeats in step with the animation.
  entry->AddListener({.complete = [self](rh::TrackEntry&) {
    if (ObjectBall* b = self.get())
      SoundManager::PlaySound3D(GameConstant::AUDIO_BALL_HELP, 10, false, b->transform()->position().xy());
  }});
}

void ObjectBall::OnTriggerEnter2D(rh::Collider2D* other) {
  // No tag test: the level's collision layers decide what can reach it.
  if (m_dead || !other) return;
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_SAVE_BALL, 5, false, transform()->position().xy());
  m_dead = true;
  m_body->gameObject()->SetActive(false);
  m_top->SetEnabled(false);
  m_effector->SetEnabled(false);
  GameController::UpdatePoint(1, std::nullopt, 0);
  if (rh::AnimationState* state = m_animation->animationState()) state->SetAnimation(0, "hit", false);
  // The delay leaves time for the hit animation; m_dead keeps the ball from scoring again
  // meanwhile.
  rh::Destroy(gameObject(), 3.533f);
}
