#pragma once
// A tween written in content and started with its object: a spinning saw blade, a pulsing
// key, a bobbing sign. It belongs to the object's transform, so KillTweens(transform) stops it
// and it dies with the object; it pauses while the object is hidden and goes on when shown.
//
//   {"type": "TweenAnimation", "animationType": "LocalRotate", "endValue": [0, 0, -360],
//    "isRelative": true, "duration": 1, "ease": "linear", "loops": -1, "loopType": "Incremental"}
//   {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1.2, 1.2, 1],
//    "duration": 0.5, "ease": "in-out-sine", "loops": -1, "loopType": "Yoyo"}
//
// Turns use endValue's z, in degrees, the way `rotateMode` says. Eases are read by name as
// EaseFromName reads them ("out-quad", "InQuint"); an unknown ease or type is reported by the
// template loader with the field's name.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTypes.h"

namespace rh {

class TweenAnimation final : public Component {
 public:
  RH_COMPONENT_TYPE(TweenAnimation)
  enum class Type { LocalMove, Move, LocalRotate, Rotate, Scale };

  Type animationType = Type::LocalMove;
  Vec3 endValue{0, 0, 0};
  bool isRelative = false;
  float duration = 1;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  bool autoPlay = true;  // play when the object starts

  // Plays the tween, making it first if there is none (never made, finished or killed).
  void Play();
  TweenHandle tween() const { return tween_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  TweenHandle tween_;
};

template <>
struct EnumNames<TweenAnimation::Type> {
  static const std::vector<std::pair<const char*, TweenAnimation::Type>>& Get();
};
template <>
struct EnumNames<LoopType> {
  static const std::vector<std::pair<const char*, LoopType>>& Get();
};
template <>
struct EnumNames<RotateMode> {
  static const std::vector<std::pair<const char*, RotateMode>>& Get();
};
// Eases by name, as EaseFromName reads them.
template <>
struct FieldIO<Ease> {
  static void Read(const Json& j, Ease& v, LoadContext& ctx);
  static Json Write(const Ease& v, const SaveContext&);
};

}  // namespace rh
