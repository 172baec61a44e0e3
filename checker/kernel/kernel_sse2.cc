// The cell kernel for x86-64 processors with SSE2 alone, compiled with the
// build's own flags.

#define TABLECHECK_KERNEL_ENTRY CellKernelSse2
#include "checker/kernel/x86_kernel.inc"
