#include "home/HomeRandom.h"

#include <random>

namespace {
std::mt19937& Source() {
  static std::mt19937 source{20261223u};
  return source;
}
}  // namespace

int HomeRandom::Range(int lo, int hiExclusive) {
  if (hiExclusive - lo <= 1) return lo;
  return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(Source());
}

float HomeRandom::Range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(Source());
}

void HomeRandom::Seed(uint32_t seed) { Source().seed(seed); }
