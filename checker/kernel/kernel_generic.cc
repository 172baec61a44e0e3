// The cell kernel on the build's sixteen-byte layer: the plain C++ one, or
// NEON on arm64, whichever checklib/simd.h chose.

#include <cstddef>
#include <cstdint>

#include "checker/cell_kernel.h"
#include "checklib/low_places.h"
#include "checklib/simd.h"

namespace tablecheck {
namespace {
#include "checker/kernel/bits.inc"
#include "checker/kernel/generic.inc"
#include "checker/kernel/body.inc"
}  // namespace

std::uint32_t CellKernelGeneric(BlockPlace* answer, BlockPlace* output, std::uint32_t cells) {
  return KernelBody(answer, output, cells);
}

}  // namespace tablecheck
