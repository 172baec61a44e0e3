// The sixteen-byte layer on SSE2, which every x86-64 processor has.
//
// Include checklib/simd.h, not this file.

#ifndef TABLECHECK_CHECKLIB_SIMD_SSE2_H_
#define TABLECHECK_CHECKLIB_SIMD_SSE2_H_

#include <emmintrin.h>

namespace tablecheck {
namespace simd {

inline constexpr const char* kName = "SSE2";

using Bytes16 = __m128i;

// Sixteen bytes from `p`, which need not be aligned; all sixteen must lie in
// one array.
inline Bytes16 Load16(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

inline void Store16(void* p, Bytes16 bytes) { _mm_storeu_si128(static_cast<__m128i*>(p), bytes); }

// Byte 0.
inline unsigned char FirstByte(Bytes16 bytes) {
  return static_cast<unsigned char>(_mm_cvtsi128_si32(bytes));
}

// Bit i set where byte i of `a` equals byte i of `b`.
inline unsigned EqualPlaces(Bytes16 a, Bytes16 b) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
}

// Bit i set where byte i is `byte`.
inline unsigned PlacesOf(Bytes16 bytes, unsigned char byte) {
  return EqualPlaces(bytes, _mm_set1_epi8(static_cast<char>(byte)));
}

// Bit i set where byte i, as an unsigned byte, is at most `limit`, which
// every layer allows below 0x80.
inline unsigned PlacesAtMost(Bytes16 bytes, unsigned char limit) {
  const __m128i at_most = _mm_min_epu8(bytes, _mm_set1_epi8(static_cast<char>(limit)));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(at_most, bytes)));
}

// Bit i set where byte i is a blank: tab, line feed, carriage return, space.
inline unsigned BlankPlaces(Bytes16 bytes) {
  const __m128i blanks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
  return static_cast<unsigned>(_mm_movemask_epi8(blanks));
}

}  // namespace simd
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_SIMD_SSE2_H_
