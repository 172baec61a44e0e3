// Explanations of a verdict for the judges of other systems: one line of
// UTF-8, in English, with every token and file name shown as it stands where
// it is printable UTF-8 and escaped where it is not, so that it is readable
// and safe to show anywhere.

#ifndef TABLECHECK_CHECKER_JUDGE_MESSAGE_H_
#define TABLECHECK_CHECKER_JUDGE_MESSAGE_H_

#include <cstddef>
#include <string>

#include "checklib/fault.h"
#include "checklib/short_string.h"
#include "checklib/shown_text.h"

namespace tablecheck {

// The explanation of a verdict as FinishCheck settled it, without a line end:
// "accepted"; for a wrong answer the cell that differs, with the answer token
// (as the rule extends it, where it does) and the output token, or the cell
// where the output ended; for a wrong output format or a failure of the
// check, its cause, from the fault that made it, with the file at
// fault, or the front-end's own reason (see FailFrontEnd).
std::string DescribeVerdict(const Verdict& verdict);

// The cause alone of a wrong output format or a failure, as DescribeVerdict
// gives it after its "wrong output format: " or "failure of the check: ".
std::string DescribeFault(const Verdict& verdict);

// The lines of a constraints file, as BAPCtools' `bt constraints` reads the
// file that it names with --constraints_file: for each bound that the table
// knows (its rows and its columns, from -32768 to 32767), where it stands,
// its name, whether the value met the low and the high bound, the smallest
// and largest value seen and the two bounds. Empty before the size is read.
std::string ConstraintLines();

// The names of the checked files as the command line gives them, for
// WriteJudgeFile, which must know them before their streams are open (a
// fault may end the run first). Null for one that standard input brings.
void NoteCheckedNames(const char* input, const char* output, const char* answer);

// Writes `contents` to `name`, a file that a judge reads after the run (a
// message, a constraints file), whole or not at all. Never writes a checked
// file: not one of the names noted, however it is spelt, nor the same file as
// one of them or as standard input where that brings a checked file. Returns
// false with the reason in `*problem` (English, names shown) when the file
// is a checked file or cannot be written.
bool WriteJudgeFile(const std::string& name, const std::string& contents, std::string* problem);

// Where the only argument is --help or --version: writes `help` (how the
// judge calls the program, each line ended) or the program's name and
// tablecheck's version to standard output and ends the run with 0, or with 1
// where standard output cannot take it. Returns otherwise.
void AnswerHelpOrVersion(int count, char** words, const char* program, const char* help);

// Ends the run as a failure of the check for a reason of the front-end's own
// (its command line, its feedback folder), given in English with every name
// already shown by ShownName; never returns.
[[noreturn]] void FailFrontEnd(const std::string& reason);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKER_JUDGE_MESSAGE_H_
