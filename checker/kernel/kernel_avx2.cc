// The cell kernel for x86-64 processors with AVX2, BMI1, BMI2 and popcnt, compiled
// with -mavx2 -mbmi -mbmi2 -mpopcnt (and so with three-operand instructions):
// only called where the processor has them all.

#include <immintrin.h>
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

#include <cstddef>
#include <cstdint>

#include "checker/cell_kernel.h"

namespace tablecheck {
namespace {
#include "checker/kernel/bits.inc"
#include "checker/kernel/x86.inc"
#include "checker/kernel/body.inc"
}  // namespace

std::uint32_t CellKernelAvx2(KernelPlace* answer, KernelPlace* output, std::uint32_t cells) {
  return KernelBody(answer, output, cells);
}

}  // namespace tablecheck
