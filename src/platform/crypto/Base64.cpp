#include "Base64.h"

#include <array>

namespace rh::crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

enum : uint8_t { kSpace = 64, kPad = 65, kBad = 255 };

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> t{};
  for (auto& v : t) v = kBad;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
  for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) t[static_cast<uint8_t>(c)] = kSpace;
  t['='] = kPad;
  return t;
}
constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

Base64Decoded Fail(std::string error) { return {false, {}, std::move(error)}; }

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest) {
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

Base64Decoded Base64Decode(std::string_view text) {
  Base64Decoded result;
  result.bytes.resize(text.size() / 4 * 3);  // the one allocation: an upper bound
  uint8_t* out = result.bytes.data();
  uint32_t group = 0;   // up to four 6-bit values
  int inGroup = 0;      // characters of the current group seen, padding included
  int pads = 0;         // "=" seen so far (only in the last group)
  size_t chars = 0;     // characters that are not whitespace
  for (size_t at = 0; at < text.size(); ++at) {
    const uint8_t code = kDecode[static_cast<uint8_t>(text[at])];
    if (code == kSpace) continue;
    if (code == kBad) return Fail("not Base64: bad character at offset " + std::to_string(at));
    ++chars;
    if (code == kPad) {
      // "=" may only fill the third and fourth places of the final group.
      if (inGroup < 2) return Fail("not Base64: misplaced '=' at offset " + std::to_string(at));
      ++pads;
    } else {
      if (pads) return Fail("not Base64: data after '=' at offset " + std::to_string(at));
      group = (group << 6) | code;
    }
    if (++inGroup < 4) continue;
    inGroup = 0;
    if (pads == 0) {
      *out++ = static_cast<uint8_t>(group >> 16);
      *out++ = static_cast<uint8_t>(group >> 8);
      *out++ = static_cast<uint8_t>(group);
    } else if (pads == 1) {  // 18 bits: two bytes and two unused bits
      if (group & 0x3) return Fail("not Base64: non-zero bits before '='");
      *out++ = static_cast<uint8_t>(group >> 10);
      *out++ = static_cast<uint8_t>(group >> 2);
    } else {  // 12 bits: one byte and four unused bits
      if (group & 0xf) return Fail("not Base64: non-zero bits before '='");
      *out++ = static_cast<uint8_t>(group >> 4);
    }
    group = 0;
  }
  if (inGroup != 0)
    return Fail("not Base64: length " + std::to_string(chars) + " is not a multiple of 4");
  result.bytes.resize(static_cast<size_t>(out - result.bytes.data()));
  result.ok = true;
  return result;
}

}  // namespace rh::crypto
