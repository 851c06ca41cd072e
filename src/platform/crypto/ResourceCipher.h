#pragma once
// The content resource format: Base64( salt[32] | iv[32] | Rijndael-256-CBC-PKCS7(plain) ),
// key = PBKDF2-HMAC-SHA1(pass phrase as UTF-8, salt, 1000 iterations)[0..32).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rh::crypto {

using Bytes = std::vector<uint8_t>;

struct DecryptResult {
  bool ok = false;
  std::string plain;   // valid when ok
  std::string error;   // one line, never contains the pass phrase
};

// keySizeBits must be 256 (the only size whose resources read back) and plainText must be
// UTF-8; otherwise std::invalid_argument. A failing random source throws std::runtime_error.
std::string EncryptResource(std::string_view plainText, std::string_view passPhrase, int keySizeBits = 256);
// Never throws for bad input: damaged text, a wrong pass phrase (caught by the padding and
// UTF-8 checks in all but rare cases) or another key size give ok == false and a one-line error.
// Safe to call from several threads at once.
DecryptResult DecryptResource(std::string_view cipherText, std::string_view passPhrase, int keySizeBits = 256);

// The build's pass phrase for shipped content (a build setting, never logged).
std::string_view ContentPassPhrase();

}  // namespace rh::crypto
