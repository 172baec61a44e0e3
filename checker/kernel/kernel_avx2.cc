// The cell kernel for x86-64 processors with AVX2, BMI1, BMI2 and popcnt,
// compiled with -mavx2 -mbmi -mbmi2 -mpopcnt (and so with three-operand
// instructions): only called where the processor has them all.

#define TABLECHECK_KERNEL_ENTRY CellKernelAvx2
#include "checker/kernel/x86_kernel.inc"
