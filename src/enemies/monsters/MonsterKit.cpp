/*
 * Gives monsters shared helpers for animation, death and path flight, plus a wrapper that holds
 * one listener registration at a time. Death comes in two separate steps: SilenceMonster leaves
 * the object in place, and ReplaceWithEffect destroys it.
 */
#include "enemies/monsters/MonsterKit.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/tween/TransformTweens.h"
#include "services/SoundManager.h"

std::shared_ptr<rh::TrackEntry> PlayAnimation(const rh::Ref<rh::SkeletonAnimation>& animation, const std::string& name,
                                              bool loop) {
  rh::SkeletonAnimation* anim = animation.get();
  rh::AnimationState* state = anim ? anim->animationState() : nullptr;
  return state ? state->SetAnimation(0, name, loop) : nullptr;
}

bool AnimationListening::Listen(rh::SkeletonAnimation* animation, rh::AnimationListener listener) {
  // While a token is held, a second call reports true but drops the new listener, even for another
  // skeleton; call Stop() first to switch.
  if (token_) return true;
  if (!animation || !animation->animationState()) return false;
  animation_ = rh::Ref<rh::SkeletonAnimation>(animation);
  token_ = animation->animationState()->AddListener(std::move(listener));
  return true;
}

void AnimationListening::Stop() {
  if (rh::SkeletonAnimation* anim = animation_.get(); anim && anim->animationState() && token_)
    anim->animationState()->RemoveListener(token_);
  // Zeroing the token makes a repeated Stop() harmless and lets Listen() register again.
  token_ = 0;
  animation_.reset();
}

void PlayKilledSound(const rh::Component& monster) {
  SoundManager::PlaySound3D(GameConstant::AUDIO_BALL_HURT_ENEMI, 10, false, monster.transform()->position().xy());
}

void SilenceMonster(rh::Component& monster, rh::GameObject* hide) {
  PlayKilledSound(monster);
  rh::GameObject* self = monster.gameObject();
  for (rh::PointEffector2D* field : self->GetComponents<rh::PointEffector2D>()) field->SetEnabled(false);
  // Only components on the monster's own object are reached; a child's collider needs `hide` to
  // cover it.
  for (rh::Collider2D* collider : self->GetComponents<rh::Collider2D>()) collider->SetEnabled(false);
  if (hide) hide->SetActive(false);
}

void ReplaceWithEffect(rh::Component& monster, const rh::TemplateRef& effect, rh::Vec3 offset) {
  rh::Transform* t = monster.transform();
  // Sharing the parent makes the copied local position mean the same place. If no effect is made,
  // the monster is still destroyed.
  if (rh::GameObject* fx = rh::Instantiate(effect, t->parent())) fx->transform()->SetLocalPosition(t->localPosition() + offset);
  rh::Destroy(monster.gameObject());
}

void FlyAlongPath(rh::Transform* node, const std::vector<rh::Vec3>& path, float moveTime) {
  if (path.empty()) return;
  node->SetPosition(path.front());
  // Yoyo plays each second loop backwards, so a moveTime of 4 gives 8 seconds for the round trip.
  rh::DOPath(node, path, moveTime).SetEase(rh::Ease::Linear).SetLoops(-1, rh::LoopType::Yoyo);
}
