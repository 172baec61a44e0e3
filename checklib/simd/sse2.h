// The sixteen-byte layer on SSE2, which every x86-64 processor has.
//
// Include checklib/simd.h, not this file.

#ifndef TABLECHECK_CHECKLIB_SIMD_SSE2_H_
#define TABLECHECK_CHECKLIB_SIMD_SSE2_H_

#include <emmintrin.h>

namespace tablecheck {
namespace simd {

inline constexpr const char* kName = "SSE2";

#include "checklib/simd/sse2_ops.inc"

}  // namespace simd
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_SIMD_SSE2_H_
