/*
 * Flies one bomb and ends it. OnEnable hooks up the animation, then FireDirect or FireJump has
 * Launch copy the boss's values and starts the flight tween. A flight that completes destroys the
 * bomb without a burst; a collision goes through StartDestroy, which plays the burst, and
 * OnAnimComplete destroys the object afterwards. m_dead stops a bursting bomb from reacting to
 * further collisions.
 */
#include "enemies/bosses/ObjectBoss6Bullet.h"

#include <cmath>

#include "core/GameConstant.h"
#include "enemies/bosses/ObjectBoss6.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectBoss6Bullet, RH_FIELD_REQUIRED(m_boss), RH_FIELD_REQUIRED(m_animation));

void ObjectBoss6Bullet::OnEnable() {
  rh::AnimationState* state = m_animation->animationState();
  // The token check keeps a bomb that is enabled again from adding a second listener.
  if (state && !listener_) {
    rh::Ref<ObjectBoss6Bullet> self(this);
    listener_ = state->AddListener({.complete = [self](rh::TrackEntry& entry) {
      if (ObjectBoss6Bullet* b = self.get()) b->OnAnimComplete(entry);
    }});
  }
  if (state) state->SetAnimation(0, ANIM_BULLET, true);
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_ENEMI_SHOOT, 10, false, transform()->position().xy());
}

void ObjectBoss6Bullet::OnDestroy() {
  rh::KillTweens(transform());
  // The skeleton may be gone before the bomb, so it is checked before the listener is removed.
  if (rh::SkeletonAnimation* anim = m_animation.get(); anim && anim->animationState() && listener_)
    anim->animationState()->RemoveListener(listener_);
  listener_ = 0;
}

// Places the bomb and returns its speed. Without a boss both damage and speed are 0, and the
// callers turn that speed into a flight time of 0 instead of dividing by it.
float ObjectBoss6Bullet::Launch(rh::Vec3 startPos) {
  m_dead = false;
  const ObjectBoss6* boss = m_boss.get();
  damage_ = boss ? boss->GetBulletDamage() : 0;
  transform()->SetPosition(startPos);
  return boss ? boss->GetBulletSpeed() : 0;
}

void ObjectBoss6Bullet::FireDirect(rh::Vec3 startPos, float targetX) {
  const float speed = Launch(startPos);
  // From x = 0.5 to x = 1000 at speed 10 this gives 99.95 seconds, so the pace stays at the bomb
  // speed however far the target is.
  const float time = speed > 0 ? std::fabs(targetX - startPos.x) / speed : 0;
  rh::Ref<rh::GameObject> self(gameObject());
  rh::DOMoveX(transform(), targetX, time).SetEase(rh::Ease::Linear).OnComplete([self] {
    if (rh::GameObject* g = self.get()) rh::Destroy(g);
  });
}

void ObjectBoss6Bullet::FireJump(rh::Vec3 startPos, rh::Vec3 target) {
  const float speed = Launch(startPos);
  // Only the horizontal distance counts: a target 5 units away at speed 10 is reached in 1 second,
  // whatever the height of the arc.
  const float time = speed > 0 ? 2 * std::fabs(target.x - startPos.x) / speed : 0;
  rh::Ref<rh::GameObject> self(gameObject());
  rh::DOJump(transform(), target, kJumpHeight, 1, time).OnComplete([self] {
    if (rh::GameObject* g = self.get()) rh::Destroy(g);
  });
}

void ObjectBoss6Bullet::OnCollisionEnter2D(const rh::Collision2D& collision) {
  const rh::GameObject* other = collision.gameObject();
  if (m_dead || !other || !other->IsAlive()) return;
  if (IsBall(other)) {
    // Comes before HurtBall so that the bomb is already dead when the hit takes effect.
    StartDestroy();
    HurtBall(damage_);
  } else if (other->tag() == GameConstant::TAG_GROUND || other->tag() == GameConstant::TAG_WALL ||
             other->tag() == GameConstant::TAG_OBJECT_BOX) {
    StartDestroy();
  }
}

void ObjectBoss6Bullet::StartDestroy() {
  rh::KillTweens(transform());  // it bursts where it is
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_BULLET, 10, false, transform()->position().xy());
  m_dead = true;
  // The object lives on until the burst has played, so its colliders go off now to keep the burst
  // from touching anything.
  for (rh::Collider2D* c : gameObject()->GetComponents<rh::Collider2D>()) {
    c->SetIsTrigger(true);
    c->SetEnabled(false);
  }
  // Without an animation state no completion would ever arrive, so the bomb is destroyed at once.
  if (rh::AnimationState* state = m_animation->animationState()) state->SetAnimation(0, ANIM_FX, false);
  else rh::Destroy(gameObject());
}

void ObjectBoss6Bullet::OnAnimComplete(rh::TrackEntry& entry) {
  // The looping flight animation can complete too, so the name is checked.
  if (entry.animationName() == ANIM_FX) rh::Destroy(gameObject());
}
