// The cell kernel for x86-64 processors with SSSE3 and popcnt, compiled with
// -mssse3 -mpopcnt: only called where the processor has both.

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

std::uint32_t CellKernelSsse3(KernelPlace* answer, KernelPlace* output, std::uint32_t cells) {
  return KernelBody(answer, output, cells);
}

}  // namespace tablecheck
