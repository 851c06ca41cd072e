#pragma once
// Seeded noise source: the same seed gives the same samples on every machine, so sound
// builds are reproducible byte for byte.
#include <cstdint>

namespace rhtool::synth {

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

  std::uint32_t NextU32() {  // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  float NextSigned() { return float(int32_t(NextU32())) * (1.0f / 2147483648.0f); }
  // Uniform in [0, 1).
  double NextUnit() { return double(NextU32() >> 8) * (1.0 / 16777216.0); }

 private:
  std::uint32_t state_;
};

// Mixes a seed with a salt so that voices derived from one seed are not correlated.
inline std::uint32_t MixSeed(std::uint32_t seed, std::uint32_t salt) {
  std::uint32_t h = seed * 0x85EBCA6Bu ^ (salt + 0x7F4A7C15u) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x45D9F3Bu;
  h ^= h >> 16;
  return h ? h : 1u;
}

}  // namespace rhtool::synth
