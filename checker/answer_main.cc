// tablecheck-answer: the table check's answer validator, as BAPCtools calls
// one (the answer validator's face):
//
//   tablecheck-answer <input> [--constraints_file FILE] < answer
//
// Accepts an answer that holds the table that the input's size asks for
// (that many tokens, none of more than 255 bytes) and only blanks after it,
// so that a correct output can be checked against it: checked as an output,
// the jury's own answer with more would be a wrong output format.
// --constraints_file FILE, which `bt constraints` passes, gets the table's
// size.

#include <string>

#include "checker/judge_message.h"
#include "checker/table_check.h"
#include "checklib/check_stream.h"
#include "tablecheck/checker.h"
#include "tablecheck/finish.h"

namespace tablecheck {
namespace {

void CheckAnswer() {
  CheckAnswerHoldsTable();
  if (!OnlyBlanksLeft(AnswerStream)) {
    const TablePosition position = CurrentTablePosition();
    if (position.rows < 1 || position.columns < 1) {
      FinishWrong("the answer holds more than the table, which is empty");
    }
    FinishWrong("the answer holds more than the table, after row %d, column %d", position.rows,
                position.columns);
  }
  FinishOk();
}

// Only the constraints file: a flag of how outputs are compared means
// nothing here, and any other would promise a check that this one does not make.
int TakeAnswerFlag(int index, int count, char** words) {
  return TakeConstraintsFile(index, count, words);
}

constexpr char kAbout[] =
    "The table check's answer validator: the answer must hold the table that the input's size\n"
    "asks for, token by token, and only blanks after it. --constraints_file FILE gets the\n"
    "table's size, for bt constraints.\n";

}  // namespace
}  // namespace tablecheck

int main(int argc, char** argv) {
  using namespace tablecheck;
  Checker answer;
  answer.check = CheckAnswer;
  answer.about = kAbout;
  answer.describe = TableVerdictInEnglish;
  answer.take_argument = TakeAnswerFlag;
  answer.before_report = WriteConstraintsFile;
  RunCheckerAs(argc, argv, answer, "tablecheck");
}
