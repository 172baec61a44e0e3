#include "tablecheck/short_string.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/bytes.h"

namespace tablecheck {
namespace {

using testing::Bytes;
using testing::Of;
TEST(ShortStringTest, StoringKeepsTheFirst255Bytes) {
  EXPECT_EQ(Bytes(Of(std::string(300, 'x') + "y")), std::string(255, 'x'));
  EXPECT_EQ(Of(std::string(255, 'a')).size(), 255u);
  EXPECT_EQ(Bytes(Of(std::string("a\0b", 3))), std::string("a\0b", 3));
}

TEST(ShortStringTest, ConcatenationKeepsTheLeftOperandWhole) {
  EXPECT_EQ(Bytes(Of("abc") + Of("def")), "abcdef");
  EXPECT_EQ(Bytes(Of(std::string(250, 'a')) + Of("0123456789")), std::string(250, 'a') + "01234");
  const ShortString full = Of(std::string(255, 'a'));
  EXPECT_EQ(full + Of("z"), full);
  ShortString appended = full;
  appended.Append('z');
  EXPECT_EQ(appended, full);
}

TEST(ShortStringTest, EqualityNeedsTheSameLengthAndBytes) {
  EXPECT_EQ(Of("ab"), Of("ab"));
  EXPECT_NE(Of("ab"), Of("ab0"));
  EXPECT_NE(Of("ab"), Of("aB"));
  EXPECT_NE(Of(std::string("a\0", 2)), Of("a"));
  EXPECT_EQ(ShortString(), Of(""));
}

// Strings of one to three bytes are compared with no loop; every pair of
// them over a few bytes, the zero byte among them, against std::string.
TEST(ShortStringTest, ShortOnesAreEqualOnlyByteForByte) {
  const char kBytes[] = {'a', 'b', '\0', '\xff'};
  std::vector<std::string> texts = {""};
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].size() == 3) continue;
    for (const char byte : kBytes) texts.push_back(texts[i] + byte);
  }
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      ASSERT_EQ(Of(a) == Of(b), a == b) << a.size() << " and " << b.size() << " bytes";
    }
  }
}

TEST(ShortStringTest, FindGivesOneBasedPositionOrZero) {
  const struct {
    const char* text;
    char byte;
    size_t position;
  } kCases[] = {
      {"1.2.3", '.', 2}, {"abc", 'a', 1}, {"abcabc", 'c', 3}, {"abc", 'd', 0}, {"", 'a', 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Of(c.text).Find(c.byte), c.position) << c.text << " / " << c.byte;
  }
}

// Find and == work a word at a time; compare them with the obvious loops on
// every length a word search can get wrong, with bytes close to the pattern
// (a borrow in the word trick can mark a byte next to a true match).
TEST(ShortStringTest, WordSearchesAgreeWithBytewiseOnes) {
  std::mt19937 random(3);
  const char kAlphabet[] = {'.', '/', '-', '\x2f', '\x00', '\x80', 'a', '\x2d'};
  for (int round = 0; round < 20000; ++round) {
    const size_t length = random() % 40;
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes += kAlphabet[random() % sizeof kAlphabet];
    const ShortString text = Of(bytes);
    for (const char c : {'.', '/', '\x00', '\x80'}) {
      const size_t expected = bytes.find(c) == std::string::npos ? 0 : bytes.find(c) + 1;
      ASSERT_EQ(text.Find(c), expected) << "length " << length << " byte " << int{c};
    }
    std::string other = bytes;
    if (!other.empty() && random() % 2 == 0) other[random() % other.size()] ^= 1 << (random() % 8);
    ASSERT_EQ(text == Of(other), bytes == other) << "length " << length;
  }
}

}  // namespace
}  // namespace tablecheck
