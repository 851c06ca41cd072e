/*
 * Checks the Base64 encoder and decoder against the RFC vectors and OpenSSL, then the decoder
 * alone on spaced and malformed text. Decoding does not throw for bad text: the result carries ok,
 * the bytes and an error, and the tests look at ok before they use the bytes.
 */
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "TestBytes.h"

namespace rh::crypto {
namespace {
using namespace test;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},  {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    const auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded.ok) << encoded << ": " << decoded.error;
    EXPECT_EQ(decoded.bytes, Bytes(plain));
  }
}

// OpenSSL's encoder as an independent reference, over every tail length and all byte values.
TEST(Base64, AgreesWithOpenSsl) {
  // Steps by 1 up to 10, then by 29 up to 300. 29 is not a multiple of 3, so the longer inputs
  // also go through all three tail lengths: 10, 39 and 68 leave 1, 0 and 2.
  for (size_t n = 0; n <= 300; n += (n < 10 ? 1 : 29)) {
    const auto bytes = PseudoRandom(n, static_cast<uint32_t>(n) + 1);
    // Each group of 3 bytes, full or begun, gives 4 characters, and EVP_EncodeBlock adds a NUL.
    // For 4 bytes that is 9 places, cut to the returned length of 8.
    std::string expected(4 * ((n + 2) / 3) + 1, '\0');
    expected.resize(static_cast<size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()), bytes.data(), static_cast<int>(n))));
    EXPECT_EQ(Base64Encode(bytes), expected) << n;
    const auto decoded = Base64Decode(expected);
    ASSERT_TRUE(decoded.ok) << n << ": " << decoded.error;
    EXPECT_EQ(decoded.bytes, bytes) << n;
  }
}

// Whitespace may fall anywhere, even between the two pad characters.
TEST(Base64, IgnoresAsciiWhitespace) {
  const auto decoded = Base64Decode(" Zm9v\r\nYmFy\n\tZm9v\fYg=\v=\n");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.bytes, Bytes("foobarfoob"));
}

TEST(Base64, RejectsMalformedText) {
  // The NUL case gives its length because a plain literal would end at the NUL. In the last two
  // cases the final character carries bits that no byte uses: '9' is 61, binary 111101, and one
  // pad requires the low two bits to be zero, as in "Zm8=". Refusing them leaves one valid
  // spelling for each byte sequence.
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"character outside the alphabet", "Zm9v!mFy", "bad character at offset 4"},
      {"URL-safe alphabet", "Zm9-", "bad character"},
      {"non-ASCII byte", "Zm9v\xc3\xa9", "bad character"},
      {"NUL byte", std::string("Zm9v\0Zm9v", 9), "bad character"},
      {"length not a multiple of 4", "Zm9vY", "length 5 is not a multiple of 4"},
      {"padding missing", "Zg", "not a multiple of 4"},
      {"three pads", "Z===", "misplaced '='"},
      {"pad in the middle", "Zg==Zm9v", "data after '='"},
      {"pad then data in a group", "Zg=v", "data after '='"},
      {"extra pad group", "Zm9v====", "misplaced '='"},
      {"unused bits set (one pad)", "Zm9=", "non-zero bits"},
      {"unused bits set (two pads)", "Zh==", "non-zero bits"},
  };
  for (const auto& c : cases) {
    const auto decoded = Base64Decode(c.text);
    EXPECT_FALSE(decoded.ok) << c.name;
    EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.name << ": " << decoded.error;
    // An error must fit on one line, whatever characters the input held.
    EXPECT_EQ(decoded.error.find('\n'), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace rh::crypto
