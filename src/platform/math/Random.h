#pragma once
// The game's one source of random draws (skin picks, prizes, shuffles, home gestures).
// Seeded from the system at start-up, so every launch plays differently; the headless driver
// and tests seed it so a run repeats exactly.
#include <cstdint>
#include <random>

namespace rh {

class Random {
 public:
  static std::mt19937& Engine();
  static void Seed(uint32_t seed) { Engine().seed(seed); }
  // Uniform integer in [lo, hiExclusive); lo when the range is empty.
  static int Range(int lo, int hiExclusive);
  // Uniform float in [lo, hi]; lo when the range is empty.
  static float Range(float lo, float hi);
};

}  // namespace rh
