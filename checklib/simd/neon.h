// The sixteen-byte layer on NEON, which every arm64 processor has. NEON has
// no instruction that gathers a bit from each byte: a mask keeps one bit of
// each byte's place within its half, and the two halves are summed across.
//
// Include checklib/simd.h, not this file.

#ifndef TABLECHECK_CHECKLIB_SIMD_NEON_H_
#define TABLECHECK_CHECKLIB_SIMD_NEON_H_

#include <arm_neon.h>

namespace tablecheck {
namespace simd {

inline constexpr const char* kName = "NEON";

using Bytes16 = uint8x16_t;

inline Bytes16 Load16(const void* p) { return vld1q_u8(static_cast<const std::uint8_t*>(p)); }

inline void Store16(void* p, Bytes16 bytes) { vst1q_u8(static_cast<std::uint8_t*>(p), bytes); }

inline unsigned char FirstByte(Bytes16 bytes) { return vgetq_lane_u8(bytes, 0); }

namespace neon_internal {

// Bit i for each byte i that is 0xFF; every byte must be 0xFF or 0.
inline unsigned Places(uint8x16_t marks) {
  const uint8x16_t bits = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  const uint8x16_t kept = vandq_u8(marks, bits);
  return static_cast<unsigned>(vaddv_u8(vget_low_u8(kept))) |
         (static_cast<unsigned>(vaddv_u8(vget_high_u8(kept))) << 8);
}

}  // namespace neon_internal

inline unsigned EqualPlaces(Bytes16 a, Bytes16 b) { return neon_internal::Places(vceqq_u8(a, b)); }

inline unsigned PlacesOf(Bytes16 bytes, unsigned char byte) {
  return neon_internal::Places(vceqq_u8(bytes, vdupq_n_u8(byte)));
}

// A byte below sixteen looks itself up in a table that holds 9, 10 and 13
// at their own places and 0xFF elsewhere; a byte of sixteen or more looks up
// 0, which it is not. The space is tested on its own.
inline unsigned BlankPlaces(Bytes16 bytes) {
  const uint8x16_t controls = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0xFF, 9,    10,   0xFF, 0xFF, 13,   0xFF, 0xFF};
  const uint8x16_t blanks = vorrq_u8(vceqq_u8(vqtbl1q_u8(controls, bytes), bytes),
                                     vceqq_u8(bytes, vdupq_n_u8(' ')));
  return neon_internal::Places(blanks);
}

// A space or below it (a blank among them).
inline unsigned SpaceOrBelowPlaces(Bytes16 bytes) {
  return neon_internal::Places(vcleq_u8(bytes, vdupq_n_u8(' ')));
}

inline unsigned DigitPlaces(Bytes16 bytes) {
  return neon_internal::Places(vcleq_u8(vsubq_u8(bytes, vdupq_n_u8('0')), vdupq_n_u8(9)));
}

// Even and odd places are parted and joined, into two-, four- and then
// eight-digit parts.
inline std::uint64_t DigitsValue(Bytes16 bytes) {
  const uint8x16_t digits = vsubq_u8(bytes, vdupq_n_u8('0'));
  const uint8x8_t even = vget_low_u8(vuzp1q_u8(digits, digits));
  const uint8x8_t odd = vget_low_u8(vuzp2q_u8(digits, digits));
  const uint16x8_t pairs = vmlal_u8(vmovl_u8(odd), even, vdup_n_u8(10));
  const uint16x4_t pairs_even = vget_low_u16(vuzp1q_u16(pairs, pairs));
  const uint16x4_t pairs_odd = vget_low_u16(vuzp2q_u16(pairs, pairs));
  const uint32x4_t quads = vmlal_u16(vmovl_u16(pairs_odd), pairs_even, vdup_n_u16(100));
  const uint32x2_t quads_even = vget_low_u32(vuzp1q_u32(quads, quads));
  const uint32x2_t quads_odd = vget_low_u32(vuzp2q_u32(quads, quads));
  const uint64x2_t eights = vmlal_u32(vmovl_u32(quads_odd), quads_even, vdup_n_u32(10000));
  return vgetq_lane_u64(eights, 0) * 100000000u + vgetq_lane_u64(eights, 1);
}

}  // namespace simd
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_SIMD_NEON_H_
