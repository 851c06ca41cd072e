#pragma once
// Cryptographically secure random bytes (OpenSSL's generator), for salts and IVs.
#include <cstdint>
#include <span>
#include <vector>

namespace rh::crypto {

// Throws std::runtime_error when the generator cannot deliver (never falls back to a weak one).
void FillRandom(std::span<uint8_t> out);
std::vector<uint8_t> RandomBytes(size_t count);

}  // namespace rh::crypto
