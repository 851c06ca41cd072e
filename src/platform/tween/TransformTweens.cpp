/*
 * Builds tweens of a transform's position, angle and scale by pairing a getter with a setter and
 * handing both to the factories of Tweens. The closures hold a Ref instead of the raw pointer, and
 * the transform is set as the tween's target, which is what KillTweens searches by. Nothing moves
 * in these calls themselves: TweenSystem passes the engine's frame time on to Tweens::Update, so
 * InstallTweenSystem has to run before the frame loop drives any of them.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/scene/Engine.h"

namespace rh {

namespace {

Ref<Transform> R(Transform* t) { return Ref<Transform>(t); }

// Accessors go through handles: a tween never touches a transform that has gone.
auto WorldGet(Transform* t) {
  // A transform that has gone reads as the zero vector, so the tween still gets a value to
  // calculate with.
  return [r = R(t)] { Transform* x = r.get(); return x ? x->position() : Vec3{}; };
}
auto WorldSet(Transform* t) {
  // The handle is looked up again on each write, and a write to a transform that has gone is
  // dropped.
  return [r = R(t)](Vec3 v) { if (Transform* x = r.get()) x->SetPosition(v); };
}
auto LocalGet(Transform* t) {
  return [r = R(t)] { Transform* x = r.get(); return x ? x->localPosition() : Vec3{}; };
}
auto LocalSet(Transform* t) {
  return [r = R(t)](Vec3 v) { if (Transform* x = r.get()) x->SetLocalPosition(v); };
}

// Ties the tweens to the engine's hooks: they advance after the frame's updates, and an engine
// reset kills them all, so none is carried over the reset.
class TweenSystem : public EngineSystem {
 public:
  void AfterUpdate(float dt) override { Tweens::Update(dt); }
  void EngineReset() override { Tweens::KillAll(); }
};

}  // namespace

TweenHandle DOMove(Transform* t, Vec3 end, float d) { return Tweens::To(WorldGet(t), WorldSet(t), end, d).SetTarget(t); }
TweenHandle DOMoveX(Transform* t, float x, float d) {
  auto r = R(t);
  // The setter reads the whole position afresh and replaces x alone. DOMoveX and DOMoveY can
  // therefore run on one transform together, each leaving the other's axis as it finds it.
  return Tweens::To([r] { Transform* a = r.get(); return a ? a->position().x : 0.0f; },
                    [r](float v) { if (Transform* a = r.get()) { Vec3 p = a->position(); p.x = v; a->SetPosition(p); } }, x, d)
      .SetTarget(t);
}
TweenHandle DOMoveY(Transform* t, float y, float d) {
  auto r = R(t);
  return Tweens::To([r] { Transform* a = r.get(); return a ? a->position().y : 0.0f; },
                    [r](float v) { if (Transform* a = r.get()) { Vec3 p = a->position(); p.y = v; a->SetPosition(p); } }, y, d)
      .SetTarget(t);
}
TweenHandle DOLocalMove(Transform* t, Vec3 end, float d) { return Tweens::To(LocalGet(t), LocalSet(t), end, d).SetTarget(t); }
TweenHandle DOLocalMoveX(Transform* t, float x, float d) {
  auto r = R(t);
  // Same read and replace as in DOMoveX, but on the position relative to the parent.
  return Tweens::To([r] { Transform* a = r.get(); return a ? a->localPosition().x : 0.0f; },
                    [r](float v) { if (Transform* a = r.get()) { Vec3 p = a->localPosition(); p.x = v; a->SetLocalPosition(p); } }, x, d)
      .SetTarget(t);
}
TweenHandle DOLocalMoveY(Transform* t, float y, float d) {
  auto r = R(t);
  return Tweens::To([r] { Transform* a = r.get(); return a ? a->localPosition().y : 0.0f; },
                    [r](float v) { if (Transform* a = r.get()) { Vec3 p = a->localPosition(); p.y = v; a->SetLocalPosition(p); } }, y, d)
      .SetTarget(t);
}

TweenHandle DORotate(Transform* t, float z, float d, RotateMode mode) {
  auto r = R(t);
  // Goes through Rotate instead of To because the mode decides the way round. The setter can
  // receive angles beyond 360: in Fast mode a turn from 350 to 10 runs up to 370.
  return Tweens::Rotate([r] { Transform* a = r.get(); return a ? a->rotation() : 0.0f; },
                        [r](float v) { if (Transform* a = r.get()) a->SetRotation(v); }, z, d, mode)
      .SetTarget(t);
}
TweenHandle DOLocalRotate(Transform* t, float z, float d, RotateMode mode) {
  auto r = R(t);
  return Tweens::Rotate([r] { Transform* a = r.get(); return a ? a->localRotation() : 0.0f; },
                        [r](float v) { if (Transform* a = r.get()) a->SetLocalRotation(v); }, z, d, mode)
      .SetTarget(t);
}

TweenHandle DOScale(Transform* t, Vec3 end, float d) {
  auto r = R(t);
  return Tweens::To([r] { Transform* a = r.get(); return a ? a->localScale() : Vec3{}; },
                    [r](Vec3 v) { if (Transform* a = r.get()) a->SetLocalScale(v); }, end, d)
      .SetTarget(t);
}
// Scales z along with x and y.
TweenHandle DOScale(Transform* t, float end, float d) { return DOScale(t, Vec3{end, end, end}, d); }
TweenHandle DOScaleX(Transform* t, float end, float d) {
  auto r = R(t);
  // Only x is replaced in the scale read at that moment, so y and z keep changes made by other
  // tweens.
  return Tweens::To([r] { Transform* a = r.get(); return a ? a->localScale().x : 0.0f; },
                    [r](float v) { if (Transform* a = r.get()) { Vec3 s = a->localScale(); s.x = v; a->SetLocalScale(s); } }, end, d)
      .SetTarget(t);
}
TweenHandle DOScaleY(Transform* t, float end, float d) {
  auto r = R(t);
  return Tweens::To([r] { Transform* a = r.get(); return a ? a->localScale().y : 0.0f; },
                    [r](float v) { if (Transform* a = r.get()) { Vec3 s = a->localScale(); s.y = v; a->SetLocalScale(s); } }, end, d)
      .SetTarget(t);
}

TweenHandle DOPath(Transform* t, std::vector<Vec3> w, float d, PathType type, int res) {
  // The waypoints need not include the present position: Tween::Startup puts it in front of them
  // when the tween first moves.
  return Tweens::Path(WorldGet(t), WorldSet(t), std::move(w), d, type, res).SetTarget(t);
}
TweenHandle DOLocalPath(Transform* t, std::vector<Vec3> w, float d, PathType type, int res) {
  return Tweens::Path(LocalGet(t), LocalSet(t), std::move(w), d, type, res).SetTarget(t);
}
TweenHandle DOJump(Transform* t, Vec3 end, float power, int jumps, float d) {
  return Tweens::Jump(WorldGet(t), WorldSet(t), end, power, jumps, d).SetTarget(t);
}
TweenHandle DOLocalJump(Transform* t, Vec3 end, float power, int jumps, float d) {
  return Tweens::Jump(LocalGet(t), LocalSet(t), end, power, jumps, d).SetTarget(t);
}

TweenHandle DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  auto r = R(t);
  // The shake is added to the local angle found at the start, so the object wobbles about the pose
  // it had then.
  return Tweens::Shake([r] { Transform* a = r.get(); return a ? a->localRotation() : 0.0f; },
                       [r](float v) { if (Transform* a = r.get()) a->SetLocalRotation(v); }, d, strength, vibrato,
                       randomness, fadeOut)
      .SetTarget(t);
}
TweenHandle DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  auto r = R(t);
  return Tweens::Shake([r] { Transform* a = r.get(); return a ? a->localScale() : Vec3{}; },
                       [r](Vec3 v) { if (Transform* a = r.get()) a->SetLocalScale(v); }, d,
                       Vec3{strength, strength, strength}, vibrato, randomness, fadeOut)
      .SetTarget(t);
}
TweenHandle DOPunchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
  auto r = R(t);
  // The punch is likewise an offset from the scale at the start, not a scale to arrive at.
  return Tweens::Punch([r] { Transform* a = r.get(); return a ? a->localScale() : Vec3{}; },
                       [r](Vec3 v) { if (Transform* a = r.get()) a->SetLocalScale(v); }, punch, d, vibrato, elasticity)
      .SetTarget(t);
}

int KillTweens(Transform* t, bool complete) { return Tweens::KillTweensOf(t, complete); }

void InstallTweenSystem() {
  // AddSystem gets a plain pointer, so the system must outlive this call. The static is built on
  // the first call and stays in place until the program ends.
  static TweenSystem system;
  Engine::Get().AddSystem(&system);
}

}  // namespace rh
