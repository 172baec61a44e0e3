#include "checklib/simd.h"

#include <gtest/gtest.h>

#include <random>

namespace tablecheck {
namespace {

// The masks as their definitions say, one byte at a time.
unsigned ModelPlaces(const unsigned char* bytes, bool (*wanted)(unsigned char, unsigned char),
                     unsigned char other_byte, const unsigned char* other = nullptr) {
  unsigned places = 0;
  for (unsigned i = 0; i < 16; ++i) {
    if (wanted(bytes[i], other != nullptr ? other[i] : other_byte)) places |= 1u << i;
  }
  return places;
}

bool IsBlank(unsigned char c, unsigned char) { return c == 9 || c == 10 || c == 13 || c == 32; }
bool IsDigit(unsigned char c, unsigned char) { return c >= '0' && c <= '9'; }
bool IsLow(unsigned char c, unsigned char) { return c <= ' '; }
bool Same(unsigned char a, unsigned char b) { return a == b; }

void ExpectMasks(const unsigned char* a, const unsigned char* b) {
  const simd::Bytes16 x = simd::Load16(a), y = simd::Load16(b);
  ASSERT_EQ(simd::BlankPlaces(x), ModelPlaces(a, IsBlank, 0)) << simd::kName;
  ASSERT_EQ(simd::DigitPlaces(x), ModelPlaces(a, IsDigit, 0)) << simd::kName;
  ASSERT_EQ(simd::SpaceOrBelowPlaces(x), ModelPlaces(a, IsLow, 0)) << simd::kName;
  ASSERT_EQ(simd::FirstByte(x), a[0]) << simd::kName;
  ASSERT_EQ(simd::EqualPlaces(x, y), ModelPlaces(a, Same, 0, b)) << simd::kName;
  for (const int byte : {0, int{'.'}, int{'0'}, 0x80, 0xFF, int{a[3]}}) {
    const auto value = static_cast<unsigned char>(byte);
    ASSERT_EQ(simd::PlacesOf(x, value), ModelPlaces(a, Same, value)) << simd::kName;
  }
  unsigned char stored[17];
  stored[16] = 0xA5;
  simd::Store16(stored, x);
  for (int i = 0; i < 16; ++i) ASSERT_EQ(stored[i], a[i]);
  ASSERT_EQ(stored[16], 0xA5);  // nothing beyond the sixteen
}

// Every byte value at every place, among neighbours that are and are not blanks.
TEST(SimdTest, EveryByteAtEveryPlace) {
  for (int place = 0; place < 16; ++place) {
    for (int value = 0; value < 256; ++value) {
      unsigned char a[16], b[16];
      for (int i = 0; i < 16; ++i) {
        a[i] = static_cast<unsigned char>(i % 3 == 0 ? ' ' : 'a' + i);
        b[i] = a[i];
      }
      a[place] = static_cast<unsigned char>(value);
      b[(place + 5) % 16] = static_cast<unsigned char>(value);
      ExpectMasks(a, b);
    }
  }
}

TEST(SimdTest, RandomBlocks) {
  std::mt19937 random(3);
  const unsigned char kAlphabet[] = {9, 10,   13,   32,   '.',  '0',  '9',  '/',  ':',
                                     0, 0x7F, 0x80, 0xFF, 0x89, 0x8A, 0xB0, 0xB9, 'x'};
  for (int round = 0; round < 20000; ++round) {
    unsigned char a[16], b[16];
    for (int i = 0; i < 16; ++i) {
      a[i] =
          round % 2 ? kAlphabet[random() % sizeof kAlphabet] : static_cast<unsigned char>(random());
      b[i] = random() % 3 == 0 ? a[i] : kAlphabet[random() % sizeof kAlphabet];
    }
    ExpectMasks(a, b);
  }
}

// Sixteen digits as one number, against the digits taken one at a time:
// every digit at every place among zeros and among nines, and random ones.
TEST(SimdTest, DigitsValue) {
  const auto expect = [](const char* digits) {
    std::uint64_t model = 0;
    for (int i = 0; i < 16; ++i) model = model * 10 + static_cast<unsigned>(digits[i] - '0');
    ASSERT_EQ(simd::DigitsValue(simd::Load16(digits)), model) << simd::kName << " " << digits;
  };
  for (const char fill : {'0', '9'}) {
    for (int place = 0; place < 16; ++place) {
      for (char digit = '0'; digit <= '9'; ++digit) {
        char digits[17] = {};
        for (int i = 0; i < 16; ++i) digits[i] = fill;
        digits[place] = digit;
        expect(digits);
      }
    }
  }
  std::mt19937 random(5);
  for (int round = 0; round < 20000; ++round) {
    char digits[17] = {};
    for (int i = 0; i < 16; ++i) digits[i] = static_cast<char>('0' + random() % 10);
    expect(digits);
  }
}

// Eight bytes as a word of digits: every byte at every place among digits
// ('0' and '9' around it), and among bytes that would carry into it, is a
// digit exactly where the byte is one; the value of eight digits as the
// first eight of sixteen give it.
TEST(SimdTest, EightDigits) {
  for (const int fill : {int{'0'}, int{'9'}, 0xFF}) {
    for (int place = 0; place < 8; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        unsigned char bytes[8];
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(fill == 0xFF ? '5' : fill);
        if (fill == 0xFF && place > 0) bytes[place - 1] = 0xFF;  // its sum carries into `byte`
        bytes[place] = static_cast<unsigned char>(byte);
        bool digits = true;
        for (const unsigned char b : bytes) digits = digits && b >= '0' && b <= '9';
        ASSERT_EQ(simd::AreEightDigits(simd::Load8(bytes)), digits)
            << "byte " << byte << " at " << place << " among " << fill;
      }
    }
  }
  std::mt19937 random(8);
  for (int round = 0; round < 20000; ++round) {
    unsigned char digits[16];
    for (unsigned char& d : digits) d = static_cast<unsigned char>('0' + random() % 10);
    ASSERT_EQ(simd::EightDigitsValue(simd::Load8(digits)) * 100000000u +
                  simd::EightDigitsValue(simd::Load8(digits + 8)),
              simd::DigitsValue(simd::Load16(digits)));
  }
}

TEST(SimdTest, LowPlacesAndFirstPlace) {
  EXPECT_EQ(simd::LowPlaces(0), 0u);
  EXPECT_EQ(simd::LowPlaces(1), 1u);
  EXPECT_EQ(simd::LowPlaces(15), 0x7FFFu);
  EXPECT_EQ(simd::LowPlaces(16), 0xFFFFu);
  EXPECT_EQ(simd::FirstPlace(0x8000u), 15u);
  EXPECT_EQ(simd::FirstPlace(0x0006u), 1u);
}

}  // namespace
}  // namespace tablecheck
