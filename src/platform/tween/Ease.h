#pragma once
// Easing curves: map a normalised time in [0, 1] to a progress value (0 at 0, 1 at 1; Back and
// Elastic overshoot in between).
#include <optional>
#include <string_view>

namespace rh {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease every tween gets unless told otherwise. Sequences run their timeline linearly.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Overshoot of the Back family.
constexpr float kBackOvershoot = 1.70158f;

// Progress at normalised time t (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

// "OutBack" and the like. Lookup ignores case and the separators '-', '_' and ' ', so content
// may say "out-back" too. Empty when the name is unknown.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace rh
