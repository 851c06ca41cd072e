#include "objects/ObjectCloud.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "play/BallRules.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectCloud, RH_FIELD(m_timeShow), RH_FIELD(m_timeHide));

namespace {
const char* const kIdle = "idle";
const char* const kHit = "hit";
const char* const kOff = "off";
const char* const kOn = "on";

bool IsBox(const rh::GameObject* g) { return g && g->tag() == GameConstant::TAG_OBJECT_BOX; }
bool IsBallOrBox(const rh::GameObject* g) { return IsBall(g) || IsBox(g); }
}  // namespace

void ObjectCloud::Awake() {
  m_collider = rh::Ref<rh::BoxCollider2D>(GetComponent<rh::BoxCollider2D>());
  m_animation = rh::Ref<rh::SkeletonAnimation>(GetComponent<rh::SkeletonAnimation>());
  m_state = State::Idle;
  m_loop = false;
  if (rh::SkeletonAnimation* anim = m_animation.get(); anim && anim->animationState()) {
    rh::Ref<ObjectCloud> self(this);
    anim->animationState()->AddListener({.complete = [self](rh::TrackEntry& entry) {
      if (ObjectCloud* cloud = self.get()) cloud->OnAnimationComplete(entry.animationName());
    }});
  }
  Play(kIdle, true);
}

void ObjectCloud::Play(const char* name, bool loop) {
  rh::SkeletonAnimation* anim = m_animation.get();
  if (anim && anim->animationState()) anim->animationState()->SetAnimation(0, name, loop);
}

void ObjectCloud::OnCollisionEnter2D(const rh::Collision2D& collision) { Touched(collision); }
void ObjectCloud::OnCollisionStay2D(const rh::Collision2D& collision) { Touched(collision); }

// Only a cloud at rest wakes: under a ball landing or resting on it (not one rising through)
// or under any box.
void ObjectCloud::Touched(const rh::Collision2D& collision) {
  if (m_state != State::Idle) return;
  const rh::GameObject* other = collision.gameObject();
  if (!other) return;
  bool wakes = IsBox(other);
  if (IsBall(other)) {
    const rh::Rigidbody2D* body = collision.rigidbody;
    wakes = body && body->velocity().y <= 0;
  }
  if (!wakes) return;
  m_loop = true;
  Play(kHit, false);
  StartCoroutine(Fade());
}

// Leaving while it holds lets it come back to rest; leaving once it is gone changes nothing.
void ObjectCloud::OnCollisionExit2D(const rh::Collision2D& collision) {
  if (m_state == State::Awake && IsBallOrBox(collision.gameObject())) m_loop = false;
}

rh::Routine ObjectCloud::Fade() {
  Play(kHit, true);
  m_state = State::Awake;
  co_await rh::Wait(m_timeShow);
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_CLOUD_OUT, 5, false, transform()->position().xy());
  // Hidden before the body goes: switching it off tells whoever stood on it at once, and a
  // ball still aboard when it vanishes must not count as one that left in time.
  m_state = State::Hide;
  if (rh::BoxCollider2D* body = m_collider.get()) body->SetEnabled(false);
  Play(kOff, false);
}

rh::Routine ObjectCloud::ShowAgain() {
  co_await rh::Wait(m_timeHide);
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_CLOUD_IN, 5, false, transform()->position().xy());
  m_state = State::Show;
  if (rh::BoxCollider2D* body = m_collider.get()) body->SetEnabled(true);
  Play(kOn, false);
}

void ObjectCloud::OnAnimationComplete(const std::string& name) {
  if (name == kIdle || name == kHit) return;  // loop ends, and the wake-up squash
  switch (m_state) {
    case State::Hide:
      StartCoroutine(ShowAgain());
      break;
    case State::Show:
      if (m_loop) {
        StartCoroutine(Fade());
      } else {
        Play(kIdle, true);
        m_state = State::Idle;
      }
      break;
    case State::Idle:
    case State::Awake:
      Play(kIdle, true);
      break;
  }
}
