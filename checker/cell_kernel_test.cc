#include "checker/cell_kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/cell_rule.h"

namespace tablecheck {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

using testing::ModelAgrees;

struct Taken {
  std::uint32_t cells;
  size_t answer_place;
  size_t output_place;
};

struct Token {
  size_t start, end;  // end: the place of the blank behind it, or the size
};

std::vector<Token> Tokens(const std::string& text) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < text.size();) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    tokens.push_back({i, end});
    i = end;
  }
  return tokens;
}

std::string TokenText(const std::string& text, const Token& token) {
  return text.substr(token.start, token.end - token.start);
}

// What the kernel may do, checked against the rule: take the first cells in
// order, each of two tokens that agree, of at most 255 bytes, both ended by a
// blank within the file; stop with each place behind the last cell's blank
// and only blanks between; and stop before a cell only when that cell does
// not agree, holds a long token, is the cell after the last, or has a token
// whose end lies within the last 128 bytes of its file, where the kernel
// hands over to the reader.
void ExpectKernelKeepsTheRule(const std::string& answer, const std::string& output,
                              std::uint32_t cells, const Taken& taken) {
  const std::vector<Token> a = Tokens(answer), o = Tokens(output);
  ASSERT_LE(taken.cells, cells);
  ASSERT_LE(taken.cells, std::min(a.size(), o.size()));
  for (std::uint32_t i = 0; i < taken.cells; ++i) {
    const std::string answer_token = TokenText(answer, a[i]), output_token = TokenText(output, o[i]);
    ASSERT_LT(a[i].end, answer.size()) << "cell " << i;
    ASSERT_LT(o[i].end, output.size()) << "cell " << i;
    ASSERT_LE(answer_token.size(), 255u) << "cell " << i;
    ASSERT_LE(output_token.size(), 255u) << "cell " << i;
    ASSERT_TRUE(ModelAgrees(answer_token, output_token))
        << "cell " << i << ": \"" << answer_token << "\" against \"" << output_token << '"';
  }
  const auto expect_place = [&](const std::string& text, const std::vector<Token>& tokens,
                                size_t place) {
    const size_t earliest = taken.cells == 0 ? 0 : tokens[taken.cells - 1].end + 1;
    const size_t latest = taken.cells < tokens.size() ? tokens[taken.cells].start : text.size();
    ASSERT_GE(place, earliest);
    ASSERT_LE(place, latest);
  };
  expect_place(answer, a, taken.answer_place);
  expect_place(output, o, taken.output_place);
  if (taken.cells == cells || taken.cells == std::min(a.size(), o.size())) return;
  const std::string answer_token = TokenText(answer, a[taken.cells]);
  const std::string output_token = TokenText(output, o[taken.cells]);
  const bool near_an_end = a[taken.cells].end + 128 >= answer.size() ||
                           o[taken.cells].end + 128 >= output.size();
  const bool agrees = answer_token.size() <= 255 && output_token.size() <= 255 &&
                      ModelAgrees(answer_token, output_token);
  ASSERT_TRUE(near_an_end || !agrees)
      << "stopped before cell " << taken.cells << " for no reason: \"" << answer_token
      << "\" against \"" << output_token << '"';
}

// Tokens of the kinds that a stretch must tell apart, between runs of blanks.
std::string RandomTable(std::mt19937& random, size_t size, bool long_tokens = true) {
  // Mostly tokens that meet themselves; now and then one that does not.
  static const char* const kTokens[] = {"1.5", "-", "7.25", "0.000", "12", "-5", ".", "-.",
                                        "3.", "1e5", "0", "2.50"};
  static const char kBlanks[] = {' ', ' ', ' ', '\n', '\t', '\r'};
  std::string table;
  while (table.size() < size) {
    const unsigned kind = random() % 100;
    if (long_tokens && kind < 2) {
      // Long tokens around the limit, mostly with a point.
      const size_t length = 250 + random() % 10;
      std::string token(length, '5');
      if (random() % 4 != 0) token[random() % length] = '.';
      table += token;
    } else {
      table += kTokens[random() % (kind < 97 ? 4 : sizeof kTokens / sizeof kTokens[0])];
    }
    const unsigned blanks = random() % 8 == 0 ? 1 + random() % 3 : 1;
    for (unsigned i = 0; i < blanks; ++i) table += kBlanks[random() % sizeof kBlanks];
  }
  return table;
}

// The kernel on `answer` and `output` placed `answer_offset` and
// `output_offset` bytes into buffers with room behind them, the same in both:
// "1 1 1 ...", cells that agree, so that a kernel that took a byte beyond a
// file's end for one of its own would find token ends there and take a cell
// that no file holds. (The sanitizer build finds a load beyond the sixteen
// bytes that a block has behind it.)
Taken RunKernel(KernelLevel level, const std::string& answer, size_t answer_offset,
                const std::string& output, size_t output_offset, std::uint32_t cells) {
  std::vector<unsigned char> answer_buffer(answer_offset + answer.size() + 16, ' ');
  std::vector<unsigned char> output_buffer(output_offset + output.size() + 16, ' ');
  for (size_t i = 0; i < 16; i += 2) {
    answer_buffer[answer_offset + answer.size() + i] = '1';
    output_buffer[output_offset + output.size() + i] = '1';
  }
  std::memcpy(answer_buffer.data() + answer_offset, answer.data(), answer.size());
  std::memcpy(output_buffer.data() + output_offset, output.data(), output.size());
  const unsigned char* const answer_start = answer_buffer.data() + answer_offset;
  const unsigned char* const output_start = output_buffer.data() + output_offset;
  BlockPlace answer_place{answer_start, answer_start + answer.size()};
  BlockPlace output_place{output_start, output_start + output.size()};
  const std::uint32_t taken = KernelOf(level)(&answer_place, &output_place, cells);
  return Taken{taken, static_cast<size_t>(answer_place.next - answer_start),
               static_cast<size_t>(output_place.next - output_start)};
}

// Outputs that are the answer as it stands or met with extra zeros, then
// perhaps with a byte changed or cut, at every offset of the two files within
// a group: every level that this processor runs keeps the rule, and all take
// the same cells to the same places.
TEST(CellKernelTest, EveryLevelKeepsTheRule) {
  const KernelLevels levels = RunnableKernelLevels();
  std::mt19937 random(19);
  std::uint32_t taken_in_all = 0;
  for (int round = 0; round < 1500; ++round) {
    // Every fourth table long enough for the walk's later runs, which choose
    // their comparison by the answers of the run before, and without the long
    // tokens that would stop it before.
    const bool long_table = round % 4 == 0;
    const std::string answer =
        long_table ? RandomTable(random, 64 + random() % 9000, false) : RandomTable(random, 64 + random() % 900);
    std::string output;
    const unsigned kind = random() % 3;
    if (kind == 0) {
      output = answer;
    } else {
      // The answer met token by token: as the rule extends it, but for one
      // token in a thousand (kind 1) or in four (kind 2) a point added where
      // the rule adds none, as to "-" or to a token that holds one.
      const unsigned wrong_in = kind == 1 ? 1000 : 4;
      for (size_t i = 0; i < answer.size(); ++i) {
        output += answer[i];
        const bool ends = !IsBlank(answer[i]) && (i + 1 == answer.size() || IsBlank(answer[i + 1]));
        if (!ends) continue;
        size_t start = i;
        while (start > 0 && !IsBlank(answer[start - 1])) --start;
        const std::string token = answer.substr(start, i + 1 - start);
        const bool takes_point = token != "-" && token.find('.') == std::string::npos;
        // Or the token cut short by its last byte.
        if (token.size() > 1 && random() % wrong_in == 0) output.pop_back();
        if (takes_point || random() % wrong_in == 0) output += '.';
        if (token != "-" && random() % 3 == 0) output.append(random() % 3, '0');
      }
    }
    if (random() % 3 == 0) output[random() % output.size()] = "5. \n"[random() % 4];
    if (random() % 4 == 0) output.resize(random() % (output.size() + 1));
    const std::uint32_t cells = 1 + random() % (long_table ? 3000 : 300);
    // Every offset of each file within a group, in turn.
    const size_t answer_offset = round % 64, output_offset = (round * 7 + round / 64) % 64;
    Taken first{};
    for (int l = 0; l < levels.count; ++l) {
      const Taken got = RunKernel(levels.level[l], answer, answer_offset, output,
                                  output_offset, cells);
      ExpectKernelKeepsTheRule(answer, output, cells, got);
      if (l == 0) {
        first = got;
        taken_in_all += got.cells;
      }
      ASSERT_EQ(got.cells, first.cells) << KernelLevelName(levels.level[l]) << " round " << round;
      ASSERT_EQ(got.answer_place, first.answer_place) << KernelLevelName(levels.level[l]);
      ASSERT_EQ(got.output_place, first.output_place) << KernelLevelName(levels.level[l]);
    }
  }
  EXPECT_GT(taken_in_all, 20000u);
}

// An answer that runs out of tokens before the output does, its last one
// followed by blanks up to its end: a step whose 64 bytes reached past that
// end would find a cell there in the room behind it ("1 ", as in a block's
// slack) that the output's next meets ("1.", the same blanks before it), and
// take a cell that the answer does not hold.
TEST(CellKernelTest, NoCellIsTakenPastTheAnswersEnd) {
  const KernelLevels levels = RunnableKernelLevels();
  for (size_t length = 8; length <= 15; ++length) {
    for (std::uint32_t count = 3; count <= 12; ++count) {
      for (size_t trailing = 1; trailing <= 16; ++trailing) {
        std::string answer, output;
        for (std::uint32_t i = 0; i < count; ++i) {
          const std::string token = std::string(length - 1, '2') + static_cast<char>('0' + i % 10);
          answer += token + ' ';
          output += token + ". ";
        }
        answer.append(trailing - 1, ' ');
        output.append(trailing - 1, ' ');
        output += "1.";
        for (int i = 0; i < 40; ++i) output += " 9";
        output += ' ';
        for (int l = 0; l < levels.count; ++l) {
          const Taken got = RunKernel(levels.level[l], answer, 0, output, 0, count + 1);
          ExpectKernelKeepsTheRule(answer, output, count + 1, got);
          ASSERT_LE(got.cells, count) << KernelLevelName(levels.level[l]) << " length " << length
                                      << " count " << count << " trailing " << trailing;
        }
      }
    }
  }
}

// Cells that a stretch or the walk could take wrongly, each among right cells
// of the kinds that steer the walk's choice of comparison (answers that all
// hold a point, none of them, or a mix), at places in and across groups, alone
// or repeated: every level keeps the rule for each.
TEST(CellKernelTest, KeepsTheRuleOnCellsThatLookAlike) {
  struct Cell {
    const char* answer;
    const char* output;
  };
  static const Cell kCells[] = {
      {"5-", "5-"},           {"12-", "12-"},         {"-5-", "-5-"},     {"5-", "5-."},
      {"5-", "5-.00"},        {"--", "--"},           {"-", "-."},        {"-", "-0"},
      {"5-", "5"},            {"9942", "9942..0"},    {"9942", "9942.."}, {"9942", "9942.0."},
      {"9942", "9942.00"},    {"9942", "9942."},      {"1.0.", "1.0."},   {"1.0.", "1.0.0"},
      {"1.0", "1.0."},        {"1.0", "1.00.0"},      {"7", "7.0.0"},     {"7", "70"},
      {".", "."},             {".", ".0"},            {"", ""},           {"3", "3"},
      // Sixteen bytes and more, which no sixteen-byte comparison settles alone.
      {"1234567890.123456", "1234567890.123457"},   {"1234567890.12345", "1234567890.123450"},
      {"123456789012345.5", "123456789012345.50"},  {"1234567890123456", "1234567890123457."},
      {"1234567890123456", "1234567890123456.0"},   {"12345678901234567890.5", "12345678901234567890.6"},
      {"123456789012345", "123456789012345."},      {"123456789012345", "1234567890123450"},
      // ...whose first (size mod 16) bytes would agree: a point among them, or an extension.
      {"1.23456789012345678", "1.23456789012345679"}, {".1234567890123456", ".1234567890123457"},
      {"12345678901234567", "1.000000000000000000"},  {"12.345678901234567", "12.345678901234568"},
  };
  // (answer, output) of the right cells around them.
  static const Cell kFillers[][3] = {
      {{"1.5", "1.5"}, {"2.25", "2.25"}, {"-", "-"}},      // met byte for byte: stretches
      {{"1.5", "1.50"}, {"2.25", "2.250"}, {"0.5", "0.5"}},  // all with a point
      {{"12", "12.0"}, {"7", "7."}, {"345", "345.00"}},      // none with a point
      {{"12", "12."}, {"1.5", "1.5"}, {"-", "-"}},           // mixed
  };
  static const std::uint32_t kPlaces[] = {0, 1, 5, 15, 16, 17, 31, 63, 64, 65, 255, 256, 300, 700};
  const KernelLevels levels = RunnableKernelLevels();
  for (const Cell& cell : kCells) {
    if (*cell.answer == '\0') continue;  // no token: not a cell
    for (const auto& filler : kFillers) {
      for (const std::uint32_t place : kPlaces) {
        for (const std::uint32_t repeats : {1u, 40u}) {
          std::string answer, output;
          const std::uint32_t cells = 1200;
          for (std::uint32_t i = 0; i < cells; ++i) {
            const bool special = i >= place && i < place + repeats;
            const Cell& c = special ? cell : filler[i % 3];
            answer += c.answer;
            answer += ' ';
            output += c.output;
            output += ' ';
          }
          for (int l = 0; l < levels.count; ++l) {
            SCOPED_TRACE(std::string(KernelLevelName(levels.level[l])) + ": \"" + cell.answer +
                         "\" against \"" + cell.output + "\" at cell " + std::to_string(place) +
                         " x" + std::to_string(repeats) + " among \"" + filler[0].output + "\"");
            ExpectKernelKeepsTheRule(answer, output, cells,
                                     RunKernel(levels.level[l], answer, place % 64, output, 0, cells));
            if (HasFatalFailure()) return;
          }
        }
      }
    }
  }
}

// The common case goes whole: identical decimals, and decimals met with
// extra zeros, are taken to the last groups before the limit.
TEST(CellKernelTest, TakesIdenticalDecimalsUpToTheLastGroup) {
  std::string table;
  std::uint32_t in_table = 0;
  std::string zeros;
  for (; table.size() < 6400; ++in_table) {
    table += std::to_string(in_table % 1000) + ".25 ";
    zeros += std::to_string(in_table % 1000) + ".25" + std::string(in_table % 3, '0') + " ";
  }
  const KernelLevels levels = RunnableKernelLevels();
  for (int l = 0; l < levels.count; ++l) {
    const Taken all = RunKernel(levels.level[l], table, 0, table, 0, 100000);
    EXPECT_GT(all.cells, in_table - 32) << KernelLevelName(levels.level[l]);
    EXPECT_GT(all.answer_place, table.size() - 192);
    const Taken few = RunKernel(levels.level[l], table, 3, table, 5, 100);
    EXPECT_EQ(few.cells, 100u);
    const Taken extended = RunKernel(levels.level[l], table, 0, zeros, 7, 100000);
    EXPECT_GT(extended.cells, in_table - 32) << KernelLevelName(levels.level[l]);
  }
}

TEST(CellKernelTest, ChoosesTheBestLevelThatRuns) {
  const KernelLevels levels = RunnableKernelLevels();
  ASSERT_GE(levels.count, 1);
  EXPECT_EQ(ChosenKernelLevel(), levels.level[levels.count - 1]);
  ChooseKernelLevel(levels.level[0]);
  EXPECT_EQ(ChosenKernelLevel(), levels.level[0]);
}

}  // namespace
}  // namespace tablecheck
