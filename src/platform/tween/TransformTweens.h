#pragma once
// Tweens of transforms: the moves, turns and scalings game code asks for. Every tween here
// has the transform as its target, so it dies with the object and KillTweens(t) stops it.
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rh {

enum class RotateMode {
  Fast,           // the shortest way to the angle
  FastBeyond360,  // numerically from the current angle (may turn several times)
};

TweenHandle DOMove(Transform* t, Vec3 end, float duration);
TweenHandle DOMoveX(Transform* t, float x, float duration);
TweenHandle DOMoveY(Transform* t, float y, float duration);
TweenHandle DOLocalMove(Transform* t, Vec3 end, float duration);
TweenHandle DOLocalMoveX(Transform* t, float x, float duration);
TweenHandle DOLocalMoveY(Transform* t, float y, float duration);
TweenHandle DORotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOScale(Transform* t, Vec3 end, float duration);
TweenHandle DOScale(Transform* t, float end, float duration);
TweenHandle DOScaleX(Transform* t, float end, float duration);
TweenHandle DOScaleY(Transform* t, float end, float duration);
TweenHandle DOPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                   int resolution = 10);
TweenHandle DOLocalPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                        int resolution = 10);
TweenHandle DOJump(Transform* t, Vec3 end, float power, int jumps, float duration);
TweenHandle DOLocalJump(Transform* t, Vec3 end, float power, int jumps, float duration);
TweenHandle DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
TweenHandle DOPunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Kills every tween whose target is this transform; returns how many.
int KillTweens(Transform* t, bool complete = false);

// A value tween owned by an object (killed with it).
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
TweenHandle DOValue(const Object* owner, Get getter, Set setter, std::type_identity_t<T> end, float duration) {
  return Tweens::To(std::move(getter), std::move(setter), end, duration).SetTarget(owner);
}

// Runs the tween engine in the frame loop (step 5). Installed once at start-up.
void InstallTweenSystem();

}  // namespace rh
