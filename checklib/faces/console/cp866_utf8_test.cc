/*
 * Checks Cp866ToUtf8 one byte at a time: first chosen bytes against their expected characters,
 * then a sweep of the byte range for control characters in the result.
 */
#include "checklib/faces/console/cp866_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tablecheck {
namespace {

std::string Render(const std::string& bytes) {
  // Allocated for the worst case up front, because the converter is given no capacity, then cut to
  // the count it returns.
  std::string out(bytes.size() * kMaxUtf8PerByte, '\0');
  out.resize(Cp866ToUtf8(bytes.data(), bytes.size(), out.data()));
  return out;
}

TEST(Cp866Utf8Test, ShowsEachByteAsItsScreenCharacter) {
  const struct {
    unsigned char byte;
    const char* shown;
  } kCases[] = {
      {0x00, " "}, {0x01, "☺"},  {0x07, "\a"}, {0x08, "\b"},       {0x09, "○"}, {0x0A, "\n"},
      {0x0C, "♀"}, {0x0D, "\r"}, {0x1A, "→"},  {0x1B, "←"},        {0x1F, "▼"}, {0x20, " "},
      {'A', "A"},  {0x7F, "⌂"},  {0x80, "А"},  {0x9F, "Я"},        {0xA0, "а"}, {0xAF, "п"},
      {0xB0, "░"}, {0xC5, "┼"},  {0xDF, "▀"},  {0xE0, "р"},        {0xEF, "я"}, {0xF0, "Ё"},
      {0xF1, "ё"}, {0xFC, "№"},  {0xFE, "■"},  {0xFF, "\xC2\xA0"},
  };
  for (const auto& c : kCases) {
    // The sized constructor keeps byte 0 as a one-byte input; a C string would end before it.
    EXPECT_EQ(Render(std::string(1, static_cast<char>(c.byte))), c.shown) << "byte " << int{c.byte};
  }
}

TEST(Cp866Utf8Test, NoByteOtherThanTheFourControlsBecomesAControlCharacter) {
  for (int b = 0; b < 256; ++b) {
    if (b == 7 || b == 8 || b == 10 || b == 13) continue;
    const std::string shown = Render(std::string(1, static_cast<char>(b)));
    ASSERT_FALSE(shown.empty()) << b;
    const unsigned char first = static_cast<unsigned char>(shown[0]);
    // The first byte is enough here, since a multi-byte UTF-8 character has no byte below 0x80.
    EXPECT_FALSE(first < 0x20 || first == 0x7F) << "byte " << b;
    // No C1 control either (U+0080 to U+009F, encoded C2 80 to C2 9F).
    EXPECT_FALSE(shown.size() == 2 && first == 0xC2 && static_cast<unsigned char>(shown[1]) < 0xA0)
        << "byte " << b;
  }
}

}  // namespace
}  // namespace tablecheck
