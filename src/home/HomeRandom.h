#pragma once
// The random draws of the home screen (carousel picks, ball gestures, shower spots), from
// the game's one random source (a headless run seeds it, so it repeats exactly).
#include <cstdint>

class HomeRandom {
 public:
  // Uniform integer in [lo, hiExclusive); lo when the range is empty.
  static int Range(int lo, int hiExclusive);
  // Uniform float in [lo, hi].
  static float Range(float lo, float hi);
  static void Seed(uint32_t seed);
};
