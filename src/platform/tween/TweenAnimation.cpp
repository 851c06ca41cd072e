/*
 * Turns values loaded from content into one running transform tween and ties it to the component's
 * life cycle. The name tables and the ease reader translate between text and the enum fields.
 * Start goes through Play when autoPlay is set, and Play builds the tween from the fields;
 * enabling, disabling and destroying then act on the stored handle.
 */
#include "platform/tween/TweenAnimation.h"

#include <string>

#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace rh {

RH_REGISTER_COMPONENT(TweenAnimation, RH_FIELD(animationType), RH_FIELD(endValue), RH_FIELD(isRelative),
                      RH_FIELD(duration), RH_FIELD(delay), RH_FIELD(ease), RH_FIELD(loops), RH_FIELD(loopType),
                      RH_FIELD(rotateMode), RH_FIELD(autoPlay));

const std::vector<std::pair<const char*, TweenAnimation::Type>>& EnumNames<TweenAnimation::Type>::Get() {
  using T = TweenAnimation::Type;
  static const std::vector<std::pair<const char*, T>> names{{"LocalMove", T::LocalMove},
                                                            {"Move", T::Move},
                                                            {"LocalRotate", T::LocalRotate},
                                                            {"Rotate", T::Rotate},
                                                            {"Scale", T::Scale}};
  return names;
}

const std::vector<std::pair<const char*, LoopType>>& EnumNames<LoopType>::Get() {
  static const std::vector<std::pair<const char*, LoopType>> names{
      {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}};
  return names;
}

const std::vector<std::pair<const char*, RotateMode>>& EnumNames<RotateMode>::Get() {
  static const std::vector<std::pair<const char*, RotateMode>> names{{"Fast", RotateMode::Fast},
                                                                     {"FastBeyond360", RotateMode::FastBeyond360},
                                                                     {"FromEuler360", RotateMode::FromEuler360}};
  return names;
}

void FieldIO<Ease>::Read(const Json& j, Ease& v, LoadContext& ctx) {
  // On either error `v` is left untouched, so a component's ease stays as it was before the read.
  if (!j.is_string()) {
    ctx.Error("expected an ease name");
    return;
  }
  const std::string name = j.get<std::string>();
  if (auto e = EaseFromName(name)) v = *e;
  else ctx.Error("unknown ease '" + name + "'");
}

Json FieldIO<Ease>::Write(const Ease& v, const SaveContext&) { return std::string(EaseName(v)); }

void TweenAnimation::Play() {
  // A live tween is resumed, not rebuilt, so fields changed since it was made take effect only
  // after it is gone.
  if (tween_.IsActive()) {
    tween_.Play();
    return;
  }
  Transform* t = transform();
  switch (animationType) {
    case Type::LocalMove: tween_ = DOLocalMove(t, endValue, duration); break;
    case Type::Move: tween_ = DOMove(t, endValue, duration); break;
    // Only z is passed on for turns; x and y of endValue are ignored.
    case Type::LocalRotate: tween_ = DOLocalRotate(t, endValue.z, duration, rotateMode); break;
    case Type::Rotate: tween_ = DORotate(t, endValue.z, duration, rotateMode); break;
    case Type::Scale: tween_ = DOScale(t, endValue, duration); break;
  }
  // Relative must be set before the tween starts: from x = 2, an endValue x of 3 then ends at 5
  // instead of 3.
  tween_.SetRelative(isRelative).SetEase(ease).SetDelay(delay).SetLoops(loops, loopType);
}

void TweenAnimation::Start() {
  if (autoPlay) Play();
}

void TweenAnimation::OnEnable() {
  // Uses the handle's Play, not the component's, so showing the object again never rebuilds a
  // finished tween.
  if (started()) tween_.Play();  // nothing when it is gone
}

void TweenAnimation::OnDisable() { tween_.Pause(); }

// Kills without completing, so the transform is not moved to the end value.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

}  // namespace rh
