#include "checker/cell_kernel.h"

#if defined(TABLECHECK_KERNEL_X86)
#if defined(__has_include)
#if __has_include(<sys/platform/x86.h>)
// A C header, whose inline functions return C's _Bool, which Clang's C++
// does not know.
#if !defined(_Bool)
#define _Bool bool
#define TABLECHECK_BOOL_FOR_THE_C_HEADER 1
#endif
#include <sys/platform/x86.h>
#if defined(TABLECHECK_BOOL_FOR_THE_C_HEADER)
#undef _Bool
#endif
#define TABLECHECK_CPU_FEATURES_OF_THE_C_LIBRARY 1
#endif
#endif
#if !defined(TABLECHECK_CPU_FEATURES_OF_THE_C_LIBRARY)
#include <cpuid.h>
#endif
#endif

namespace tablecheck {

// One per kernel file that the build compiles.
#if defined(TABLECHECK_KERNEL_X86)
std::uint32_t CellKernelSse2(BlockPlace* answer, BlockPlace* output, std::uint32_t cells);
std::uint32_t CellKernelSsse3(BlockPlace* answer, BlockPlace* output, std::uint32_t cells);
std::uint32_t CellKernelAvx2(BlockPlace* answer, BlockPlace* output, std::uint32_t cells);
#else
std::uint32_t CellKernelGeneric(BlockPlace* answer, BlockPlace* output, std::uint32_t cells);
#endif

namespace {

#if defined(TABLECHECK_CPU_FEATURES_OF_THE_C_LIBRARY)
// What the C library found of the processor as the process started (glibc
// 2.33 on), with the operating system's support of the vector registers:
// asking the processor again would cost a short run dearly under a
// hypervisor, where every cpuid is a trap.
bool HasSsse3AndPopcnt() { return CPU_FEATURE_ACTIVE(SSSE3) && CPU_FEATURE_ACTIVE(POPCNT); }

bool HasAvx2AndBmi() {
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2);
}
#elif defined(TABLECHECK_KERNEL_X86)
struct Registers {
  unsigned eax, ebx, ecx, edx;
};

// Leaf `leaf` (subleaf 0) of cpuid; zeros where the processor has no such leaf.
Registers Cpuid(unsigned leaf) {
  Registers r{0, 0, 0, 0};
  if (static_cast<unsigned>(__get_cpuid_max(0, nullptr)) < leaf) return r;
  __cpuid_count(leaf, 0, r.eax, r.ebx, r.ecx, r.edx);
  return r;
}

bool Bit(unsigned word, int bit) { return (word >> bit & 1u) != 0; }

// SSSE3 and popcnt: leaf 1, ECX bits 9 and 23.
bool HasSsse3AndPopcnt() {
  const Registers one = Cpuid(1);
  return Bit(one.ecx, 9) && Bit(one.ecx, 23);
}

// AVX2, BMI1 and BMI2 (leaf 7, EBX bits 5, 3 and 8), and an operating system
// that saves the vector registers: OSXSAVE (leaf 1, ECX bit 27) and XCR0's
// bits 1 and 2.
bool HasAvx2AndBmi() {
  const Registers one = Cpuid(1);
  if (!Bit(one.ecx, 27)) return false;
  unsigned xcr0_low = 0, xcr0_high = 0;
  __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
  const unsigned long long xcr0 = xcr0_low;
  if ((xcr0 & 6) != 6) return false;
  const Registers seven = Cpuid(7);
  return Bit(seven.ebx, 5) && Bit(seven.ebx, 3) && Bit(seven.ebx, 8);
}
#endif

KernelLevel BestLevel() {
  const KernelLevels levels = RunnableKernelLevels();
  return levels.level[levels.count - 1];
}

// Set at the first check, or by a test.
bool level_chosen = false;
KernelLevel chosen_level = KernelLevel::kPortable;

}  // namespace

KernelLevels RunnableKernelLevels() {
  KernelLevels levels{};
#if defined(TABLECHECK_KERNEL_X86)
  levels.level[levels.count++] = KernelLevel::kSse2;
  if (HasSsse3AndPopcnt()) {
    levels.level[levels.count++] = KernelLevel::kSsse3;
    if (HasAvx2AndBmi()) levels.level[levels.count++] = KernelLevel::kAvx2;
  }
#elif defined(TABLECHECK_KERNEL_NEON)
  levels.level[levels.count++] = KernelLevel::kNeon;
#else
  levels.level[levels.count++] = KernelLevel::kPortable;
#endif
  return levels;
}

const char* KernelLevelName(KernelLevel level) {
  switch (level) {
    case KernelLevel::kPortable:
      return "portable";
    case KernelLevel::kSse2:
      return "SSE2";
    case KernelLevel::kSsse3:
      return "SSSE3";
    case KernelLevel::kAvx2:
      return "AVX2";
    case KernelLevel::kNeon:
      return "NEON";
  }
  return "?";
}

CellKernel KernelOf(KernelLevel level) {
#if defined(TABLECHECK_KERNEL_X86)
  switch (level) {
    case KernelLevel::kSsse3:
      return CellKernelSsse3;
    case KernelLevel::kAvx2:
      return CellKernelAvx2;
    default:
      return CellKernelSse2;
  }
#else
  static_cast<void>(level);
  return CellKernelGeneric;
#endif
}

KernelLevel ChosenKernelLevel() {
  if (!level_chosen) ChooseKernelLevel(BestLevel());
  return chosen_level;
}

void ChooseKernelLevel(KernelLevel level) {
  chosen_level = level;
  level_chosen = true;
}

}  // namespace tablecheck
