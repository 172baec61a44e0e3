// What every face of another judge shares: the files that a judge reads back
// after the run (a message, a score, a constraints file), never written over
// a checked file; the answers to --help and --version; and the failure of a
// face's own set-up (its command line, its feedback folder).

#ifndef TABLECHECK_CHECKLIB_JUDGE_FILES_H_
#define TABLECHECK_CHECKLIB_JUDGE_FILES_H_

#include <string>

#include "tablecheck/checker.h"  // FailSetup

namespace tablecheck {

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

// Where the only argument is --help or --version: writes `help` (how the
// judge calls the program, each line ended) or `program`'s name and the
// library's version to standard output and ends the run with 0, or with 1
// where standard output cannot take it. Returns otherwise.
void AnswerHelpOrVersion(int count, char** words, const char* program, const std::string& help);

// Where standard input is a terminal, tells the person at it, on standard
// error, that `program` reads `what` from there up to the end of the input,
// so that a face that waits is not taken for one that hangs.
void HintWhereStandardInputIsATerminal(const char* program, const char* what);


}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_JUDGE_FILES_H_
