// The cell kernel for x86-64 processors with SSSE3 and popcnt, compiled with
// -mssse3 -mpopcnt: only called where the processor has both.

#define TABLECHECK_KERNEL_ENTRY CellKernelSsse3
#include "checker/kernel/x86_kernel.inc"
