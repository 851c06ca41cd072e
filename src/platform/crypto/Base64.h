#pragma once
// Base64 with the standard alphabet and "=" padding. Decoding is strict, because a resource
// that decodes "somehow" would only fail later with a less useful message: any character
// outside the alphabet, a length that is not a whole number of 4-character groups, misplaced
// "=" or non-zero unused bits is an error. ASCII whitespace (line breaks) is ignored.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rh::crypto {

struct Base64Decoded {
  bool ok = false;
  std::vector<uint8_t> bytes;  // valid when ok
  std::string error;           // one line when not ok
};

std::string Base64Encode(std::span<const uint8_t> bytes);
Base64Decoded Base64Decode(std::string_view text);

}  // namespace rh::crypto
