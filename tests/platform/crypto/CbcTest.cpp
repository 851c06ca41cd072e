/*
 * Checks CBC chaining and PKCS #7 padding over Rijndael, with 16-byte blocks against OpenSSL and
 * with 32-byte blocks on their own. Encryption with padding needs an output buffer of exactly the
 * padded size; decryption leaves the padding in place, and Pkcs7PlainSize then tells how many
 * bytes are text. Wrong sizes throw, while bad padding gives an empty optional.
 */
#include "platform/crypto/Cbc.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "TestBytes.h"

namespace rh::crypto {
namespace {
using namespace test;

// Chaining and padding do not depend on the block length, so with the 128-bit block they must
// agree byte for byte with OpenSSL's AES-256-CBC and its PKCS #7 padding.
TEST(Cbc, Pkcs7MatchesOpenSslAesCbc) {
  const auto key = PseudoRandom(32, 7), iv = PseudoRandom(16, 8);
  // The second argument is the block length in bytes. 16 makes the cipher plain AES, which is what
  // OpenSSL offers to compare with.
  const Rijndael aes(key, 16);
  // The sizes lie on and around block edges, where the padding changes from one byte to a whole
  // extra block.
  for (size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
    const auto plain = PseudoRandom(size, static_cast<uint32_t>(size) + 9);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    ASSERT_EQ(EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()), 1);
    // Padding adds 1 to 16 bytes, so 16 more is always enough; the real length is set after the
    // final call.
    std::vector<uint8_t> expected(size + 16);
    int n = 0, tail = 0;
    ASSERT_EQ(EVP_EncryptUpdate(ctx.get(), expected.data(), &n, plain.data(), static_cast<int>(size)), 1);
    // Update writes only full blocks and Final adds the padded last one after them. For 17 bytes,
    // n is 16 and tail is 16, 32 in all.
    ASSERT_EQ(EVP_EncryptFinal_ex(ctx.get(), expected.data() + n, &tail), 1);
    expected.resize(static_cast<size_t>(n + tail));

    ASSERT_EQ(Pkcs7PaddedSize(size, 16), expected.size()) << size;
    std::vector<uint8_t> ours(expected.size());
    CbcEncryptPkcs7(aes, iv, plain, ours);
    EXPECT_EQ(ToHex(ours), ToHex(expected)) << size;

    std::vector<uint8_t> back(expected.size());
    CbcDecrypt(aes, iv, expected, back);
    const auto plainSize = Pkcs7PlainSize(back, 16);
    ASSERT_TRUE(plainSize) << size;
    back.resize(*plainSize);
    EXPECT_EQ(back, plain) << size;
  }
}

TEST(Cbc, DecryptsInPlaceAsOutOfPlace) {
  const Rijndael r(PseudoRandom(32, 1), 32);
  const auto iv = PseudoRandom(32, 2), plain = PseudoRandom(32 * 6, 3);
  std::vector<uint8_t> cipher(plain.size());
  CbcEncrypt(r, iv, plain, cipher);
  auto buffer = cipher;
  // Each plain block needs the cipher block before it, which an in-place run has already
  // overwritten, so the code must keep a copy of it.
  CbcDecrypt(r, iv, buffer, buffer);
  EXPECT_EQ(buffer, plain);
  // Chaining: equal plain blocks must not give equal cipher blocks.
  const std::vector<uint8_t> zeros(64);
  std::vector<uint8_t> out(64);
  CbcEncrypt(r, iv, zeros, out);
  EXPECT_NE(std::vector<uint8_t>(out.begin(), out.begin() + 32), std::vector<uint8_t>(out.begin() + 32, out.end()));
}

// With 32-byte blocks, a 16-byte IV and 40 bytes of data are both wrong. The third call has good
// input but an output of another size; in the last, 64 bytes fill their blocks and so gain a whole
// pad block.
TEST(Cbc, RejectsBadSizes) {
  const Rijndael r(PseudoRandom(32, 1), 32);
  std::vector<uint8_t> iv(32), shortIv(16), data(64), out(64), ragged(40), raggedOut(40);
  EXPECT_THROW(CbcDecrypt(r, shortIv, data, out), std::invalid_argument);
  EXPECT_THROW(CbcDecrypt(r, iv, ragged, raggedOut), std::invalid_argument);
  EXPECT_THROW(CbcEncrypt(r, iv, data, raggedOut), std::invalid_argument);
  EXPECT_THROW(CbcEncryptPkcs7(r, iv, data, out), std::invalid_argument);  // needs 96 bytes
}

TEST(Pkcs7, PlainSizeChecksEveryPaddingByte) {
  // Builds text bytes followed by the given tail; fill and tail add up to 32 except in the case
  // that tests a partial block.
  auto block = [](size_t fill, std::initializer_list<uint8_t> tail) {
    std::vector<uint8_t> v(fill, 'x');
    v.insert(v.end(), tail);
    return v;
  };
  std::vector<uint8_t> full(32, 32), fullBroken(32, 32);
  // The first byte is the farthest from the length byte, so a check that stops one byte short
  // would miss it.
  fullBroken[0] = 31;
  std::vector<uint8_t> twoBlocks(64, 'x');
  twoBlocks.back() = 1;
  struct Case {
    const char* name;
    std::vector<uint8_t> padded;
    std::optional<size_t> plain;
  } cases[] = {
      {"one byte", block(31, {1}), 31},
      {"three bytes", block(29, {3, 3, 3}), 29},
      {"whole block", full, 0},
      {"second block", twoBlocks, 63},
      {"pad 0", block(31, {0}), std::nullopt},
      {"pad 33", block(31, {33}), std::nullopt},
      {"pad 255", block(31, {255}), std::nullopt},
      {"one pad byte differs", block(29, {3, 2, 3}), std::nullopt},
      {"first of a whole block differs", fullBroken, std::nullopt},
      {"empty", {}, std::nullopt},
      {"not whole blocks", block(30, {1}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Pkcs7PlainSize(c.padded, 32), c.plain) << c.name;
}

}  // namespace
}  // namespace rh::crypto
