/*
 * Maps an ease and a normalised time to progress, and converts between eases and their names.
 * EaseValue clamps the time first, so the curve helpers work on 0 to 1 alone. EaseFromName and
 * EaseName share one table indexed by the enum's value, so its order must follow the enum. No
 * state is kept between calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/math/Math.h"

namespace rh {
namespace {

// Entry i must name the enumerator whose value is i. The array size comes from kEaseCount, so one
// name too few leaves an empty last entry instead of failing to compile.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

// Four parabolas of equal steepness, each shifted to its own low point. The added constants make
// neighbours meet at 1: at t = 2/d the second piece gives 0.25 + 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// t^n by multiplication: these run for every tween every frame.
float Pow(float t, int n) {
  // Starts from t, so n must be at least 1; n = 0 would give t, not 1.
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
// In, Out and InOut forms of a power curve.
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) {
  // The halves meet at 0.5 and mirror each other: with n = 2, t = 0.25 gives 0.125 and t = 0.75
  // gives 0.875.
  return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(-2 * t + 2, n) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // The square roots of the Circ curves and the exact tests for 0 and 1 below rely on this clamp.
  t = Clamp01(t);
  constexpr float c1 = kBackOvershoot;
  constexpr float c2 = c1 * 1.525f;
  // One more than c1, so that InBack ends at c3 - c1 = 1.
  constexpr float c3 = c1 + 1;
  constexpr float c4 = 2 * kPi / 3;
  constexpr float c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is returned
    // exactly.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * (t - 1) * (t - 1);
    case Ease::InOutBack:
      return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then runs linearly.
  return t;
}

// Folds the name into a local buffer, then compares it with each table entry: "out-back" becomes
// "outback". More than 32 characters after dropping separators means unknown, as does a name with
// nothing left.
std::optional<Ease> EaseFromName(std::string_view name) {
  std::string_view::size_type n = 0;
  char folded[32];
  for (char ch : name) {
    if (ch == '-' || ch == '_' || ch == ' ') continue;
    if (n == sizeof folded) return std::nullopt;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    folded[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  const std::string_view key(folded, n);
  for (int i = 0; i < kEaseCount; ++i) {
    const std::string_view candidate = kNames[static_cast<size_t>(i)];
    if (candidate.size() != key.size()) continue;
    bool same = true;
    for (size_t j = 0; j < key.size() && same; ++j)
      same = std::tolower(static_cast<unsigned char>(candidate[j])) == key[j];
    if (same) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

// The view points at a string literal and stays valid; a value outside the enum gives an empty
// one.
std::string_view EaseName(Ease ease) {
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace rh
