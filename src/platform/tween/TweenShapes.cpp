/*
 * Computes jump positions directly from progress, and shakes and punches as lists of offsets that
 * start and end at zero. AlongOffsets then blends between neighbouring entries, giving each gap an
 * equal share of the progress.
 */
#include "platform/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

namespace rh {
namespace {

int VibrationCount(float duration, int vibrato) {
  // Vibrato acts as swings per second: 10 over 0.5 seconds gives 5, and the floor of 1 keeps the
  // later divisions by n valid.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

}  // namespace

Vec3 JumpAt(Vec3 start, Vec3 end, float power, int jumps, float progress) {
  Vec3 p = Lerp(start, end, progress);
  const float hops = progress * static_cast<float>(std::max(1, jumps));
  const float u = hops - std::floor(hops);
  // The parabola peaks at power when u is 0.5. With two jumps, progress 0.25 is the top of the
  // first, and at progress 1 u is 0, so the end is met exactly.
  p.y += power * 4 * u * (1 - u);
  return p;
}

std::vector<Vec3> ShakeOffsets(TweenRandom& random, float duration, Vec3 strength, int vibrato,
                               float randomness, bool fadeOut, bool flat) {
  const int n = VibrationCount(duration, vibrato);
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<Vec3> out;
  out.reserve(static_cast<size_t>(n) + 2);
  out.push_back({});
  // Two angle tracks: one turning in the xy plane, one swinging the remaining axis (z, or
  // the only axis of a float shake) back and forth.
  float planar = random.Range(0, 360);
  float swing = (random.NextFloat() < 0.5f ? 0.0f : 180.0f) + random.Range(-randomness, randomness);
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      // Each swing heads roughly opposite the last: randomness 0 turns exactly 180 degrees, 90
      // turns between 90 and 270.
      planar += 180 + random.Range(-randomness, randomness);
      swing += 180 + random.Range(-randomness, randomness);
    }
    // With n = 4 the factors are 1, 0.75, 0.5 and 0.25; the closing zero entry completes the fade.
    const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    const float side = std::cos(swing * kDeg2Rad);
    if (flat) {
      out.push_back(Vec3{strength.x * side * fade, 0, 0});
    } else {
      const float a = planar * kDeg2Rad;
      out.push_back(Vec3{strength.x * std::cos(a), strength.y * std::sin(a), strength.z * side} * fade);
    }
  }
  out.push_back({});
  return out;
}

std::vector<Vec3> PunchOffsets(Vec3 punch, float duration, int vibrato, float elasticity) {
  const int n = VibrationCount(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<Vec3> out;
  out.reserve(static_cast<size_t>(n) + 2);
  out.push_back({});
  for (int i = 0; i < n; ++i) {
    const float fade = static_cast<float>(n - i) / static_cast<float>(n);
    // Odd entries rebound, scaled by elasticity: n = 4 and elasticity 0.5 give factors 1, -0.375,
    // 0.5 and -0.125.
    out.push_back(punch * (i % 2 == 0 ? fade : -elasticity * fade));
  }
  out.push_back({});
  return out;
}

Vec3 AlongOffsets(const std::vector<Vec3>& offsets, float progress) {
  if (offsets.empty()) return {};
  if (offsets.size() == 1 || progress <= 0) return offsets.front();
  if (progress >= 1) return offsets.back();
  const float x = progress * static_cast<float>(offsets.size() - 1);
  // The min keeps i + 1 in range if x rounds up to the last index. Five offsets at progress 0.6
  // give x = 2.4, blending entries 2 and 3 by 0.4.
  const size_t i = std::min(static_cast<size_t>(x), offsets.size() - 2);
  return Lerp(offsets[i], offsets[i + 1], x - static_cast<float>(i));
}

}  // namespace rh
