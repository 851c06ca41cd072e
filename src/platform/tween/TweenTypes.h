#pragma once
// Plain types shared by tweens, sequences and their handles.
#include <cmath>
#include <cstdint>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/math/Math.h"

namespace rh {

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop plays the eased curve backwards in time
  Incremental,  // every loop continues from where the last one ended
};

enum class PathType { Linear, CatmullRom };

// How a rotation tween goes from the angle it starts at to its end angle (degrees). The start
// is read when the tween first moves, so a delayed turn starts from wherever the angle is then.
// A relative rotation (SetRelative) always turns by exactly the amount given, in every mode,
// which is what an endless incremental spin needs:
//   DOLocalRotate(t, -360, 1, RotateMode::FastBeyond360).SetRelative()
//       .SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);   // -360, -720, -1080 ...
enum class RotateMode {
  Fast,           // the shortest way to the angle (at most half a turn)
  FastBeyond360,  // numerically from the current angle: 0 -> 720 turns twice
  FromEuler360,   // numerically from the current angle read in [0, 360): at -60 (reads 300),
                  // a turn to 0 goes back through 300 degrees, not forward through 60
};

using TweenCallback = std::function<void()>;
// Callbacks are shared so that one replaced while it runs lives until it returns.
using TweenCallbackPtr = std::shared_ptr<const TweenCallback>;

// A tweened value of up to four components; every tweenable type packs into it.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
  TweenValue operator+(const TweenValue& o) const {
    return {{v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2], v[3] + o.v[3]}};
  }
  TweenValue operator-(const TweenValue& o) const {
    return {{v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2], v[3] - o.v[3]}};
  }
  TweenValue operator*(float s) const { return {{v[0] * s, v[1] * s, v[2] * s, v[3] * s}}; }
  static TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) { return a + (b - a) * t; }
  static TweenValue FromVec3(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
  Vec3 ToVec3() const { return {v[0], v[1], v[2]}; }
};

// How each tweenable type packs into a TweenValue. Integers tween as floats and are rounded
// when written.
template <class T>
struct TweenTraits;
template <>
struct TweenTraits<float> {
  static TweenValue Pack(float x) { return {{x, 0, 0, 0}}; }
  static float Unpack(const TweenValue& t) { return t.v[0]; }
};
template <>
struct TweenTraits<int> {
  static TweenValue Pack(int x) { return {{static_cast<float>(x), 0, 0, 0}}; }
  static int Unpack(const TweenValue& t) { return static_cast<int>(std::lround(t.v[0])); }
};
template <>
struct TweenTraits<Vec2> {
  static TweenValue Pack(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
  static Vec2 Unpack(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};
template <>
struct TweenTraits<Vec3> {
  static TweenValue Pack(Vec3 p) { return TweenValue::FromVec3(p); }
  static Vec3 Unpack(const TweenValue& t) { return t.ToVec3(); }
};
template <>
struct TweenTraits<Color> {
  static TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  static Color Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

template <class T>
concept Tweenable = requires(T x, const TweenValue& t) {
  { TweenTraits<T>::Pack(x) } -> std::same_as<TweenValue>;
  { TweenTraits<T>::Unpack(t) } -> std::same_as<T>;
};

// Type-erased access to the tweened value.
struct TweenAccessor {
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
  explicit operator bool() const { return get && set; }
};

template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
TweenAccessor MakeAccessor(Get getter, Set setter) {
  static_assert(Tweenable<T>, "tweens work on float, int, Vec2, Vec3 and Color");
  return {[g = std::move(getter)]() mutable { return TweenTraits<T>::Pack(g()); },
          [s = std::move(setter)](const TweenValue& v) mutable { s(TweenTraits<T>::Unpack(v)); }};
}

// Names one tween in the manager; stale once the tween is gone.
struct TweenId {
  uint32_t index = 0;  // 0 never names a tween
  uint32_t generation = 0;
  bool operator==(const TweenId&) const = default;
};

}  // namespace rh
