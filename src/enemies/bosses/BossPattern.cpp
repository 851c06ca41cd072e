/*
 * Starts boss animations on track 0 and builds their single-hop jump tweens.
 */
#include "enemies/bosses/BossPattern.h"

void BossPattern::Play(rh::SkeletonAnimation* animation, const char* name, bool loop) {
  // Without an animation, or without its state, the call does nothing.
  if (rh::AnimationState* state = animation ? animation->animationState() : nullptr) state->SetAnimation(0, name, loop);
}

rh::TweenHandle BossPattern::JumpTo(rh::Transform* t, rh::Vec3 end, float height, float duration,
                                    std::function<void()> landed) {
  return rh::DOJump(t, end, height, 1, duration).SetEase(rh::Ease::Linear).OnComplete(std::move(landed));
}
