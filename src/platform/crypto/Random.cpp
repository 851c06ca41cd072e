/*
 * Fills buffers from OpenSSL's generator and throws at the first failed call.
 */
#include "Random.h"

#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

namespace rh::crypto {

void FillRandom(std::span<uint8_t> out) {
  while (!out.empty()) {
    // RAND_bytes takes an int count, so larger buffers are filled in several calls.
    const size_t n = out.size() < INT_MAX ? out.size() : INT_MAX;
    if (RAND_bytes(out.data(), static_cast<int>(n)) != 1)
      throw std::runtime_error("secure random source failed");
    out = out.subspan(n);
  }
}

std::vector<uint8_t> RandomBytes(size_t count) {
  std::vector<uint8_t> bytes(count);
  FillRandom(bytes);
  return bytes;
}

}  // namespace rh::crypto
