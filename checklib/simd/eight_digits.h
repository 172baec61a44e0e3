// Eight bytes in one 64-bit word, the first in memory its lowest byte (a
// little-endian load): whether all eight are decimal digits, and their value.
// Plain C++, the same on every processor: the real reader takes the digits of
// a real eight at a time with it on every build, and the plain C++ layer
// builds its sixteen digits from two such words.
//
// Include checklib/simd.h, not this file.

#ifndef TABLECHECK_CHECKLIB_SIMD_EIGHT_DIGITS_H_
#define TABLECHECK_CHECKLIB_SIMD_EIGHT_DIGITS_H_

#include <cstdint>
#include <cstring>

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#error "the eight-digit words take a word's first byte in memory as its lowest"
#endif

namespace tablecheck {
namespace simd {

// The eight bytes from `bytes` on, as one word.
inline std::uint64_t Load8(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// True when every byte is '0' to '9': its high half 3, and still 3 with 6
// added, which takes ':' and above past it. A byte whose sum carries into
// the next (0xFA and above) fails on its own high half whatever the carry
// does.
inline bool AreEightDigits(std::uint64_t word) {
  constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0u;
  return ((word & kHighHalves) | (((word + 0x0606060606060606u) & kHighHalves) >> 4)) ==
         0x3333333333333333u;
}

// Eight digits, the first in memory the most significant: pairs, then
// fours, then the two fours, each step one or two multiplications.
inline std::uint64_t EightDigitsValue(std::uint64_t word) {
  std::uint64_t digits = word - 0x3030303030303030u;
  digits = digits * 10 + (digits >> 8);
  constexpr std::uint64_t kPairs = 0x000000FF000000FFu;
  return ((digits & kPairs) * (100 + (std::uint64_t{1000000} << 32)) +
          ((digits >> 16) & kPairs) * (1 + (std::uint64_t{10000} << 32))) >>
         32;
}

}  // namespace simd
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_SIMD_EIGHT_DIGITS_H_
