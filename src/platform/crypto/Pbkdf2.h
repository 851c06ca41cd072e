#pragma once
// Password-based key derivation (PBKDF2 with HMAC-SHA1, RFC 2898), from OpenSSL.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rh::crypto {

// The first `length` bytes of PBKDF2-HMAC-SHA1(passPhrase bytes, salt, iterations).
// iterations must be at least 1 (std::invalid_argument); an OpenSSL failure throws std::runtime_error.
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const uint8_t> salt, int iterations,
                                    size_t length);

}  // namespace rh::crypto
