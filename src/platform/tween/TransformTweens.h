#pragma once
// Tweens of transforms: the moves, turns and scalings game code asks for. Every tween here
// has the transform as its target, so it dies with the object and KillTweens(t) stops it.
// The default ease is out-quad (kDefaultEase); name another with SetEase or EaseFromName.
//
// A blade sent back and forth along a path at one speed, 4 s per pass from first to last:
//   blade->SetPosition(path[0]);
//   DOPath(blade, path, 4).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
// One drop tween kept for ever and replayed both ways (the rise is the same curve reversed):
//   drop = DOMove(head, floor, 2).SetEase(Ease::InQuint).SetAutoKill(false)
//              .OnUpdate([&] { ResizeChain(); }).OnComplete([&] { Landed(); })
//              .OnRewind([&] { BackAtTop(); });
//   drop.PlayBackwards();  ...  drop.PlayForward();
// A roll that adds a turn every second, then righting from the angle it stopped at:
//   DOLocalRotate(t, -360, 1, RotateMode::FastBeyond360).SetRelative()
//       .SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
//   KillTweens(t);
//   DOLocalRotate(t, 0, 1, RotateMode::FromEuler360).SetEase(Ease::Linear);
//   DOLocalJump(t, t->localPosition(), 2, 1, 1);   // a hop on the spot at the same time
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rh {

TweenHandle DOMove(Transform* t, Vec3 end, float duration);
TweenHandle DOMoveX(Transform* t, float x, float duration);
TweenHandle DOMoveY(Transform* t, float y, float duration);
TweenHandle DOLocalMove(Transform* t, Vec3 end, float duration);
TweenHandle DOLocalMoveX(Transform* t, float x, float duration);
TweenHandle DOLocalMoveY(Transform* t, float y, float duration);
// Turns about z to `z` degrees (world or local angle); see RotateMode for the way there.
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
