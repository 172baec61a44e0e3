// Sixteen bytes at a time: the loads, stores and byte masks that the token
// readers and the cell comparison are built on, and the value of sixteen
// digits that the integer reader uses (and of eight, which the real reader
// uses), in one place. Every mask has
// bit i set for byte i of the sixteen, whatever the machine, so that callers
// never depend on which implementation they run on.
//
// One file per instruction set implements it; a port adds one file and one
// line below: SSE2 on x86-64, NEON on arm64, and the plain C++ one on every
// other little-endian processor (TABLECHECK_PORTABLE forces it anywhere), all
// with the same masks bit for bit. They build with GCC and Clang (MinGW's GCC
// for Windows), whose builtins they use.

#ifndef TABLECHECK_CHECKLIB_SIMD_H_
#define TABLECHECK_CHECKLIB_SIMD_H_

#include <cstdint>

#include "checklib/low_places.h"
#include "checklib/simd/eight_digits.h"

#if !defined(TABLECHECK_PORTABLE) && defined(__SSE2__)
#include "checklib/simd/sse2.h"
#elif !defined(TABLECHECK_PORTABLE) && defined(__aarch64__)
#include "checklib/simd/neon.h"
#else
#include "checklib/simd/portable.h"
#endif

namespace tablecheck {
namespace simd {

// The sixteen-bit mask of the first `n` places, n from 0 to 16 (kLowPlaces).
inline constexpr unsigned LowPlaces(unsigned n) { return kLowPlaces[n]; }

// The place of the lowest set bit of a mask that is not zero.
inline unsigned FirstPlace(unsigned mask) {
  return static_cast<unsigned>(__builtin_ctz(mask));
}

}  // namespace simd
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_SIMD_H_
