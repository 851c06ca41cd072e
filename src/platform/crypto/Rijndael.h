#pragma once
// The Rijndael block cipher with a 128-, 192- or 256-bit block (Nb = 4, 6 or 8 words) and a
// 128-, 192- or 256-bit key. Our content uses the 256-bit block, which AES (Nb = 4 only) and
// so the common libraries do not offer; Nb = 4 is kept so AES libraries can check this code.
#include <array>
#include <cstdint>
#include <span>

namespace rh::crypto {

class Rijndael {
 public:
  static constexpr int kMaxBlockBytes = 32;

  // blockBytes and key.size() must each be 16, 24 or 32 (std::invalid_argument otherwise).
  Rijndael(std::span<const uint8_t> key, int blockBytes);
  ~Rijndael();
  Rijndael(const Rijndael&) = default;
  Rijndael& operator=(const Rijndael&) = default;

  int BlockBytes() const { return m_nb * 4; }
  int Rounds() const { return m_nr; }

  // One block of BlockBytes() bytes; in and out may be the same buffer.
  void EncryptBlock(const uint8_t* in, uint8_t* out) const;
  void DecryptBlock(const uint8_t* in, uint8_t* out) const;

 private:
  static constexpr int kMaxRoundKeyWords = 8 * 15;  // Nb * (Nr + 1) at most

  int m_nb = 0;  // block length in 32-bit columns
  int m_nr = 0;  // number of rounds
  std::array<uint32_t, kMaxRoundKeyWords> m_encKeys{};
  // Round keys of the equivalent inverse cipher: reversed, InvMixColumns applied to the inner ones.
  std::array<uint32_t, kMaxRoundKeyWords> m_decKeys{};
};

}  // namespace rh::crypto
