// The double nearest to a decimal w * 10^q, for a w of at most 19 digits,
// without the C library: one or two 64-by-128-bit products with a table of
// powers of five (the method of Eisel and Lemire).

#ifndef TABLECHECK_CHECKLIB_NEAREST_DOUBLE_H_
#define TABLECHECK_CHECKLIB_NEAREST_DOUBLE_H_

#include <cstdint>

namespace tablecheck {

// What NearestDouble found.
enum class DecimalValue : std::uint8_t {
  kFound,      // `*value` is the double nearest to w * 10^q: zero where that rounds to zero
  kTooLarge,   // beyond the largest double
  kUndecided,  // no 128-bit arithmetic here: the products cannot be taken
};

// The nearest double to (negative ? -1 : 1) * w * 10^q, rounded to even
// where w * 10^q lies halfway between two doubles, in integer arithmetic
// alone, so whatever the floating-point rounding mode. w must be the decimal's
// digits exactly, below 10^19.
DecimalValue NearestDouble(std::uint64_t w, int q, bool negative, double* value);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_NEAREST_DOUBLE_H_
