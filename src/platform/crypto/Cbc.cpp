/*
 * Chains Rijndael blocks: encryption XORs each plain block with the previous cipher block before
 * the cipher runs, decryption XORs after it, and the IV stands in for the block before the first.
 * Both directions check their sizes first, so a mismatch throws before any output is written.
 * CbcDecrypt leaves the padding in its output; the caller then asks Pkcs7PlainSize where the text
 * ends.
 */
#include "Cbc.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace rh::crypto {
namespace {

size_t CheckedBlock(const Rijndael& cipher, std::span<const uint8_t> iv, size_t inSize, size_t outSize) {
  const size_t block = static_cast<size_t>(cipher.BlockBytes());
  if (iv.size() != block) throw std::invalid_argument("CBC: IV must be one block long");
  if (inSize % block != 0) throw std::invalid_argument("CBC: input is not a whole number of blocks");
  if (outSize != inSize) throw std::invalid_argument("CBC: output size differs from input size");
  return block;
}

}  // namespace

void CbcEncrypt(const Rijndael& cipher, std::span<const uint8_t> iv, std::span<const uint8_t> in,
                std::span<uint8_t> out) {
  const size_t block = CheckedBlock(cipher, iv, in.size(), out.size());
  uint8_t x[Rijndael::kMaxBlockBytes];
  // A pointer into out is enough, even in place: the block it names is finished cipher text and is
  // not written again.
  const uint8_t* prev = iv.data();
  for (size_t at = 0; at < in.size(); at += block) {
    for (size_t i = 0; i < block; ++i) x[i] = in[at + i] ^ prev[i];
    cipher.EncryptBlock(x, out.data() + at);
    prev = out.data() + at;
  }
}

void CbcDecrypt(const Rijndael& cipher, std::span<const uint8_t> iv, std::span<const uint8_t> in,
                std::span<uint8_t> out) {
  const size_t block = CheckedBlock(cipher, iv, in.size(), out.size());
  // Keep the previous cipher block aside: decrypting in place overwrites it.
  uint8_t prev[Rijndael::kMaxBlockBytes], current[Rijndael::kMaxBlockBytes];
  std::memcpy(prev, iv.data(), block);
  for (size_t at = 0; at < in.size(); at += block) {
    std::memcpy(current, in.data() + at, block);
    cipher.DecryptBlock(current, out.data() + at);
    for (size_t i = 0; i < block; ++i) out[at + i] ^= prev[i];
    std::memcpy(prev, current, block);
  }
}

// A full last block still gains a whole block: with block 32, sizes 5 and 31 give 32, and 32 gives
// 64.
size_t Pkcs7PaddedSize(size_t plainSize, size_t block) { return (plainSize / block + 1) * block; }

void CbcEncryptPkcs7(const Rijndael& cipher, std::span<const uint8_t> iv, std::span<const uint8_t> plain,
                     std::span<uint8_t> out) {
  const size_t block = static_cast<size_t>(cipher.BlockBytes());
  const size_t padded = Pkcs7PaddedSize(plain.size(), block);
  if (out.size() != padded) throw std::invalid_argument("CBC: output size must be the padded size");
  // memmove lets plain and out overlap.
  if (!plain.empty()) std::memmove(out.data(), plain.data(), plain.size());
  // Each pad byte holds the pad length: 5 plain bytes with block 32 are followed by 27 bytes of
  // value 27.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(plain.size()), out.end(),
            static_cast<uint8_t>(padded - plain.size()));
  CbcEncrypt(cipher, iv, out, out);
}

std::optional<size_t> Pkcs7PlainSize(std::span<const uint8_t> padded, size_t block) {
  // The pad length has to fit in one byte, hence the limit of 255.
  if (padded.empty() || block == 0 || block > 255 || padded.size() % block != 0) return std::nullopt;
  const uint8_t pad = padded.back();
  // With pad at most one block, the subtraction below cannot wrap.
  if (pad == 0 || pad > block) return std::nullopt;
  for (size_t i = padded.size() - pad; i < padded.size(); ++i)
    if (padded[i] != pad) return std::nullopt;
  return padded.size() - pad;
}

}  // namespace rh::crypto
