#include "checker/table_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/bytes.h"

namespace tablecheck {
namespace {

using testing::Of;

// The rule of agreement, written plainly on std::string.
bool ModelAgrees(std::string answer, const std::string& output) {
  if (answer == "-") return output == "-";
  if (answer.find('.') == std::string::npos && answer.size() < 255) answer += '.';
  if (answer.size() < output.size()) answer.append(output.size() - answer.size(), '0');
  return answer == output;
}

TEST(CellAgreesTest, ExtendsTheAnswerByAPointAndZerosOnly) {
  const struct {
    std::string answer, output;
    bool agrees;
  } kCases[] = {
      {"2.5", "2.50", true},
      {"2.5", "2.5", true},
      {"3", "3.000", true},
      {"3", "3.", true},
      {"3", "3", false},
      {"1.50", "1.5", false},
      {"0.5", ".5", false},
      {"2.5", "2.51", false},
      {"-2", "-2.00", true},
      {"-", "-", true},
      {"-", "-0", false},
      {"-", "-.", false},
      {"--", "--.0", true},
      {"abc", "abc.00", true},
      {"1.2.3", "1.2.30", true},
      {"", ".00", true},
      {"", "", false},
      {"7", "", false},
      {"", "-", false},
      {"7", "7.0000000000000", true},
      {"7", "7.00000000000000", true},  // sixteen bytes: the long way
      {std::string(254, 'x'), std::string(254, 'x') + ".", true},
      {std::string(255, 'x'), std::string(255, 'x'), true},
      {std::string(255, 'x'), std::string(254, 'x') + ".", false},
      {std::string(15, '9'), std::string(15, '9') + ".", true},
      {std::string(15, '9'), std::string(15, '9'), false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CellAgrees(Of(c.answer), Of(c.output)), c.agrees)
        << '"' << c.answer << "\" against \"" << c.output << '"';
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
