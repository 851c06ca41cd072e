#pragma once
// Cipher-block chaining over Rijndael, and PKCS #7 padding to the cipher's block length.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "Rijndael.h"

namespace rh::crypto {

// Whole blocks only: in.size() must be a multiple of the block, out.size() == in.size() and
// iv.size() == the block (std::invalid_argument otherwise). in and out may be the same buffer.
// Both run block by block, so they stream over large buffers without copies.
void CbcEncrypt(const Rijndael& cipher, std::span<const uint8_t> iv, std::span<const uint8_t> in,
                std::span<uint8_t> out);
void CbcDecrypt(const Rijndael& cipher, std::span<const uint8_t> iv, std::span<const uint8_t> in,
                std::span<uint8_t> out);

// Size of plain text after padding: always at least one byte more, up to a whole extra block.
size_t Pkcs7PaddedSize(size_t plainSize, size_t block);

// Pads plain into out (out.size() == Pkcs7PaddedSize) and CBC-encrypts it in place.
void CbcEncryptPkcs7(const Rijndael& cipher, std::span<const uint8_t> iv, std::span<const uint8_t> plain,
                     std::span<uint8_t> out);

// The length of the text before padding, or nullopt when the padding is malformed: the last
// byte must be 1..block and the last that-many bytes must all equal it.
std::optional<size_t> Pkcs7PlainSize(std::span<const uint8_t> padded, size_t block);

}  // namespace rh::crypto
