// What every judge's face shares (the faces are the *_face.cc beside this
// file, one linked into each program): its start, the check's run and the
// checker's arguments; its answers to --help and --version; the judges'
// words for a verdict and a partial verdict's share; and the files that a
// judge reads back after the run (a message, a score, a constraints file),
// never written over a checked file.

#ifndef TABLECHECK_CHECKLIB_FACES_FACE_H_
#define TABLECHECK_CHECKLIB_FACES_FACE_H_

#include <cstdint>
#include <string>

#include "checklib/report.h"
#include "tablecheck/checker.h"

namespace tablecheck {
namespace face {

// What every face does first: notes the checker, makes the process ready
// with `reporter`, and returns the command line's words.
char** Start(int argc, char** argv, const Checker& checker, VerdictReporter reporter, int* count);

// The checker that the face runs, for its reporter; a checker of no callbacks
// before Start.
const Checker& RunningChecker();

// Hands words[first..count) to the checker's take_argument, skipping empty
// words; fails on one that it does not take, or on any where it takes none.
void TakeCheckerArguments(int first, int count, char** words);

// Runs the check; a check that returns, throws or ends the process itself
// ends the run as a failure of the check.
[[noreturn]] void RunCheck();

// A face's help: its usage line, then `body`, then the checker's about.
std::string Help(const std::string& usage, const char* body);

// Where the only argument is --help or --version: writes `help` (how the
// judge calls the program, each line ended) or `program`'s name, the
// checker's own version where it has one, and the library's to standard output and ends the run
// with 0, or with 1 where standard output cannot take it. Returns otherwise.
void AnswerHelpOrVersion(int count, char** words, const char* program, const std::string& help);

// Where standard input is a terminal, tells the person at it, on standard
// error, that `program` reads `what` from there up to the end of the input,
// so that a face that waits is not taken for one that hangs.
void HintWhereStandardInputIsATerminal(const char* program, const char* what);

// Whether `fault` is one of what `stream` holds, where a validator's face
// makes it the verdict "invalid": a missing, malformed, out-of-range or
// over-long value, data left, or a fault of the task's (FinishFault). A file
// that is missing or cannot be read says nothing of what it holds.
bool IsFaultOfTheData(const Fault& fault, const CheckStream& stream);

// A validator's own step after the settling, in its face and the answer
// validator's: what the settled verdict makes of the file that `stream`
// holds. A partial verdict, which a validator does not give, is a failure;
// a wrong answer, a wrong output format and a fault of the data
// (IsFaultOfTheData) make the file invalid; any other failure says nothing
// of it.
enum class FileJudgement { kValid, kInvalid, kFailure };
FileJudgement JudgeTheFile(const Verdict& verdict, const CheckStream& stream);

// The judges' words for a verdict: the checker's describer where it has
// words for it, else the library's (DescribeVerdictInEnglish).
std::string VerdictForJudges(const Verdict& verdict);

// The judges' words for a validator's rejection of a file: those of a wrong
// output format, without that label, which would name an output that is not
// there ("the input holds \"02\" where ...", or the validator's own message).
std::string RejectionWords(const Verdict& verdict);

// points / maximum in decimal, as many digits as give the double back:
// "0.5", "0.33333333333333331", "1", "0".
std::string ScoreText(std::int64_t points, std::int64_t maximum);

// The names of the checked files as the command line gives them, for
// WriteJudgeFile, which must know them before their streams are open (a
// fault may end the run first). Null for one that standard input brings.
void NoteCheckedNames(const char* input, const char* output, const char* answer);

// Writes `contents` to `name`, a file that a judge reads after the run, whole
// or not at all. Never writes a checked file: not one of the names noted,
// however it is spelt, nor the same file as one of them or as standard input
// where that brings a checked file. Returns false with the reason in
// `*problem` (English, names shown) when the file is a checked file or
// cannot be written.
bool WriteJudgeFile(const std::string& name, const std::string& contents, std::string* problem);

// Removes `name`, a file that an earlier run may have left for the judge to
// read, so that it cannot be taken for this run's; where the folder refuses
// that, empties it in place. Never a checked file. Returns false with the
// reason in `*problem` where it is there and holds what it held.
bool RemoveJudgeFile(const std::string& name, std::string* problem);

}  // namespace face
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_FACES_FACE_H_
