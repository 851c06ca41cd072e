/*
 * Creates tweens and sequences in the one TweenManager and passes the frame update, kills and
 * queries on to it. A factory cleans its arguments, has NewTween make a tween of the right kind,
 * fills in the tween's shape and returns a handle built from its id. Nothing moves here: the shape
 * is just a description until a later Update plays it.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace rh {
namespace {

// The finite test is there for infinity, which std::max would let through: -0.5 and infinity both
// give 0, while 0.25 stays 0.25.
float Seconds(float s) { return std::isfinite(s) ? std::max(0.0f, s) : 0.0f; }

Tween& NewTween(TweenKind kind, TweenAccessor access, float duration) {
  Tween& t = TweenManager::Get().Create(kind);
  t.settings.duration = Seconds(duration);
  t.shape.access = std::move(access);
  return t;
}

TweenAccessor Vec3Access(std::function<Vec3()> getter, std::function<void(Vec3)> setter) {
  // Must be tested before wrapping: MakeAccessor puts the callables inside lambdas, so an accessor
  // made from an empty std::function would still count as set and would throw when called.
  if (!getter || !setter) return {};
  return MakeAccessor(std::move(getter), std::move(setter));
}

}  // namespace

TweenHandle Tweens::Value(TweenAccessor access, TweenValue end, float duration) {
  Tween& t = NewTween(TweenKind::Value, std::move(access), duration);
  t.shape.end = end;
  return TweenHandle(t.id());
}

TweenHandle Tweens::Rotate(std::function<float()> getter, std::function<void(float)> setter, float end,
                           float duration, RotateMode mode) {
  TweenAccessor access;
  if (getter && setter) access = MakeAccessor(std::move(getter), std::move(setter));
  Tween& t = NewTween(TweenKind::Value, std::move(access), duration);
  t.shape.end = TweenTraits<float>::Pack(end);
  // A turn is a Value tween with this flag set. The end angle is kept as given, since the way
  // round depends on the start, which is read only when the tween first moves.
  t.shape.angle = true;
  t.shape.rotateMode = mode;
  return TweenHandle(t.id());
}

TweenHandle Tweens::Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                         std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
  Tween& t = NewTween(TweenKind::Path, Vec3Access(std::move(getter), std::move(setter)), duration);
  t.shape.waypoints = std::move(waypoints);
  t.shape.pathType = type;
  t.shape.resolution = std::max(1, resolution);
  return TweenHandle(t.id());
}

TweenHandle Tweens::Jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                         float power, int jumps, float duration) {
  Tween& t = NewTween(TweenKind::Jump, Vec3Access(std::move(getter), std::move(setter)), duration);
  t.shape.end = TweenValue::FromVec3(end);
  t.shape.jumpPower = power;
  // Zero or negative hop counts become 1, so there is a hop for the progress to fall in.
  t.shape.jumps = std::max(1, jumps);
  return TweenHandle(t.id());
}

TweenHandle Tweens::Shake(std::function<float()> getter, std::function<void(float)> setter,
                          float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  TweenAccessor access;
  if (getter && setter) access = MakeAccessor(std::move(getter), std::move(setter));
  Tween& t = NewTween(TweenKind::Shake, std::move(access), duration);
  t.shape.strength = {strength, 0, 0};
  t.shape.vibrato = std::max(1, vibrato);
  t.shape.randomness = randomness;
  t.shape.fadeOut = fadeOut;
  t.shape.flat = true;
  return TweenHandle(t.id());
}

TweenHandle Tweens::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  Tween& t = NewTween(TweenKind::Shake, Vec3Access(std::move(getter), std::move(setter)), duration);
  t.shape.strength = strength;
  t.shape.vibrato = std::max(1, vibrato);
  t.shape.randomness = randomness;
  t.shape.fadeOut = fadeOut;
  return TweenHandle(t.id());
}

TweenHandle Tweens::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                          float duration, int vibrato, float elasticity) {
  Tween& t = NewTween(TweenKind::Punch, Vec3Access(std::move(getter), std::move(setter)), duration);
  // The punch vector travels in the strength field that shakes use. No end is set, since the
  // offsets die away to 0 and so lead back to the start.
  t.shape.strength = punch;
  t.shape.vibrato = std::max(1, vibrato);
  t.shape.elasticity = elasticity;
  return TweenHandle(t.id());
}

Sequence Tweens::NewSequence() { return Sequence(TweenManager::Get().Create(TweenKind::Sequence).id()); }

// A negative or non-finite frame time counts as 0, so it cannot run tweens backwards.
void Tweens::Update(float deltaTime) { TweenManager::Get().Update(Seconds(deltaTime)); }
void Tweens::KillAll(bool complete) { TweenManager::Get().KillAll(complete); }
int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }
// Tweens are matched by object id, not by pointer; a null target matches nothing and gives 0.
int Tweens::KillTweensOf(const Object* target, bool complete) {
  return target ? TweenManager::Get().KillTweensOf(target->id(), complete) : 0;
}
bool Tweens::IsTweening(const Object* target) {
  return target && TweenManager::Get().IsTweening(target->id());
}
void Tweens::Seed(uint64_t seed) { TweenManager::Get().random().Seed(seed); }

}  // namespace rh
