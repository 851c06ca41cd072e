/*
 * Encrypts texts to Base64 resources and reads them back, then feeds the decryptor wrong pass
 * phrases and damaged data. A resource is Base64 over a 32-byte salt, a 32-byte IV and a padded
 * body; the key comes from the pass phrase and that salt. Decryption reports bad input through ok
 * and error, whereas encryption throws. Some tests take a resource apart or build one with the
 * lower-level functions, so the layout is checked apart from the round trip.
 */
#include "platform/crypto/ResourceCipher.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TestBytes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cbc.h"
#include "platform/crypto/Pbkdf2.h"

namespace rh::crypto {
namespace {
using namespace test;

constexpr const char* kPass = "Kp3Wm9Xt2Ls+&h6R";

// Builds a resource from raw blocks whose padding the test chooses (they are encrypted as given).
std::string ResourceFromBlocks(const Bytes& paddedPlain, std::string_view pass) {
  // Fixed seeds give the same resource on every run, unlike EncryptResource, which picks a new
  // salt and IV each time.
  const Bytes salt = PseudoRandom(32, 11), iv = PseudoRandom(32, 12);
  // The iteration count, key length and block length must equal those of DecryptResource;
  // otherwise the damaged cases would fail for the wrong reason.
  const Rijndael cipher(Pbkdf2HmacSha1(pass, salt, 1000, 32), 32);
  Bytes data = salt;
  data.insert(data.end(), iv.begin(), iv.end());
  Bytes body(paddedPlain.size());
  CbcEncrypt(cipher, iv, paddedPlain, body);
  data.insert(data.end(), body.begin(), body.end());
  return Base64Encode(data);
}

Bytes Decoded(const std::string& resource) {
  auto d = Base64Decode(resource);
  EXPECT_TRUE(d.ok) << d.error;
  return d.bytes;
}

TEST(ResourceCipher, RoundTrips) {
  std::string megabyte;
  megabyte.reserve(1 << 20);
  while (megabyte.size() < (1u << 20)) megabyte += "Zm9vYmFy+/=" + std::to_string(megabyte.size());
  // Cut to exactly 1 << 20 bytes, a multiple of 32, so the body gains a whole pad block: hence the
  // extra 32 in the expected size.
  megabyte.resize(1 << 20);
  struct Case {
    const char* name;
    std::string plain;
    size_t decodedSize;  // salt + IV + padded body
  } cases[] = {
      {"empty text (one whole pad block)", "", 64 + 32},
      {"exactly one block (gains a whole pad block)", std::string(32, 'a'), 64 + 64},
      {"31 bytes", std::string(31, 'b'), 64 + 32},
      {"non-ASCII UTF-8", "h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x8e\xb1 \xe3\x81\x8b", 64 + 32},
      {"1 MB", megabyte, 64 + (1 << 20) + 32},
  };
  for (const auto& c : cases) {
    const std::string resource = EncryptResource(c.plain, kPass);
    EXPECT_EQ(Decoded(resource).size(), c.decodedSize) << c.name;
    const DecryptResult back = DecryptResource(resource, kPass);
    ASSERT_TRUE(back.ok) << c.name << ": " << back.error;
    EXPECT_EQ(back.plain.size(), c.plain.size()) << c.name;
    // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of text.
    EXPECT_TRUE(back.plain == c.plain) << c.name;
  }
}

// The layout other tools rely on: salt, then IV, then the body under the PBKDF2(1000) key.
TEST(ResourceCipher, LayoutIsSaltIvBody) {
  const std::string plain = "{\"scene\":\"Home\"}";
  const Bytes data = Decoded(EncryptResource(plain, kPass));
  // The text is 16 bytes long, so it pads to one 32-byte block after 64 bytes of salt and IV. Its
  // last byte is then the pad length, 32 - 16 = 16.
  ASSERT_EQ(data.size(), 96u);
  // The spans only point into data, which must stay alive and unchanged while they are used.
  const std::span<const uint8_t> salt(data.data(), 32), iv(data.data() + 32, 32), body(data.data() + 64, 32);
  const Rijndael cipher(Pbkdf2HmacSha1(kPass, salt, 1000, 32), 32);
  Bytes out(32);
  CbcDecrypt(cipher, iv, body, out);
  EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(plain.size())), plain);
  EXPECT_EQ(out.back(), 32 - plain.size());
}

TEST(ResourceCipher, FreshSaltAndIvEachTime) {
  const std::string a = EncryptResource("same text", kPass), b = EncryptResource("same text", kPass);
  EXPECT_NE(a, b);
  const Bytes da = Decoded(a), db = Decoded(b);
  EXPECT_NE(Bytes(da.begin(), da.begin() + 32), Bytes(db.begin(), db.begin() + 32));          // salt
  EXPECT_NE(Bytes(da.begin() + 32, da.begin() + 64), Bytes(db.begin() + 32, db.begin() + 64));  // IV
  EXPECT_EQ(DecryptResource(a, kPass).plain, "same text");
  EXPECT_EQ(DecryptResource(b, kPass).plain, "same text");
}

TEST(ResourceCipher, AcceptsLineBrokenText) {
  std::string resource = EncryptResource("wrapped", kPass);
  // Breaks the text after every 76 characters. The step is 78 because the two inserted characters
  // move the rest along.
  for (size_t at = 76; at < resource.size(); at += 78) resource.insert(at, "\r\n");
  const DecryptResult back = DecryptResource(resource + "\n", kPass);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.plain, "wrapped");
}

TEST(ResourceCipher, WrongPassPhraseFails) {
  // A wrong key yields noise, whose end looks like valid padding about once in 256 tries. The text
  // check must then catch it, and a long text makes it very unlikely that the noise is valid
  // UTF-8.
  const std::string resource = EncryptResource(std::string(200, 'x'), "other");
  // One phrase is the right one cut short and one is empty; both must fail like any other wrong
  // phrase.
  for (std::string_view pass : {std::string_view(kPass), std::string_view("othe"), std::string_view("")}) {
    const DecryptResult r = DecryptResource(resource, pass);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.plain.empty());
    EXPECT_NE(r.error.find("wrong pass phrase"), std::string::npos) << r.error;
  }
}

TEST(ResourceCipher, DamagedInputFailsWithAClearError) {
  const Bytes random63 = PseudoRandom(63, 1), random95 = PseudoRandom(95, 2), random127 = PseudoRandom(127, 3),
              random64 = PseudoRandom(64, 4);
  // Text and tail together fill one 32-byte block, so the padding bytes alone, or the text in the
  // UTF-8 case, decide the outcome.
  auto padded = [](std::string text, std::initializer_list<uint8_t> tail) {
    Bytes b(text.begin(), text.end());
    b.insert(b.end(), tail);
    return b;
  };
  std::string truncated = EncryptResource(std::string(40, 't'), kPass);  // two blocks
  // The resource holds 128 bytes in 172 characters. Dropping the last group of four leaves valid
  // Base64 for 126 bytes, so the body is 62 bytes and no longer whole blocks.
  truncated.resize(truncated.size() - 4);
  // The smallest resource is 64 + 32 = 96 bytes, so 95 is too short. 127 bytes pass that limit,
  // but their 63 body bytes are not whole blocks.
  struct Case {
    const char* name;
    std::string resource;
    const char* error;
  } cases[] = {
      {"not Base64", "this is not base64!", "not Base64"},
      {"empty", "", "too short"},
      {"63 bytes", Base64Encode(random63), "too short"},
      {"salt and IV only", Base64Encode(random64), "too short"},
      {"64 + 31 bytes", Base64Encode(random95), "too short"},
      {"64 + 63 bytes", Base64Encode(random127), "not a whole number of 32-byte blocks"},
      {"cut off Base64", truncated, "not a whole number"},
      {"a flipped padding byte", ResourceFromBlocks(padded(std::string(28, 'a'), {4, 4, 5, 4}), kPass), "bad padding"},
      {"pad value 0", ResourceFromBlocks(padded(std::string(31, 'a'), {0}), kPass), "bad padding"},
      {"pad value 33", ResourceFromBlocks(padded(std::string(31, 'a'), {33}), kPass), "bad padding"},
      {"pads well but is not UTF-8", ResourceFromBlocks(padded("\xff\xfe" + std::string(29, 'a'), {1}), kPass),
       "not UTF-8"},
  };
  for (const auto& c : cases) {
    const DecryptResult r = DecryptResource(c.resource, kPass);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_TRUE(r.plain.empty()) << c.name;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name;
    // Errors may end up in logs, so the pass phrase must not appear in them.
    EXPECT_EQ(r.error.find(kPass), std::string::npos) << c.name;
  }
  // The fixture builder itself makes resources that read back when the padding is good.
  EXPECT_EQ(DecryptResource(ResourceFromBlocks(padded(std::string(28, 'a'), {4, 4, 4, 4}), kPass), kPass).plain,
            std::string(28, 'a'));
}

TEST(ResourceCipher, OnlyKeySize256) {
  const std::string resource = EncryptResource("text", kPass);
  // 256 is the default used by the other tests. An unsupported size is an error result when
  // decrypting but an exception when encrypting.
  for (int bits : {128, 192, 0, 512}) {
    const DecryptResult r = DecryptResource(resource, kPass, bits);
    EXPECT_FALSE(r.ok) << bits;
    EXPECT_NE(r.error.find("key size " + std::to_string(bits)), std::string::npos) << r.error;
    EXPECT_THROW(EncryptResource("text", kPass, bits), std::invalid_argument) << bits;
  }
}

TEST(ResourceCipher, EncryptRejectsTextThatIsNotUtf8) {
  // 0xC3 starts a two-byte character and needs a byte from 0x80 to 0xBF next, which '(' (0x28) is
  // not. Decryption refuses such text, so encryption must not produce a resource from it.
  EXPECT_THROW(EncryptResource("\xc3(", kPass), std::invalid_argument);
}

}  // namespace
}  // namespace rh::crypto
