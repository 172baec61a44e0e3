// tablecheck-answer: an answer validator of the problem package format, as
// BAPCtools calls one:
//
//   tablecheck-answer <input> < answer
//
// Exit code 42 when the answer holds the table that the input's size asks
// for (that many tokens, none of more than 255 bytes), so that a correct
// output can be checked against it; 43 with the reason, one line of English
// on standard error, when it does not. A fault of the input, a flag or a host
// fault exits 1: the answer cannot be judged.

#include <string>

#include "checker/judge_message.h"
#include "checker/table_check.h"
#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"
#include "checklib/startup.h"

namespace tablecheck {
namespace {

constexpr int kExitAnswerHoldsTable = 42;
constexpr int kExitAnswerRejected = 43;
constexpr int kExitAnswerNotJudged = 1;

void ReportToAnswerJudge(VerdictCode code, const ShortString& comment) {
  const FaultKind kind = LastFault.kind;
  const bool answer_at_fault = LastFault.stream == &AnswerStream &&
                               (kind == FaultKind::kAnswerEnds || kind == FaultKind::kTokenTooLong);
  const std::string line = "tablecheck-answer: " +
                           (answer_at_fault ? DescribeFault(comment)
                                            : DescribeVerdict(code, comment)) +
                           "\n";
  platform::WriteStandardError(line.data(), line.size());
  platform::ExitProcess(answer_at_fault ? kExitAnswerRejected : kExitAnswerNotJudged);
}

}  // namespace
}  // namespace tablecheck

int main(int argc, char** argv) {
  using namespace tablecheck;
  int count = 0;
  char** words = StartProgram(argc, argv, &count, ReportToAnswerJudge);
  if (count < 2) FailFrontEnd("usage: tablecheck-answer <input> < answer");
  if (count > 2) {
    FailFrontEnd("the flag " + ShownName(words[2]) +
                 " asks for a check that tablecheck-answer does not make (it takes none)");
  }
  OpenStream(InputStream, words[1], RoleInput);
  OpenStandardInput(AnswerStream, kStandardInput, RoleAnswer);
  CheckAnswerHoldsTable();
  platform::ExitProcess(kExitAnswerHoldsTable);
}
