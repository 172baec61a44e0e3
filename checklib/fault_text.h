// A fault in English words, for the judges of every face and a console that
// speaks English: one line of UTF-8 with every token and file name shown as
// AppendShown shows it (the console's Russian words are its own,
// faces/console/comment.h). The words are the library's own and speak of
// values and streams only; a checker that knows more about where its fault
// stands (the table's row and column) says so in its own describer.

#ifndef TABLECHECK_CHECKLIB_FAULT_TEXT_H_
#define TABLECHECK_CHECKLIB_FAULT_TEXT_H_

#include <string>

#include "checklib/check_stream.h"
#include "tablecheck/verdict.h"

namespace tablecheck {

// What a stream is, for a message: "input file NAME", "answer file NAME",
// "output file NAME", or "answer" and "output" for one that a judge pipes in
// on standard input, which has no name of its own.
std::string StreamWords(const CheckStream& stream);

// "the input file NAME" and the like; "a file" where no stream is at fault.
std::string FileNamed(const CheckStream* stream);

// What a reader was after: "an integer", "a real number", "a line", and the
// like, with the value's name behind it where it has one: "an integer (n)".
std::string ExpectedWords(const Fault& fault);

// The cause of a wrong output format or a failure, without a line end: "the
// output file out.txt holds \"x\" where an integer (n) is expected". Empty
// for kNone and kTask, whose words are the checker's.
std::string FaultInEnglish(const Fault& fault);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_FAULT_TEXT_H_
