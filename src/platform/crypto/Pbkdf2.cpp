/*
 * Checks the arguments, then has OpenSSL derive a key of exactly the requested length.
 */
#include "Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>
#include <stdexcept>

namespace rh::crypto {

std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const uint8_t> salt, int iterations,
                                    size_t length) {
  if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
  // OpenSSL takes these lengths as int, so larger values must be stopped before the casts below
  // change them.
  if (passPhrase.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX)
    throw std::invalid_argument("PBKDF2 input too large");
  std::vector<uint8_t> key(length);
  // A zero length gives an empty key without calling OpenSSL.
  if (length == 0) return key;
  if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, static_cast<int>(length), key.data()) != 1)
    throw std::runtime_error("PBKDF2 key derivation failed");
  return key;
}

}  // namespace rh::crypto
