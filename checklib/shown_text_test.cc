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

}  // namespace
}  // namespace tablecheck
