#include "checker/cell_kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tablecheck {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The rule of agreement, written plainly on std::string.
bool ModelAgrees(std::string answer, const std::string& output) {
  if (answer == "-") return output == "-";
  if (answer.find('.') == std::string::npos && answer.size() < 255) answer += '.';
  if (answer.size() < output.size()) answer.append(output.size() - answer.size(), '0');
  return answer == output;
}

struct Taken {
  std::uint32_t cells;
  size_t answer_place;
  size_t output_place;
};

// The byte-equal stretch, one byte at a time: whole groups of 64 bytes from
// the start, while both files hold the same bytes there, every token that
// ends in the group holds a point or is "-" and is at most 255 bytes long,
// and fewer than the cells left end there; it stops behind the last blank of
// the last group taken.
Taken ModelStretch(const std::string& answer, const std::string& output, std::uint32_t cells) {
  const size_t room = std::min(answer.size(), output.size());
  Taken taken{0, 0, 0};
  size_t token_start = 0;
  bool open = false;
  for (size_t group = 0; group + 64 <= room; group += 64) {
    if (answer.compare(group, 64, output, group, 64) != 0) break;
    std::uint32_t ended = 0;
    bool unmet = false;
    size_t last_blank = std::string::npos;
    bool group_open = open;
    size_t group_token_start = token_start;
    for (size_t i = group; i < group + 64; ++i) {
      if (IsBlank(answer[i])) {
        if (group_open) {
          const std::string token = answer.substr(group_token_start, i - group_token_start);
          ++ended;
          if ((token.find('.') == std::string::npos && token != "-") || token.size() > 255) {
            unmet = true;
          }
        }
        group_open = false;
        last_blank = i;
      } else if (!group_open) {
        group_open = true;
        group_token_start = i;
      }
    }
    if (group_open && group + 64 - group_token_start > 255) unmet = true;
    if (unmet || ended >= cells - taken.cells) break;
    taken.cells += ended;
    open = group_open;
    token_start = group_token_start;
    if (last_blank != std::string::npos) taken.answer_place = taken.output_place = last_blank + 1;
  }
  return taken;
}

// Tokens of the kinds that a stretch must tell apart, between runs of blanks.
std::string RandomTable(std::mt19937& random, size_t size) {
  // Mostly tokens that meet themselves; now and then one that does not.
  static const char* const kTokens[] = {"1.5", "-", "7.25", "0.000", "12", "-5", ".", "-.",
                                        "3.", "1e5", "0", "2.50"};
  static const char kBlanks[] = {' ', ' ', ' ', '\n', '\t', '\r'};
  std::string table;
  while (table.size() < size) {
    const unsigned kind = random() % 100;
    if (kind < 2) {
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
// `output_offset` bytes into buffers with room behind them.
Taken RunKernel(KernelLevel level, const std::string& answer, size_t answer_offset,
                const std::string& output, size_t output_offset, std::uint32_t cells) {
  std::vector<unsigned char> answer_buffer(answer_offset + answer.size() + 16, 0xEE);
  std::vector<unsigned char> output_buffer(output_offset + output.size() + 16, 0xEE);
  std::memcpy(answer_buffer.data() + answer_offset, answer.data(), answer.size());
  std::memcpy(output_buffer.data() + output_offset, output.data(), output.size());
  const unsigned char* const answer_start = answer_buffer.data() + answer_offset;
  const unsigned char* const output_start = output_buffer.data() + output_offset;
  KernelPlace answer_place{answer_start, answer_start + answer.size()};
  KernelPlace output_place{output_start, output_start + output.size()};
  const std::uint32_t taken = KernelOf(level)(&answer_place, &output_place, cells);
  return Taken{taken, static_cast<size_t>(answer_place.next - answer_start),
               static_cast<size_t>(output_place.next - output_start)};
}

// Every level that this processor runs, at every offset of the two files
// within a group, against the model: the same cells and the same places.
TEST(CellKernelTest, EveryLevelTakesWhatThePlainModelTakes) {
  const KernelLevels levels = RunnableKernelLevels();
  std::mt19937 random(19);
  int taken_somewhere = 0;
  for (int round = 0; round < 400; ++round) {
    const std::string answer = RandomTable(random, 64 + random() % 900);
    std::string output = answer;
    if (random() % 3 == 0) output[random() % output.size()] = "5. \n"[random() % 4];
    if (random() % 4 == 0) output.resize(random() % (output.size() + 1));
    const std::uint32_t cells = 1 + random() % 300;
    const Taken expected = ModelStretch(answer, output, cells);
    taken_somewhere += expected.cells > 0;
    for (int l = 0; l < levels.count; ++l) {
      const size_t answer_offset = random() % 64, output_offset = random() % 64;
      const Taken got = RunKernel(levels.level[l], answer, answer_offset, output,
                                  output_offset, cells);
      ASSERT_EQ(got.cells, expected.cells) << KernelLevelName(levels.level[l]) << " round " << round;
      ASSERT_EQ(got.answer_place, expected.answer_place) << KernelLevelName(levels.level[l]);
      ASSERT_EQ(got.output_place, expected.output_place) << KernelLevelName(levels.level[l]);
    }
  }
  EXPECT_GT(taken_somewhere, 100);
}

// What the model takes is what the rule accepts: each cell agrees, and the
// place it stops at is between tokens.
TEST(CellKernelTest, ThePlainModelTakesOnlyCellsThatAgree) {
  std::mt19937 random(23);
  for (int round = 0; round < 300; ++round) {
    const std::string table = RandomTable(random, 64 + random() % 900);
    const Taken taken = ModelStretch(table, table, 1000);
    ASSERT_TRUE(taken.answer_place == 0 || IsBlank(table[taken.answer_place - 1]));
    std::uint32_t cells = 0;
    for (size_t i = 0; i < taken.answer_place;) {
      if (IsBlank(table[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < table.size() && !IsBlank(table[end])) ++end;
      ASSERT_LT(end, taken.answer_place);
      const std::string token = table.substr(i, end - i);
      ASSERT_LE(token.size(), 255u);
      ASSERT_TRUE(ModelAgrees(token, token)) << token;
      ++cells;
      i = end;
    }
    ASSERT_EQ(cells, taken.cells);
  }
}

// The common case goes whole: identical decimals are taken to the last group
// before the limit, and never the table's last cell.
TEST(CellKernelTest, TakesIdenticalDecimalsUpToTheLastGroup) {
  std::string table;
  std::uint32_t in_table = 0;
  for (; table.size() < 6400; ++in_table) table += std::to_string(in_table % 1000) + ".25 ";
  const KernelLevels levels = RunnableKernelLevels();
  for (int l = 0; l < levels.count; ++l) {
    const Taken all = RunKernel(levels.level[l], table, 0, table, 0, 100000);
    EXPECT_GT(all.cells, in_table - 16) << KernelLevelName(levels.level[l]);
    EXPECT_GT(all.answer_place, table.size() - 128);
    const Taken few = RunKernel(levels.level[l], table, 3, table, 5, 100);
    EXPECT_LT(few.cells, 100u);
    EXPECT_GT(few.cells, 100u - 16);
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
