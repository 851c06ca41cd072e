/*
 * Draws uniform numbers from one engine, seeded from the system on first use.
 */
#include "platform/math/Random.h"

namespace rh {

std::mt19937& Random::Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

int Random::Range(int lo, int hiExclusive) {
  // One value or none: lo is returned without using up a draw.
  if (hiExclusive - lo <= 1) return lo;
  return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(Engine());
}

float Random::Range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(Engine());
}

}  // namespace rh
