#include "checker/table_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/cell_rule.h"

namespace tablecheck {
namespace {

using testing::Of;

using testing::ModelAgrees;

// The rows of the one table of cells that the end-to-end suites also run
// whole: answer token, output token and verdict; [c*n] stands for n bytes c.
struct CellRow {
  int line;
  std::string answer, output, verdict;
};

std::string ExpandToken(const std::string& text) {
  if (text == "(empty)") return "";
  std::string token;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = text.find(']', i);
    if (text[i] == '[' && close != std::string::npos && i + 3 < close && text[i + 2] == '*') {
      token.append(std::stoul(text.substr(i + 3, close - i - 3)), text[i + 1]);
      i = close;
    } else {
      token += text[i];
    }
  }
  return token;
}

std::vector<CellRow> CellRows() {
  std::ifstream file(TABLECHECK_CELLS_TSV);
  std::vector<CellRow> rows;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string answer, output, verdict;
    std::getline(fields, answer, '\t');
    std::getline(fields, output, '\t');
    std::getline(fields, verdict);
    rows.push_back({number, ExpandToken(answer), ExpandToken(output), verdict});
  }
  return rows;
}

TEST(CellAgreesTest, ExtendsTheAnswerByAPointAndZerosOnly) {
  const std::vector<CellRow> rows = CellRows();
  ASSERT_GT(rows.size(), 20u) << "cells.tsv not read from " << TABLECHECK_CELLS_TSV;
  for (const CellRow& row : rows) {
    // An answer that ran out is the table's affair, not the cell's.
    if (row.verdict == "answer ran out") continue;
    ASSERT_TRUE(row.verdict == "agrees" || row.verdict == "wrong") << "cells.tsv:" << row.line;
    EXPECT_EQ(CellAgrees(Of(row.answer), Of(row.output)), row.verdict == "agrees")
        << "cells.tsv:" << row.line << ": \"" << row.answer << "\" against \"" << row.output << '"';
    EXPECT_EQ(ModelAgrees(row.answer, row.output), row.verdict == "agrees") << "cells.tsv:" << row.line;
  }
}

// Tokens of every length around sixteen bytes, made of the bytes that the
// rule cares about, so that agreeing pairs are common; whatever the storage
// behind a token holds must not change the outcome.
TEST(CellAgreesTest, AgreesWithThePlainRuleOnGeneratedTokens) {
  std::mt19937 random(20261231);
  const char kAlphabet[] = {'0', '0', '.', '-', '5', 'a', '\0', '\xFF'};
  const auto token = [&](size_t size) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes += kAlphabet[random() % sizeof kAlphabet];
    return bytes;
  };
  for (int round = 0; round < 200000; ++round) {
    const std::string answer = token(random() % 20);
    std::string output;
    switch (random() % 3) {
      case 0:  // the answer extended as the rule allows, perhaps with a change
        output = answer;
        if (answer != "-" && answer.find('.') == std::string::npos) output += '.';
        output.append(random() % 6, '0');
        if (random() % 4 == 0 && !output.empty()) output[random() % output.size()] ^= 1;
        break;
      case 1:
        output = answer;
        break;
      default:
        output = token(random() % 20);
    }
    ShortString answer_token = Of(std::string(40, '.'));  // storage behind the token in use
    ShortString output_token = Of(std::string(40, '0'));
    answer_token = Of(answer);
    output_token = Of(output);
    ASSERT_EQ(CellAgrees(answer_token, output_token), ModelAgrees(answer, output))
        << '"' << answer << "\" against \"" << output << '"';
  }
}

}  // namespace
}  // namespace tablecheck
