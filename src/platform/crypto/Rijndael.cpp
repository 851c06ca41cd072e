#include "Rijndael.h"

#include <openssl/crypto.h>

#include <stdexcept>

namespace rh::crypto {
namespace {

// Arithmetic in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1, as the cipher defines it.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  while (b) {
    if (b & 1) product ^= a;
    a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
    b >>= 1;
  }
  return product;
}

constexpr uint8_t Rotl8(uint8_t x, int n) { return static_cast<uint8_t>((x << n) | (x >> (8 - n))); }
constexpr uint32_t Rotr32(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
constexpr uint32_t Word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  return (uint32_t{b0} << 24) | (uint32_t{b1} << 16) | (uint32_t{b2} << 8) | b3;
}

// The S-box and the round tables that fuse SubBytes with MixColumns (Te) and InvSubBytes with
// InvMixColumns (Td), one table per row of the input column; all derived here from the field.
struct Tables {
  uint8_t sbox[256]{};
  uint8_t inv[256]{};
  uint32_t te[4][256]{};
  uint32_t td[4][256]{};
};

constexpr Tables MakeTables() {
  Tables t;
  uint8_t exp[256]{}, log[256]{};
  uint8_t x = 1;
  for (int i = 0; i < 255; ++i) {  // 3 generates the multiplicative group
    exp[i] = x;
    log[x] = static_cast<uint8_t>(i);
    x = Mul(x, 3);
  }
  for (int v = 0; v < 256; ++v) {
    uint8_t b = v ? exp[(255 - log[v]) % 255] : 0;  // multiplicative inverse, 0 maps to 0
    uint8_t s = static_cast<uint8_t>(b ^ Rotl8(b, 1) ^ Rotl8(b, 2) ^ Rotl8(b, 3) ^ Rotl8(b, 4) ^ 0x63);
    t.sbox[v] = s;
    t.inv[s] = static_cast<uint8_t>(v);
  }
  for (int v = 0; v < 256; ++v) {
    uint8_t s = t.sbox[v], si = t.inv[v];
    t.te[0][v] = Word(Mul(s, 2), s, s, Mul(s, 3));
    t.td[0][v] = Word(Mul(si, 14), Mul(si, 9), Mul(si, 13), Mul(si, 11));
    for (int r = 1; r < 4; ++r) {
      t.te[r][v] = Rotr32(t.te[0][v], 8 * r);
      t.td[r][v] = Rotr32(t.td[0][v], 8 * r);
    }
  }
  return t;
}

constexpr Tables kT = MakeTables();
static_assert(kT.sbox[0x00] == 0x63 && kT.sbox[0x53] == 0xed && kT.inv[0x63] == 0x00);

uint32_t SubWord(uint32_t w) {
  return Word(kT.sbox[w >> 24], kT.sbox[(w >> 16) & 0xff], kT.sbox[(w >> 8) & 0xff], kT.sbox[w & 0xff]);
}

uint32_t InvMixColumn(uint32_t w) {
  // Td already contains InvSubBytes, so feed it S-box outputs to get the bare InvMixColumns.
  return kT.td[0][kT.sbox[w >> 24]] ^ kT.td[1][kT.sbox[(w >> 16) & 0xff]] ^
         kT.td[2][kT.sbox[(w >> 8) & 0xff]] ^ kT.td[3][kT.sbox[w & 0xff]];
}

uint32_t Load(const uint8_t* p) { return Word(p[0], p[1], p[2], p[3]); }
void Store(uint32_t w, uint8_t* p) {
  p[0] = static_cast<uint8_t>(w >> 24);
  p[1] = static_cast<uint8_t>(w >> 16);
  p[2] = static_cast<uint8_t>(w >> 8);
  p[3] = static_cast<uint8_t>(w);
}
uint8_t Row(uint32_t w, int r) { return static_cast<uint8_t>(w >> (24 - 8 * r)); }

}  // namespace

Rijndael::Rijndael(std::span<const uint8_t> key, int blockBytes) {
  auto allowed = [](size_t n) { return n == 16 || n == 24 || n == 32; };
  if (!allowed(key.size())) throw std::invalid_argument("Rijndael key must be 16, 24 or 32 bytes");
  if (blockBytes < 0 || !allowed(static_cast<size_t>(blockBytes)))
    throw std::invalid_argument("Rijndael block must be 16, 24 or 32 bytes");
  const int nk = static_cast<int>(key.size()) / 4;
  m_nb = blockBytes / 4;
  m_nr = (m_nb > nk ? m_nb : nk) + 6;

  const int total = m_nb * (m_nr + 1);
  uint32_t* w = m_encKeys.data();
  for (int i = 0; i < nk; ++i) w[i] = Load(key.data() + 4 * i);
  uint8_t rcon = 1;
  for (int i = nk; i < total; ++i) {
    uint32_t temp = w[i - 1];
    if (i % nk == 0) {
      temp = SubWord(Rotr32(temp, 24)) ^ (uint32_t{rcon} << 24);
      rcon = Mul(rcon, 2);
    } else if (nk > 6 && i % nk == 4) {
      temp = SubWord(temp);
    }
    w[i] = w[i - nk] ^ temp;
  }

  for (int round = 0; round <= m_nr; ++round)
    for (int c = 0; c < m_nb; ++c) {
      uint32_t k = m_encKeys[(m_nr - round) * m_nb + c];
      m_decKeys[round * m_nb + c] = (round == 0 || round == m_nr) ? k : InvMixColumn(k);
    }
}

Rijndael::~Rijndael() {
  OPENSSL_cleanse(m_encKeys.data(), sizeof(m_encKeys));
  OPENSSL_cleanse(m_decKeys.data(), sizeof(m_decKeys));
}

namespace {

// The rounds with the block length fixed at compile time, so the ShiftRows offsets become
// constants and the state stays in registers once the column loops are unrolled (GCC does not
// unroll them on its own; unrolled, a block takes a third of the time).
template <int Nb>
struct FixedBlock {
  // Row offsets of ShiftRows: 1, 2, 3 for the 128- and 192-bit blocks, 1, 3, 4 for 256 bits.
  static constexpr int C1 = 1, C2 = Nb == 8 ? 3 : 2, C3 = Nb == 8 ? 4 : 3;

  static void Encrypt(const uint32_t* rk, int nr, const uint8_t* in, uint8_t* out) {
    uint32_t s[Nb], t[Nb];
    for (int c = 0; c < Nb; ++c) s[c] = Load(in + 4 * c) ^ rk[c];
    for (int round = 1; round < nr; ++round) {
      rk += Nb;
#pragma GCC unroll 8
      for (int c = 0; c < Nb; ++c)
        t[c] = kT.te[0][Row(s[c], 0)] ^ kT.te[1][Row(s[(c + C1) % Nb], 1)] ^ kT.te[2][Row(s[(c + C2) % Nb], 2)] ^
               kT.te[3][Row(s[(c + C3) % Nb], 3)] ^ rk[c];
#pragma GCC unroll 8
      for (int c = 0; c < Nb; ++c) s[c] = t[c];
    }
    rk += Nb;
    for (int c = 0; c < Nb; ++c)
      Store(Word(kT.sbox[Row(s[c], 0)], kT.sbox[Row(s[(c + C1) % Nb], 1)], kT.sbox[Row(s[(c + C2) % Nb], 2)],
                 kT.sbox[Row(s[(c + C3) % Nb], 3)]) ^ rk[c],
            out + 4 * c);
  }

  static void Decrypt(const uint32_t* rk, int nr, const uint8_t* in, uint8_t* out) {
    uint32_t s[Nb], t[Nb];
    for (int c = 0; c < Nb; ++c) s[c] = Load(in + 4 * c) ^ rk[c];
    for (int round = 1; round < nr; ++round) {
      rk += Nb;
#pragma GCC unroll 8
      for (int c = 0; c < Nb; ++c)
        t[c] = kT.td[0][Row(s[c], 0)] ^ kT.td[1][Row(s[(c + Nb - C1) % Nb], 1)] ^
               kT.td[2][Row(s[(c + Nb - C2) % Nb], 2)] ^ kT.td[3][Row(s[(c + Nb - C3) % Nb], 3)] ^ rk[c];
#pragma GCC unroll 8
      for (int c = 0; c < Nb; ++c) s[c] = t[c];
    }
    rk += Nb;
    for (int c = 0; c < Nb; ++c)
      Store(Word(kT.inv[Row(s[c], 0)], kT.inv[Row(s[(c + Nb - C1) % Nb], 1)], kT.inv[Row(s[(c + Nb - C2) % Nb], 2)],
                 kT.inv[Row(s[(c + Nb - C3) % Nb], 3)]) ^ rk[c],
            out + 4 * c);
  }
};

}  // namespace

void Rijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
  switch (m_nb) {
    case 4: return FixedBlock<4>::Encrypt(m_encKeys.data(), m_nr, in, out);
    case 6: return FixedBlock<6>::Encrypt(m_encKeys.data(), m_nr, in, out);
    default: return FixedBlock<8>::Encrypt(m_encKeys.data(), m_nr, in, out);
  }
}

void Rijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
  switch (m_nb) {
    case 4: return FixedBlock<4>::Decrypt(m_decKeys.data(), m_nr, in, out);
    case 6: return FixedBlock<6>::Decrypt(m_decKeys.data(), m_nr, in, out);
    default: return FixedBlock<8>::Decrypt(m_decKeys.data(), m_nr, in, out);
  }
}

}  // namespace rh::crypto
