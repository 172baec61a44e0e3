// Explanations of a verdict for the judges of other systems: one line of
// UTF-8, in English, with every token and file name shown as it stands where
// it is printable UTF-8 and escaped where it is not, so that it is readable
// and safe to show anywhere.

#ifndef TABLECHECK_CHECKER_JUDGE_MESSAGE_H_
#define TABLECHECK_CHECKER_JUDGE_MESSAGE_H_

#include <cstddef>
#include <string>

#include "checklib/shown_text.h"
#include "tablecheck/short_string.h"
#include "tablecheck/verdict.h"

namespace tablecheck {

// The explanation of a verdict as FinishCheck settled it, without a line end:
// "accepted"; for a wrong answer the cell that differs, with the answer token
// (as the rule extends it, where it does) and the output token, or the cell
// where the output ended; for a wrong output format or a failure of the
// check, its cause, from the fault that made it, with the file at
// fault, or the face's own reason (see FailSetup).
std::string TableVerdictInEnglish(const Verdict& verdict);

// The cause alone of a wrong output format or a failure, as TableVerdictInEnglish
// gives it after its "wrong output format: " or "failure of the check: ".
std::string TableFaultInEnglish(const Verdict& verdict);

// The lines of a constraints file, as BAPCtools' `bt constraints` reads the
// file that it names with --constraints_file: for each bound that the table
// knows (its rows and its columns, from -32768 to 32767), where it stands,
// its name, whether the value met the low and the high bound, the smallest
// and largest value seen and the two bounds. Empty before the size is read.
std::string ConstraintLines();

// --constraints_file FILE, which `bt constraints` passes to the output and
// the answer validator, as a checker's take_argument: takes the flag and its
// file (2), or no other word (0). A flag without a file fails the check.
int TakeConstraintsFile(int index, int count, char** words);

// As a checker's before_report: writes the constraints file where one was
// asked for. Returns why it cannot be written, else nothing.
std::string WriteConstraintsFile(const Verdict& verdict);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKER_JUDGE_MESSAGE_H_
