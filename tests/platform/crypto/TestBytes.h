/*
 * Byte-vector builders and hex conversion shared by the crypto tests, all inline so that several
 * test sources can include them.
 */
#pragma once
// Small helpers for the crypto tests: hex fixtures and reproducible pseudo-random bytes.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace rh::crypto::test {

inline std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  // Stepping by pairs while i + 1 is in range drops an odd last digit: "abc" yields only 0xab.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

inline std::string ToHex(const uint8_t* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}
inline std::string ToHex(const std::vector<uint8_t>& v) { return ToHex(v.data(), v.size()); }

inline std::vector<uint8_t> Counting(size_t n) {
  std::vector<uint8_t> v(n);
  // The cast wraps, so byte 256 is 0 again.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i);
  return v;
}

inline std::vector<uint8_t> PseudoRandom(size_t n, uint32_t seed) {
  // The standard fixes the mt19937 sequence, so a seed gives the same bytes on every platform.
  std::mt19937 gen(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(gen());
  return v;
}

}  // namespace rh::crypto::test
