/*
 * Checks the Rijndael cipher against fixed answers, against OpenSSL and against its own inverse,
 * then checks which sizes the constructor refuses. Each test builds a cipher from a key and a
 * block length in bytes, then passes it one block per call, so longer texts are walked block by
 * block. Keys and texts come from the helpers in TestBytes.h with fixed seeds, so a failure
 * repeats exactly on the next run.
 */
#include "platform/crypto/Rijndael.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "TestBytes.h"

namespace rh::crypto {
namespace {
using namespace test;

// Published known answers for the 256-bit block with a 256-bit key (one block, ECB).
TEST(Rijndael, Block256Key256KnownAnswers) {
  struct Case {
    std::vector<uint8_t> key, plain;
    const char* cipher;
  } cases[] = {
      {Counting(32), Counting(32), "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
      {std::vector<uint8_t>(32), std::vector<uint8_t>(32),
       "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
  };
  for (const auto& c : cases) {
    Rijndael r(c.key, 32);
    // The round count is the longer of block and key in 32-bit words, plus 6: here 32 / 4 + 6 =
    // 14.
    EXPECT_EQ(r.Rounds(), 14);
    uint8_t out[32], back[32];
    r.EncryptBlock(c.plain.data(), out);
    EXPECT_EQ(ToHex(out, 32), c.cipher);
    r.DecryptBlock(out, back);
    EXPECT_EQ(ToHex(back, 32), ToHex(c.plain));
  }
}

// With the 128-bit block Rijndael is AES: OpenSSL is an independent implementation to agree with.
TEST(Rijndael, Block128MatchesOpenSslAes) {
  struct Case {
    size_t keyBytes;
    const EVP_CIPHER* (*cipher)();
  } cases[] = {{16, EVP_aes_128_ecb}, {24, EVP_aes_192_ecb}, {32, EVP_aes_256_ecb}};
  // The seed advances on every draw, so no two keys or texts in the test share a generator state.
  uint32_t seed = 1;
  for (const auto& c : cases) {
    for (int trial = 0; trial < 4; ++trial) {
      const auto key = PseudoRandom(c.keyBytes, seed++);
      const auto plain = PseudoRandom(16 * 5, seed++);
      std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
      ASSERT_EQ(EVP_EncryptInit_ex(ctx.get(), c.cipher(), nullptr, key.data(), nullptr), 1);
      // The text is 80 bytes, exactly five blocks, so with padding off EncryptUpdate alone
      // delivers all the output and no final call is needed.
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
      std::vector<uint8_t> expected(plain.size());
      int n = 0;
      ASSERT_EQ(EVP_EncryptUpdate(ctx.get(), expected.data(), &n, plain.data(), static_cast<int>(plain.size())), 1);
      ASSERT_EQ(n, static_cast<int>(plain.size()));

      Rijndael r(key, 16);
      std::vector<uint8_t> ours(plain.size()), back(plain.size());
      // ECB has no chaining, so five independent block calls must equal OpenSSL's single pass over
      // the text.
      for (size_t at = 0; at < plain.size(); at += 16) {
        r.EncryptBlock(plain.data() + at, ours.data() + at);
        r.DecryptBlock(ours.data() + at, back.data() + at);
      }
      EXPECT_EQ(ToHex(ours), ToHex(expected)) << "key " << ToHex(key);
      EXPECT_EQ(back, plain) << "key " << ToHex(key);
    }
  }
}

// Every block and key length: decryption inverts encryption, also in place, and changes the block.
TEST(Rijndael, EveryBlockAndKeyLengthRoundTrips) {
  uint32_t seed = 100;
  for (int block : {16, 24, 32})
    for (size_t keyBytes : {16u, 24u, 32u}) {
      const Rijndael r(PseudoRandom(keyBytes, seed++), block);
      // The longer side decides: block 16 with key 24 gives 24 / 4 + 6 = 12.
      EXPECT_EQ(r.Rounds(), std::max<int>(block, static_cast<int>(keyBytes)) / 4 + 6);
      const auto plain = PseudoRandom(static_cast<size_t>(block), seed++);
      auto buffer = plain;
      r.EncryptBlock(buffer.data(), buffer.data());
      EXPECT_NE(buffer, plain) << block << "/" << keyBytes;
      r.DecryptBlock(buffer.data(), buffer.data());
      EXPECT_EQ(buffer, plain) << block << "/" << keyBytes;
    }
}

TEST(Rijndael, RejectsOtherSizes) {
  const auto key = Counting(32);
  // 20 is a multiple of four bytes and still refused: only 16, 24 and 32 are expected to work.
  for (int block : {0, 8, 20, 64, -16}) EXPECT_THROW(Rijndael(key, block), std::invalid_argument) << block;
  for (size_t keyBytes : {0u, 15u, 31u, 33u})
    EXPECT_THROW(Rijndael(Counting(keyBytes), 32), std::invalid_argument) << keyBytes;
}

}  // namespace
}  // namespace rh::crypto
