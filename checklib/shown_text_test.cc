#include "checklib/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/bytes.h"

namespace tablecheck {
namespace {

TEST(Utf8CutLengthTest, NeverCutsInsideASequence) {
  const struct {
    std::string text;
    size_t limit;
    size_t cut;
  } kCases[] = {
      {"abc", 5, 3},
      {"abc", 2, 2},
      {"я", 1, 0},
      {"aя", 2, 1},
      {"aя", 3, 3},
      {"€€", 5, 3},
      {"😀", 3, 0},
      {"😀x", 4, 4},
      {"\xFF\xFF\xFF", 2, 2},  // no UTF-8: byte by byte
      {"a\xD1", 2, 2},         // a lead byte with nothing behind it counts as one
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Utf8CutLength(c.text.data(), c.text.size(), c.limit), c.cut) << c.text << " " << c.limit;
  }
}

TEST(ShownTest, QuotesAndEscapesWhatAJudgeCannotShow) {
  const struct {
    std::string bytes;
    std::string shown;
  } kCases[] = {
      {"12a", "\"12a\""},
      {"путь", "\"путь\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\t\x1b", "\"\\x09\\x1B\""},
      {"\xC2\x85", "\"\\xC2\\x85\""},   // a C1 control
      {"\xE2\x80\xAE", "\"\\xE2\\x80\\xAE\""},  // a mark that reverses the line
      {"\xC0\xAF", "\"\\xC0\\xAF\""},   // an overlong slash
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Shown(testing::Of(c.bytes)), c.shown) << c.bytes;
  }
}

TEST(CmsLineTest, OneLineOfWhatCmsTakes) {
  const struct {
    std::string text;
    std::string line;
  } kCases[] = {
      {"wrong answer: 2 ≠ 3", "wrong answer: 2 ≠ 3"},
      {"a\nb\r\tc", "a b  c"},
      {"±1", "\\xC2\\xB11"},  // U+00B1, which CMS refuses
      {"a\\b \"q\"", "a\\b \"q\""},
      {"\x7f\x1b", "\\x7F\\x1B"},
      {"\xff\xd0", "\\xFF\\xD0"},  // no UTF-8
      {"путь", "путь"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CmsLine(c.text), c.line) << c.text;
  }
}

}  // namespace
}  // namespace tablecheck
