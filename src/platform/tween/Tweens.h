#pragma once
// The tween engine's front door: creating tweens and sequences, and the per-frame update.
//
//   float alpha = 1;
//   rh::Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f)
//       .SetEase(rh::Ease::InBack).SetTarget(owner);
//   rh::Sequence s = rh::Tweens::NewSequence();
//   s.Append(moveDown).AppendInterval(2).Append(moveUp).AppendCallback([&] { Hide(); });
//
// Getters and setters may be any callables; the value type (float, int, Vec2, Vec3, Color)
// is the getter's return type. Integers are tweened as floats and rounded when set.
// A tween first moves in the first Update that begins after it was created, and updates run
// in creation order, so runs repeat exactly.
// Bad parameters are clamped: negative durations and delays count as 0, resolution,
// vibrato and jump counts as at least 1.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTypes.h"

namespace rh {

class Tweens {
 public:
  template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
  static TweenHandle To(Get getter, Set setter, std::type_identity_t<T> end, float duration) {
    return Value(MakeAccessor<Get, Set, T>(std::move(getter), std::move(setter)),
                 TweenTraits<T>::Pack(end), duration);
  }
  // The type-erased form behind To.
  static TweenHandle Value(TweenAccessor access, TweenValue end, float duration);

  // An angle in degrees to `end`, by the way `mode` says (see RotateMode).
  static TweenHandle Rotate(std::function<float()> getter, std::function<void(float)> setter, float end,
                            float duration, RotateMode mode = RotateMode::Fast);
  // Through `waypoints` starting from the current value, at constant speed along the curve.
  static TweenHandle Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          std::vector<Vec3> waypoints, float duration,
                          PathType type = PathType::Linear, int resolution = 10);
  // To `end` in a straight line while hopping `jumps` times `power` high along +y.
  static TweenHandle Jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                          float power, int jumps, float duration);
  // Random vibrations around the current value that end on it; `vibrato` per second,
  // `randomness` in degrees (0 to 180), amplitude fading to 0 when `fadeOut`.
  static TweenHandle Shake(std::function<float()> getter, std::function<void(float)> setter,
                           float duration, float strength = 1, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
  static TweenHandle Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                           float duration, Vec3 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
  // A kick by `punch` that springs back past the start (by `elasticity`, 0 to 1) and settles.
  static TweenHandle Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                           Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

  static Sequence NewSequence();

  // Advances every tween by one frame of `deltaTime` seconds (the frame loop calls it).
  static void Update(float deltaTime);
  static void KillAll(bool complete = false);
  // Top-level tweens and sequences alive (tweens inside sequences are not counted).
  static int ActiveCount();
  // Kills every tween of `target` (tweens of it inside sequences just drop out); returns how
  // many.
  static int KillTweensOf(const Object* target, bool complete = false);
  static bool IsTweening(const Object* target);
  // The random source of shakes; the same seed repeats the same shakes.
  static void Seed(uint64_t seed);
};

}  // namespace rh
