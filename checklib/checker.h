// What every face shares of the entry point: its start, the check's run,
// its help and the checker's arguments (the faces in checklib/faces/).

#ifndef TABLECHECK_CHECKLIB_CHECKER_H_
#define TABLECHECK_CHECKLIB_CHECKER_H_

#include <string>

#include "checklib/report.h"
#include "tablecheck/checker.h"

namespace tablecheck {

// The judges' words for a verdict: the checker's describer where it has
// words for it, else the library's (DescribeVerdictInEnglish). For the faces.
std::string DescribeForJudges(const Verdict& verdict);

// The checker that RunCheckerAs runs, for the faces; set before anything else.
const Checker& RunningChecker();

namespace checker_internal {
// What every face does first: notes the checker, makes the process ready
// with `reporter`, and returns the command line's words.
char** StartFace(int argc, char** argv, const Checker& checker, VerdictReporter reporter,
                 int* count);
// Runs the check; a check that returns ends the run as a failure.
[[noreturn]] void RunCheck();
// The help of a face: its usage line, then `body`, then the checker's about.
std::string FaceHelp(const std::string& usage, const char* body);
// Hands words[first..count) to the checker's take_argument, skipping empty
// words; fails on one that it does not take, or on any where it takes none.
void TakeCheckerArguments(int first, int count, char** words);
}  // namespace checker_internal

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_CHECKER_H_
