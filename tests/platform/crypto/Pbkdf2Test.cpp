/*
 * Compares derived keys with published vectors and checks that an iteration count of zero throws.
 * Salt goes in as bytes and the pass phrase as text, and the caller chooses the key length.
 */
#include "platform/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TestBytes.h"

namespace rh::crypto {
namespace {
using namespace test;

// RFC 6070 test vectors for PBKDF2-HMAC-SHA1 (also checks that output longer than one SHA-1
// block, as our 32-byte keys are, is produced).
TEST(Pbkdf2, Rfc6070Vectors) {
  // The 25-byte key needs one 20-byte SHA-1 output and 5 bytes of a second. The last case passes
  // explicit string lengths, because both inputs contain a NUL that must be hashed too.
  struct Case {
    std::string pass, salt;
    int iterations;
    size_t length;
    const char* key;
  } cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> salt(c.salt.begin(), c.salt.end());
    EXPECT_EQ(ToHex(Pbkdf2HmacSha1(c.pass, salt, c.iterations, c.length)), c.key) << c.pass << " " << c.iterations;
  }
}

TEST(Pbkdf2, RejectsZeroIterations) {
  const std::vector<uint8_t> salt(32);
  EXPECT_THROW(Pbkdf2HmacSha1("p", salt, 0, 32), std::invalid_argument);
}

}  // namespace
}  // namespace rh::crypto
