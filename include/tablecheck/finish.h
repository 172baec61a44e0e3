// The verdicts of a checker of any task, each with a message formatted as
// printf formats it (the compiler checks the arguments against the format),
// in UTF-8. Each ends the run through FinishCheck; none returns.
//
// Who reads what. A verdict's message is for the judges: the console shows
// it after the verdict's text, the result file's third line holds it, the
// problem package format's face writes it to judgemessage.txt and CMS's face
// puts it in its ADMIN_MESSAGE line. What the contestant sees is separate
// (SetContestantMessage) and never the judges' message.
//
// Where a face holds less than the whole message, it is cut where a character
// ends, never inside a UTF-8 sequence: the console and the result file take
// its first 255 bytes, with every control byte (a line end among them) a
// blank so that the result file keeps its three lines. The result file gets
// these bytes as they stand, beside its code page 866 texts: the comment line
// of a verdict with a message is UTF-8.

#ifndef TABLECHECK_FINISH_H_
#define TABLECHECK_FINISH_H_

#include <cstdint>
#include <string>

#include "tablecheck/short_string.h"
#include "tablecheck/streams.h"
#include "tablecheck/verdict.h"

#if defined(__MINGW32__)
#define TABLECHECK_PRINTF(format_index, first_argument) \
  __attribute__((format(gnu_printf, format_index, first_argument)))
#elif defined(__GNUC__)
#define TABLECHECK_PRINTF(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))
#else
#define TABLECHECK_PRINTF(format_index, first_argument)
#endif

namespace tablecheck {

// Accepted. An output with more than blanks left after what the checker read
// is still a wrong output format (FinishCheck settles it so).
[[noreturn]] void FinishOk();
[[noreturn]] void FinishOk(const char* format, ...) TABLECHECK_PRINTF(1, 2);

// A wrong answer: the output is well formed but not a right one.
[[noreturn]] void FinishWrong(const char* format, ...) TABLECHECK_PRINTF(1, 2);

// A wrong output format, for a rule of the task's format that the readers do
// not see themselves (they end the run on their own faults).
[[noreturn]] void FinishFormat(const char* format, ...) TABLECHECK_PRINTF(1, 2);

// A failure of the check: the jury's fault (its answer is wrong, its input
// breaks the task's rules), never the contestant's.
[[noreturn]] void FinishFail(const char* format, ...) TABLECHECK_PRINTF(1, 2);

// A fault of what `stream` holds, for a rule of the task's format that the
// readers do not see themselves ("vertex 5 twice"), routed by the stream's
// role as the readers' faults are: in the output a wrong output format; in
// the input or the answer a failure of the check, whose message names the
// file.
[[noreturn]] void FinishFault(CheckStream& stream, const char* format, ...) TABLECHECK_PRINTF(2, 3);

// Partially correct: `points` out of `maximum`. On the console and in the
// result file the code is 6 + p with p = floor(100 * points / maximum), at
// least 1 and at most 99; the other faces give points / maximum as the
// score. No points is a wrong answer and all of them an accept, on every
// face. Points below 0 or above the maximum, or a maximum below 1, are the
// checker's own fault: a failure of the check. As for an accept, more than
// blanks left in the output makes it a wrong output format.
[[noreturn]] void FinishPartial(std::int64_t points, std::int64_t maximum, const char* format, ...)
    TABLECHECK_PRINTF(3, 4);

// The message that the contestant sees, where a judge shows one: the
// problem package format's teammessage.txt (written only when one is set)
// and the first line of CMS's message (else its standard text). The console
// and the result file do not show it. The last call holds. It stands only
// beside the verdict that the checker gives with FinishOk and the like: where
// a reader's fault ends the run, or the library turns the verdict (data left
// after an accepted output), the contestant sees that verdict's standard text.
void SetContestantMessage(const char* format, ...) TABLECHECK_PRINTF(1, 2);

// The message that SetContestantMessage set; empty when none was.
const std::string& ContestantMessage();

// A printf format made into a ShortString, cut where a character ends: for
// the name of a value that a reader is given ("vertex 3").
ShortString Format(const char* format, ...) TABLECHECK_PRINTF(1, 2);

// The percentage that a partial verdict's code carries: floor(100 * points /
// maximum), at least 1, for 0 <= points <= maximum and 0 < maximum.
int PartialPercent(std::int64_t points, std::int64_t maximum);

}  // namespace tablecheck

#endif  // TABLECHECK_FINISH_H_
