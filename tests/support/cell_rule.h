// The rule of agreement of one cell, written plainly on std::string, for the
// tests that check the checker's own comparisons against it.

#ifndef TABLECHECK_TESTS_SUPPORT_CELL_RULE_H_
#define TABLECHECK_TESTS_SUPPORT_CELL_RULE_H_

#include <string>

namespace tablecheck {
namespace testing {

// Whether `output` meets `answer`: "-" only "-"; any other answer with "."
// appended when it holds none (and is shorter than 255 bytes), then "0"
// bytes up to the output's length.
inline bool ModelAgrees(std::string answer, const std::string& output) {
  if (answer == "-") return output == "-";
  if (answer.find('.') == std::string::npos && answer.size() < 255) answer += '.';
  if (answer.size() < output.size()) answer.append(output.size() - answer.size(), '0');
  return answer == output;
}

}  // namespace testing
}  // namespace tablecheck

#endif  // TABLECHECK_TESTS_SUPPORT_CELL_RULE_H_
