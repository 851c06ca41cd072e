#pragma once
// The tween manager's own random source (shakes), seedable so that headless runs repeat
// bit for bit. SplitMix64: small, fast and identical on every platform.
#include <cstdint>

namespace rh {

class TweenRandom {
 public:
  explicit TweenRandom(uint64_t seed = 1) : state_(seed) {}
  void Seed(uint64_t seed) { state_ = seed; }

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float NextFloat() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * NextFloat(); }

 private:
  uint64_t state_;
};

}  // namespace rh
