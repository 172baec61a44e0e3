// tablecheck-answer: an answer validator of the problem package format, as
// BAPCtools calls one:
//
//   tablecheck-answer <input> < answer
//
// Exit code 42 when the answer holds the table that the input's size asks
// for (that many tokens, none of more than 255 bytes), so that a correct
// output can be checked against it; 43 with the reason, one line of English
// on standard error, when it does not. A fault of the input, a flag or a host
// fault exits 1: the answer cannot be judged. An answer with more than
// blanks after the table is rejected too: checked as an output, the jury's
// own answer would be a wrong output format. --constraints_file FILE, which
// `bt constraints` passes, gets the table's size.

#include <cstring>
#include <string>

#include "checker/judge_message.h"
#include "checklib/faces/face.h"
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

// Where BAPCtools wants the table's bounds (--constraints_file); empty when
// it does not ask.
std::string constraints_file;

// Ends the run with `exit_code` and `line` on standard error, once the
// constraints file, where one is asked for, is written.
[[noreturn]] void EndWith(int exit_code, std::string line) {
  std::string problem;
  if (exit_code != kExitAnswerNotJudged && !constraints_file.empty() &&
      !face::WriteJudgeFile(constraints_file, ConstraintLines(), &problem)) {
    exit_code = kExitAnswerNotJudged;
    line = "failure of the check: the constraints file " + problem;
  }
  if (!line.empty()) {
    line = "tablecheck-answer: " + line + "\n";
    platform::WriteStandardError(line.data(), line.size());
  }
  platform::ExitProcess(exit_code);
}

void ReportToAnswerJudge(const Verdict& verdict) {
  const FaultKind kind = verdict.fault.kind;
  const bool answer_at_fault = verdict.fault.stream == &AnswerStream &&
                               (kind == FaultKind::kEndOfData || kind == FaultKind::kTooLong);
  if (answer_at_fault) EndWith(kExitAnswerRejected, TableFaultInEnglish(verdict));
  EndWith(kExitAnswerNotJudged, TableVerdictInEnglish(verdict));
}

constexpr char kHelp[] =
    "usage: tablecheck-answer <input> [--constraints_file FILE] < answer\n"
    "\n"
    "An answer validator of the problem package format, as BAPCtools calls one. Exit code 42:\n"
    "the answer holds the table that the input's size asks for, and only blanks after it. 43:\n"
    "it does not, with the reason on standard error. 1: the answer cannot be judged (a fault of\n"
    "the input, a flag or the host). --constraints_file FILE gets the table's size.\n";

}  // namespace
}  // namespace tablecheck

int main(int argc, char** argv) {
  using namespace tablecheck;
  int count = 0;
  char** words = StartProgram(argc, argv, &count, ReportToAnswerJudge);
  // No console write comes as the check goes: a break acts at the next read or write.
  platform::ActOnBreakAtEveryReadAndWrite();
  face::AnswerHelpOrVersion(count, words, "tablecheck-answer", kHelp);
  if (count < 2) FailSetup("usage: tablecheck-answer <input> < answer");
  face::NoteCheckedNames(words[1], nullptr, nullptr);
  for (int i = 2; i < count; ++i) {
    if (words[i][0] == '\0') continue;  // two spaces in a row where flags are split on one
    if (std::strcmp(words[i], "--constraints_file") == 0 && i + 1 < count && words[i + 1][0] != '\0') {
      constraints_file = words[++i];
      continue;
    }
    FailSetup("the flag " + ShownName(words[i]) +
                 " asks for a check that tablecheck-answer does not make (it takes only "
                 "--constraints_file FILE)");
  }
  OpenStream(InputStream, words[1], RoleInput);
  face::HintWhereStandardInputIsATerminal("tablecheck-answer", "the answer");
  OpenStandardInput(AnswerStream, kStandardInput, RoleAnswer);
  CheckAnswerHoldsTable();
  // More than blanks after the table would make the jury's own output, this
  // answer, a wrong output format.
  if (!OnlyBlanksLeft(AnswerStream)) {
    const TablePosition position = CurrentTablePosition();
    const bool empty_table = position.rows < 1 || position.columns < 1;
    EndWith(kExitAnswerRejected,
            empty_table ? "the answer holds more than the table, which is empty"
                        : "the answer holds more than the table, after row " +
                              std::to_string(position.rows) + ", column " +
                              std::to_string(position.columns));
  }
  EndWith(kExitAnswerHoldsTable, std::string());
}
