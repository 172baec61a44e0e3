// The process exit codes that carry the verdicts (the codes themselves:
// tablecheck/verdict.h).

#ifndef TABLECHECK_CHECKLIB_EXIT_CODES_H_
#define TABLECHECK_CHECKLIB_EXIT_CODES_H_

#include "tablecheck/verdict.h"

namespace tablecheck {

// Exit codes that are not the verdict code itself. In console mode every
// other verdict leaves with its own code, as its low eight bits.
enum ExitCode : int {
  kExitResultWritten = 0,  // result-file mode, file written
  kExitFailure = 5,        // a failure of the check, in either mode
  kExitBreak = 255,        // a keyboard break

  // The problem package format's output validator.
  kExitValidatorFailure = 1,    // a judge error: the check itself failed
  kExitValidatorAccepted = 42,  // the output is accepted
  kExitValidatorRejected = 43,  // a wrong answer or a wrong output format

  // The CMS checker: the outcome is on standard output.
  kExitCmsJudged = 0,
  kExitCmsFailure = 1,  // an evaluation error instead of a score

  // ejudge's checker and interactor, as its runner reads them.
  kExitEjudgeOk = 0,
  kExitEjudgeWrongFormat = 4,  // PE
  kExitEjudgeWrongAnswer = 5,  // WA, with its score where the problem scores
  kExitEjudgeFailure = 6,      // check failed: the jury's or the host's fault

  // DMOJ's bridged checkers, of the default type and the peg type.
  kExitDmojAccepted = 0,
  kExitDmojRejected = 1,
  kExitDmojFailure = 2,  // any code but 0 and 1: an internal error of the problem's checker
};

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_EXIT_CODES_H_
