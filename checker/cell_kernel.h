// The cells of a table taken many at a time, where both files' blocks hold
// them: the fast path of the table check. Where the output holds the answer
// byte for byte, as most accepted outputs do, it takes 64 bytes at a time;
// elsewhere it takes cells one after another, the places of their tokens
// found from 64-byte blank masks. It only ever takes cells that agree, and
// stops before anything else (a cell that does not agree, a token of more
// than 255 bytes, the last bytes of a block), which the table check then
// settles cell by cell, so every verdict still comes from the general path.
//
// One body, compiled once for each instruction set that it can use; the
// processor's best is chosen once, at the first check, and a test may choose
// any level that the processor runs.

#ifndef TABLECHECK_CHECKER_CELL_KERNEL_H_
#define TABLECHECK_CHECKER_CELL_KERNEL_H_

#include <cstdint>

#include "checklib/block_place.h"

namespace tablecheck {

// The kernel takes each stream's place in its block (checklib/block_place.h)
// where `next` follows a blank (next[-1] is one, between tokens).

// Takes up to `cells` cells, each an answer token and an output token that
// agree and both end at a blank before their limits, and returns how many it
// took. Both places are left between tokens, after the blank behind
// the last cell taken (or further blanks), ready for the next cell.
using CellKernel = std::uint32_t (*)(BlockPlace* answer, BlockPlace* output,
                                     std::uint32_t cells);

enum class KernelLevel : std::uint8_t {
  kPortable,  // plain C++, 64-bit words
  kSse2,      // every x86-64
  kSsse3,     // byte lookup for the blank test, and popcnt
  kAvx2,      // 32 bytes at a time
  kNeon,      // every arm64
};

// The levels of this build that this processor runs, best last.
struct KernelLevels {
  KernelLevel level[5];
  int count;
};
KernelLevels RunnableKernelLevels();

const char* KernelLevelName(KernelLevel level);

// The kernel of `level`, which must be runnable.
CellKernel KernelOf(KernelLevel level);

// The level that the table check uses: the best runnable one unless a test
// chose another.
KernelLevel ChosenKernelLevel();
void ChooseKernelLevel(KernelLevel level);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKER_CELL_KERNEL_H_
