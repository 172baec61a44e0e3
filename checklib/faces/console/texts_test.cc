/*
 * Pins the bytes and sizes that ToCp866 produces for the report's texts.
 */
#include "checklib/faces/console/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/bytes.h"

namespace tablecheck {
namespace {

using testing::Cp866;

TEST(TextsTest, ConvertsToCodePage866) {
  EXPECT_EQ(Cp866(texts::kFailure), "\x8E\x98\x88\x81\x8A\x80");  // ОШИБКА
  EXPECT_EQ(Cp866(texts::kOk), "ok");
  EXPECT_EQ(Cp866(texts::kWrongAnswer), "WA \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xAE\xE2\xA2\xA5\xE2");
}

TEST(TextsTest, MapsTheWholeRussianAlphabet) {
  constexpr auto kAlphabet =
      ToCp866("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё");
  std::string expected;
  // Two ranges, because code page 866 puts box-drawing characters between п (0xAF) and р (0xE0); Ё
  // and ё close the second at 0xF0 and 0xF1.
  for (int b = 0x80; b <= 0xAF; ++b) expected += static_cast<char>(b);
  for (int b = 0xE0; b <= 0xF1; ++b) expected += static_cast<char>(b);
  EXPECT_EQ(Cp866(kAlphabet), expected);
}

TEST(TextsTest, MessageLengthsThatTheCutsDependOn) {
  // Sizes count converted bytes: six letters, a space and a quote make 8, though the UTF-8 literal
  // takes 14.
  EXPECT_EQ(texts::kInsteadOf.size, 8u);
  EXPECT_EQ(texts::kIntegerExpected.size, 23u);
  EXPECT_EQ(texts::kCannotWriteResult.size, 47u);
}

}  // namespace
}  // namespace tablecheck
