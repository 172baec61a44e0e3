// The sixteen-byte layer in plain C++, for every other little-endian
// processor: two 64-bit words, with each byte test done on all eight bytes of
// a word at once.
//
// Include checklib/simd.h, not this file.

#ifndef TABLECHECK_CHECKLIB_SIMD_PORTABLE_H_
#define TABLECHECK_CHECKLIB_SIMD_PORTABLE_H_

#include <cstdint>
#include <cstring>

#include "checklib/simd/eight_digits.h"

// The masks take a word's first byte in memory as its lowest: the layer is
// for little-endian processors, the only ones that it has been tried on.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#error "the sixteen-byte layer supports little-endian processors only"
#endif

namespace tablecheck {
namespace simd {

inline constexpr const char* kName = "portable";

struct Bytes16 {
  std::uint64_t low;   // bytes 0 to 7, byte 0 lowest
  std::uint64_t high;  // bytes 8 to 15
};

namespace portable_internal {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;

// 0x80 in exactly the bytes of `x` that are zero. Exact for every byte: no
// carry crosses from one byte into the next, since each byte's low seven bits
// are added on their own.
inline std::uint64_t ZeroBytes(std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); }

// The 0x80 marks of a word as eight bits, bit i for byte i.
inline unsigned MarkBits(std::uint64_t marks) {
  return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080u) >> 56);
}

inline unsigned Places(std::uint64_t low_marks, std::uint64_t high_marks) {
  return MarkBits(low_marks) | (MarkBits(high_marks) << 8);
}

}  // namespace portable_internal

inline Bytes16 Load16(const void* p) {
  std::uint64_t words[2];
  std::memcpy(words, p, 16);
  return {words[0], words[1]};
}

inline void Store16(void* p, Bytes16 bytes) {
  const std::uint64_t words[2] = {bytes.low, bytes.high};
  std::memcpy(p, words, 16);
}

inline unsigned char FirstByte(Bytes16 bytes) { return static_cast<unsigned char>(bytes.low); }

inline unsigned EqualPlaces(Bytes16 a, Bytes16 b) {
  using namespace portable_internal;
  return Places(ZeroBytes(a.low ^ b.low), ZeroBytes(a.high ^ b.high));
}

inline unsigned PlacesOf(Bytes16 bytes, unsigned char byte) {
  const std::uint64_t pattern = portable_internal::kOnes * byte;
  return EqualPlaces(bytes, Bytes16{pattern, pattern});
}

inline unsigned BlankPlaces(Bytes16 bytes) {
  using namespace portable_internal;
  const auto blanks = [](std::uint64_t x) {
    return ZeroBytes(x ^ (kOnes * '\t')) | ZeroBytes(x ^ (kOnes * '\n')) |
           ZeroBytes(x ^ (kOnes * '\r')) | ZeroBytes(x ^ (kOnes * ' '));
  };
  return Places(blanks(bytes.low), blanks(bytes.high));
}

// A space or below it (a blank among them): a byte's low seven bits plus
// 0x5F reach 0x80 from '!' on, and a byte of 0x80 or above is no such byte;
// no sum carries into the next byte.
inline unsigned SpaceOrBelowPlaces(Bytes16 bytes) {
  using namespace portable_internal;
  const auto low = [](std::uint64_t x) {
    return ~(((x & kLow7) + kOnes * 0x5F) | x) & (kOnes * 0x80);
  };
  return Places(low(bytes.low), low(bytes.high));
}

inline unsigned DigitPlaces(Bytes16 bytes) {
  using namespace portable_internal;
  // A byte's low seven bits plus 0x50 reach 0x80 from '0' on, plus 0x46 from
  // '9' + 1 on; neither sum carries into the next byte.
  const auto digits = [](std::uint64_t x) {
    const std::uint64_t low = x & kLow7;
    return (low + kOnes * 0x50) & ~(low + kOnes * 0x46) & ~x & (kOnes * 0x80);
  };
  return Places(digits(bytes.low), digits(bytes.high));
}

inline std::uint64_t DigitsValue(Bytes16 bytes) {
  return EightDigitsValue(bytes.low) * 100000000u + EightDigitsValue(bytes.high);
}

}  // namespace simd
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_SIMD_PORTABLE_H_
