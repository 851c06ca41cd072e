/*
 * Passes the home screen's draws and seeding straight to rh::Random, keeping no state itself.
 */
#include "home/HomeRandom.h"

#include "platform/math/Random.h"

int HomeRandom::Range(int lo, int hiExclusive) { return rh::Random::Range(lo, hiExclusive); }
float HomeRandom::Range(float lo, float hi) { return rh::Random::Range(lo, hi); }
void HomeRandom::Seed(uint32_t seed) { rh::Random::Seed(seed); }
