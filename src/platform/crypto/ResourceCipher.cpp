/*
 * Turns text into a self-contained Base64 resource and back. Encryption writes a fresh salt and IV
 * at the front of one buffer, derives the key from the pass phrase and that salt, and encrypts the
 * padded text behind them. Decryption cuts the same pieces out again, derives the same key and
 * undoes the steps in reverse. Encryption reports unusable arguments by throwing, while decryption
 * turns bad input into a failed result.
 */
#include "ResourceCipher.h"

#include <openssl/crypto.h>

#include <stdexcept>

#include "Base64.h"
#include "Cbc.h"
#include "Pbkdf2.h"
#include "Random.h"
#include "Rijndael.h"
#include "Utf8.h"

#ifndef ROLLHOME_CONTENT_PASSPHRASE
#error "ROLLHOME_CONTENT_PASSPHRASE must be defined by the build"
#endif

namespace rh::crypto {
namespace {

constexpr int kKeySizeBits = 256;
constexpr size_t kSaltBytes = 32;
// Must equal kBlockBytes, or the CBC functions reject the IV.
constexpr size_t kIvBytes = 32;
constexpr size_t kBlockBytes = 32;  // Rijndael with the 256-bit block, not AES
constexpr size_t kHeaderBytes = kSaltBytes + kIvBytes;
// The resource does not record this count or the sizes above, so changing one makes existing
// resources unreadable.
constexpr int kIterations = 1000;

// Wipes the derived key when it goes out of scope.
struct Key {
  Bytes bytes;
  ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

Key DeriveKey(std::string_view passPhrase, std::span<const uint8_t> salt) {
  return {Pbkdf2HmacSha1(passPhrase, salt, kIterations, kKeySizeBits / 8)};
}

DecryptResult Fail(std::string error) { return {false, {}, std::move(error)}; }

std::string KeySizeError(int keySizeBits) {
  return "unsupported key size " + std::to_string(keySizeBits) + " bits (only 256)";
}

}  // namespace

std::string EncryptResource(std::string_view plainText, std::string_view passPhrase, int keySizeBits) {
  if (keySizeBits != kKeySizeBits) throw std::invalid_argument(KeySizeError(keySizeBits));
  // DecryptResource refuses text that is not UTF-8, so such a resource could never be read back.
  if (!IsValidUtf8(plainText)) throw std::invalid_argument("plain text is not UTF-8");
  // For 5 bytes of text this is 64 + 32 = 96 bytes, which become 128 Base64 characters.
  Bytes data(kHeaderBytes + Pkcs7PaddedSize(plainText.size(), kBlockBytes));
  // Both are views into data, so filling them writes the header; the salt must be filled before
  // the key is derived from it.
  std::span<uint8_t> salt(data.data(), kSaltBytes), iv(data.data() + kSaltBytes, kIvBytes);
  FillRandom(salt);
  FillRandom(iv);
  const Key key = DeriveKey(passPhrase, salt);
  const Rijndael cipher(key.bytes, kBlockBytes);
  CbcEncryptPkcs7(cipher, iv,
                  {reinterpret_cast<const uint8_t*>(plainText.data()), plainText.size()},
                  std::span<uint8_t>(data).subspan(kHeaderBytes));
  return Base64Encode(data);
}

DecryptResult DecryptResource(std::string_view cipherText, std::string_view passPhrase, int keySizeBits) {
  if (keySizeBits != kKeySizeBits) return Fail(KeySizeError(keySizeBits));
  Base64Decoded decoded = Base64Decode(cipherText);
  if (!decoded.ok) return Fail(std::move(decoded.error));
  const Bytes& data = decoded.bytes;
  // Salt, IV and at least one block (padding always adds one), before anything is sliced.
  if (data.size() < kHeaderBytes + kBlockBytes)
    return Fail("too short: " + std::to_string(data.size()) + " bytes, a resource has at least " +
                std::to_string(kHeaderBytes + kBlockBytes));
  // The length check above keeps this subtraction from wrapping.
  const size_t bodySize = data.size() - kHeaderBytes;
  if (bodySize % kBlockBytes != 0)
    return Fail("damaged: cipher text of " + std::to_string(bodySize) + " bytes is not a whole number of " +
                std::to_string(kBlockBytes) + "-byte blocks");

  const std::span<const uint8_t> salt(data.data(), kSaltBytes), iv(data.data() + kSaltBytes, kIvBytes),
      body(data.data() + kHeaderBytes, bodySize);
  DecryptResult result;
  try {
    const Key key = DeriveKey(passPhrase, salt);
    const Rijndael cipher(key.bytes, kBlockBytes);
    // The output is allocated once at the full body size and decrypted into block by block; the
    // plain text is everything up to the padding, never the result of one partial read.
    result.plain.resize(bodySize);
    // out views the string's own storage, so result.plain must not be resized until the padding
    // has been read.
    std::span<uint8_t> out(reinterpret_cast<uint8_t*>(result.plain.data()), bodySize);
    CbcDecrypt(cipher, iv, body, out);
    const auto plainSize = Pkcs7PlainSize(out, kBlockBytes);
    // Fail builds a new result, so the decrypted bytes are not handed to the caller.
    if (!plainSize) return Fail("bad padding (wrong pass phrase or damaged data)");
    result.plain.resize(*plainSize);
  } catch (const std::exception& e) {
    return Fail(std::string("decryption failed: ") + e.what());
  }
  // A wrong key can produce valid padding by chance, for example a last byte of 1, so the text
  // itself is checked too.
  if (!IsValidUtf8(result.plain)) return Fail("not UTF-8 text (wrong pass phrase or damaged data)");
  result.ok = true;
  return result;
}

std::string_view ContentPassPhrase() { return ROLLHOME_CONTENT_PASSPHRASE; }

}  // namespace rh::crypto
