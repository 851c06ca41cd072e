#pragma once
// Pixel arithmetic of the software rasteriser, shared by its fast spans and its plain
// per-pixel reference so that both give the same bytes. Pixels are straight-alpha RGBA
// packed little-endian (R in the low byte).
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace rh::raster {

constexpr int kUvBits = 32;     // fractional bits of texture coordinates
constexpr int kColorBits = 16;  // fractional bits of vertex colours

inline uint32_t Load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Source over destination.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const uint32_t da = dst >> 24;
  // Colour: lerp by the source alpha, two channels per multiply.
  const uint32_t srb = src & 0x00FF00FFu, drb = dst & 0x00FF00FFu;
  const uint32_t sg = (src >> 8) & 0xFFu, dg = (dst >> 8) & 0xFFu;
  const uint32_t rb = (drb * (256 - sa - (sa >> 7)) + srb * (sa + (sa >> 7))) >> 8 & 0x00FF00FFu;
  const uint32_t g = (dg * (256 - sa - (sa >> 7)) + sg * (sa + (sa >> 7))) >> 8;
  const uint32_t a = da == 255 ? 255 : sa + da - (sa * da + 127) / 255;  // frames are mostly opaque
  return rb | (g << 8) | (a << 24);
}

// Texel times tint, per channel, rounded.
inline uint32_t Modulate(uint32_t t, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t tr = t & 255, tg = (t >> 8) & 255, tb = (t >> 16) & 255, ta = t >> 24;
  return ((tr * r + 127) / 255) | (((tg * g + 127) / 255) << 8) | (((tb * b + 127) / 255) << 16) |
         (((ta * a + 127) / 255) << 24);
}
inline uint32_t Modulate(uint32_t t, uint32_t tint) {
  return Modulate(t, tint & 255, (tint >> 8) & 255, (tint >> 16) & 255, tint >> 24);
}

// Writes `src` over the pixel at `dst`; clear sources leave it alone.
inline void Blend(uint8_t* dst, uint32_t src) {
  const uint32_t a = src >> 24;
  if (a == 0) return;
  Store(dst, a == 255 ? src : Over(src, Load(dst)));
}

// Texel column or row of a fixed-point coordinate, held to the texture's edge.
inline int TexelIndex(int64_t coord, int size) {
  return int(std::clamp<int64_t>(coord >> kUvBits, 0, size - 1));
}

// A colour channel of a fixed-point colour plane, rounded and held to 0..255.
inline uint32_t Channel(int64_t c) {
  return uint32_t(std::clamp<int64_t>((c + (int64_t(1) << (kColorBits - 1))) >> kColorBits, 0, 255));
}

}  // namespace rh::raster
