#pragma once
// Four pixels at a time with SSE2 (every x86-64 has it): the same bytes as Over and Modulate
// in RasterPixels.h, without a branch per pixel. Over's formula already gives the destination
// for a clear source and the source for an opaque one, and x / 255 is (x · 0x8081) >> 23 for
// every 16-bit x, so no case needs handling apart. Elsewhere RH_RASTER_SSE2 is 0 and the
// spans stay one pixel at a time.
#if defined(__SSE2__)
#include <emmintrin.h>
#define RH_RASTER_SSE2 1
#else
#define RH_RASTER_SSE2 0
#endif

#include <cstdint>

namespace rh::raster {

#if RH_RASTER_SSE2

// (x + 127) / 255 in each 16-bit lane (x + 127 < 65536).
inline __m128i Div255(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(127));
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// Each pixel's alpha in all four of its 16-bit lanes (two pixels, unpacked).
inline __m128i SpreadAlpha(__m128i px16) {
  const __m128i a = _mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
  return _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
}

// Over for two pixels in 16-bit lanes.
inline __m128i Over2(__m128i s, __m128i d) {
  const __m128i sa = SpreadAlpha(s), da = SpreadAlpha(d);
  const __m128i w = _mm_add_epi16(sa, _mm_srli_epi16(sa, 7));  // 0..256
  const __m128i color = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), w)), _mm_mullo_epi16(s, w)), 8);
  const __m128i alpha = _mm_sub_epi16(_mm_add_epi16(sa, da), Div255(_mm_mullo_epi16(sa, da)));
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  return _mm_or_si128(_mm_andnot_si128(alphaLane, color), _mm_and_si128(alphaLane, alpha));
}

// Four source pixels over four destination pixels.
inline __m128i Over4(__m128i src, __m128i dst) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Over2(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
  const __m128i hi = Over2(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
  return _mm_packus_epi16(lo, hi);
}

// Four texels times one tint, given as 16-bit lanes (r, g, b, a, r, g, b, a).
inline __m128i Modulate4(__m128i texels, __m128i tint16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), tint16));
  const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), tint16));
  return _mm_packus_epi16(lo, hi);
}

inline __m128i Tint16(uint32_t tint) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(int(tint)), _mm_setzero_si128());
}

#endif

}  // namespace rh::raster
