#include "checklib/nearest_double.h"

#include <cstring>

namespace tablecheck {
namespace {

constexpr int kLeastPower = -342;    // below it, w * 10^q rounds to zero for any w below 10^19
constexpr int kGreatestPower = 308;  // above it, every w but zero is beyond a double

#if defined(__SIZEOF_INT128__)

struct Bits128 {
  std::uint64_t high;
  std::uint64_t low;
};

constexpr Bits128 kPowersOfFive[] = {
#include "checklib/powers_of_five.inc"
};
static_assert(sizeof kPowersOfFive / sizeof kPowersOfFive[0] == kGreatestPower - kLeastPower + 1);

inline Bits128 Multiply(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

#endif

}  // namespace

DecimalValue NearestDouble(std::uint64_t w, int q, bool negative, double* value) {
  const auto finish = [&](std::uint64_t bits) {
    bits |= negative ? std::uint64_t{1} << 63 : 0;
    std::memcpy(value, &bits, sizeof bits);
    return DecimalValue::kFound;
  };
  if (w == 0 || q < kLeastPower) return finish(0);
  if (q > kGreatestPower) return DecimalValue::kTooLarge;
#if defined(__SIZEOF_INT128__)
  constexpr int kMantissaBits = 52;  // stored; the leading 1 is implicit
  // w, its leading bit at the top, times the power: the product's top 64
  // bits hold the 53 bits wanted, a bit to round with and more. Where the
  // bits below those are all ones, the power's low half may carry into
  // them, and a second product adds it.
  const int leading_zeros = __builtin_clzll(w);
  w <<= leading_zeros;
  const Bits128& power = kPowersOfFive[q - kLeastPower];
  Bits128 product = Multiply(w, power.high);
  constexpr std::uint64_t kBelowWanted = ~std::uint64_t{0} >> (kMantissaBits + 3);
  if ((product.high & kBelowWanted) == kBelowWanted) {
    const Bits128 second = Multiply(w, power.low);
    product.low += second.high;
    if (second.high > product.low) ++product.high;
    // Where the bits are still all ones, the truncated power could in
    // principle be off in a way that decides the rounding; Mushtak and
    // Lemire ("Fast number parsing without fallback", Software: Practice and
    // Experience, 2023) prove that for a w below 2^64 and a double it never
    // is, over every q of the table, so the product decides here too.
  }
  const int upper_bit = static_cast<int>(product.high >> 63);
  const int shift = upper_bit + 64 - kMantissaBits - 3;
  std::uint64_t mantissa = product.high >> shift;
  // floor(q * log2(10)) + 63, exact for every q of the table.
  const int log2_of_power = ((217706 * q) >> 16) + 63;
  int exponent = log2_of_power + upper_bit - leading_zeros + 1023;
  if (exponent <= 0) {
    // Below the least normal double: shifted to the denormals' scale, then
    // rounded. A number that rounds up to the least normal one is normal.
    if (-exponent + 1 >= 64) return finish(0);
    mantissa >>= -exponent + 1;
    mantissa += mantissa & 1;
    mantissa >>= 1;
    exponent = mantissa < std::uint64_t{1} << kMantissaBits ? 0 : 1;
    return finish((mantissa & ((std::uint64_t{1} << kMantissaBits) - 1)) |
                  static_cast<std::uint64_t>(exponent) << kMantissaBits);
  }
  // A product exactly halfway between two doubles rounds to even; only for
  // these exponents can w * 10^q be exact in so few bits.
  if (product.low <= 1 && q >= -4 && q <= 23 && (mantissa & 3) == 1 &&
      (mantissa << shift) == product.high) {
    mantissa &= ~std::uint64_t{1};
  }
  mantissa += mantissa & 1;
  mantissa >>= 1;
  if (mantissa >= std::uint64_t{2} << kMantissaBits) {
    mantissa = std::uint64_t{1} << kMantissaBits;
    ++exponent;
  }
  mantissa &= ~(std::uint64_t{1} << kMantissaBits);
  if (exponent >= 0x7FF) return DecimalValue::kTooLarge;
  return finish(mantissa | static_cast<std::uint64_t>(exponent) << kMantissaBits);
#else
  return DecimalValue::kUndecided;
#endif
}

}  // namespace tablecheck
