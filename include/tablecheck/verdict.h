// Verdicts and faults: the codes of the verdicts, and one fault as one value,
// what went wrong where a fault is found, carried as it is into the final
// report, which each face renders in its own words (the console and the
// result file in their code page 866 texts, the other judges' faces in
// English). A fault names the stream at fault and what was read there, never
// a text: the words are the face's. A checker sees a Verdict where it words
// verdicts for the judges itself (Checker::describe).

#ifndef TABLECHECK_VERDICT_H_
#define TABLECHECK_VERDICT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "tablecheck/short_string.h"

namespace tablecheck {

struct CheckStream;

// A signed 8-bit result code: 0 accepted, 1 a wrong answer, 2 a wrong output
// format, 5 a failure of the check, and 6 to 106 partially correct, numbered
// code - 6 (a share of 100). Every other code is no verdict, and is settled
// as a failure of the check.
using VerdictCode = std::int8_t;

inline constexpr VerdictCode VerdictOk = 0;
inline constexpr VerdictCode VerdictWrongAnswer = 1;
inline constexpr VerdictCode VerdictWrongFormat = 2;
inline constexpr VerdictCode VerdictFailure = 5;
inline constexpr VerdictCode VerdictPartial = 6;


// What went wrong. The readers (readers.h, validate.h) raise kEndOfData,
// kMalformed, kOutOfRange, kTooLong and kTrailingData, FinishFault kTask, and
// the host kCannotOpen, kMissingFile and kReadError on any stream. The rest
// only the library raises, inside itself: kUsage and kCannotWriteResult the
// console face (its command line, its result file), kOwnWrite the opening of
// a file that the checker itself writes, kReadPastEnd the table checker's
// own reading, kText a fault that the library words itself (the table's, a
// send of a conversation's), kInvalidCode the settling of a code that means
// nothing. A checker's describe may still meet any of them.
enum class FaultKind : std::uint8_t {
  kNone,               // no fault: a verdict of the checker's own
  kUsage,              // the command line is not the program's; `found` is the program's name
  kCannotOpen,         // the host refused to open the stream's file
  kOwnWrite,           // a jury's file is what the checker itself writes
  kReadError,          // a read of the stream failed
  kMissingFile,        // the file does not exist (an output: or is no file to read, see its Kind)
  kEndOfData,          // the stream ends where `expected` is expected
  kMalformed,          // `found` stands where `expected` is expected
  kOutOfRange,         // `found` is `expected` but outside `low` to `high` (a real: double's range)
  kTooLong,            // a token, word or line longer than `limit` bytes
  kReadPastEnd,        // a character was asked for after the end
  kTrailingData,       // more than blanks after an output that was accepted
  kCannotWriteResult,  // the result file cannot be written
  kInvalidCode,        // a verdict code that means nothing
  kTask,               // a fault of the task's own, `task_fault` says which
  kText,               // a fault that a caller of StreamFail gave as a text, in `found`
};

// What a reader was after where it met a fault.
enum class Expected : std::uint8_t {
  kNothing,
  kToken,    // a token of any bytes (ReadToken)
  kInt32,    // a 32-bit integer, decimal or $ hexadecimal (ReadInt32)
  kInt16,    // a 16-bit integer (ReadInt16)
  kWord,     // a word: blank-separated bytes (ReadWord)
  kLine,     // a line (ReadLine)
  kInt64,    // a decimal 64-bit integer (ReadInt64, ReadInt)
  kReal,     // a real number (ReadReal)
  // The strict readers of a validator (tablecheck/validate.h):
  kSpace,         // one space (ReadSpace)
  kLineFeed,      // a line feed (ReadNewline)
  kFileEnd,       // the end of the file (ReadEndOfFile)
  kStrictInt,     // an integer in its one form (ReadStrictInt)
  kStrictReal,    // a real with at most `limit` decimals, no exponent (ReadStrictReal)
  kStrictWord,    // a word of `low` to `high` bytes of its alphabet (ReadStrictWord)
};

struct Fault {
  FaultKind kind = FaultKind::kNone;
  Expected expected = Expected::kNothing;
  // A fault of the task's own, numbered by the task, which alone explains it.
  std::uint8_t task_fault = 0;
  // The stream at fault: one of the three of streams.h (compare it with
  // &OutputStream and the like), or a conversation's stream of another
  // process of the contestant's; null where none is (the command line, the
  // result file). A handle only: what a stream holds is the library's.
  const CheckStream* stream = nullptr;
  ShortString found;  // what stood where `expected` was expected
  ShortString name;   // what the value is to the task (`n`, `vertex 3`); may be empty
  std::int64_t low = 0;   // the bounds of a value out of range
  std::int64_t high = 0;
  size_t limit = 0;       // the most bytes of a token, word or line that was too long
  double real_low = 0;    // the bounds of a real out of range (ReadStrictReal)
  double real_high = 0;
};

// A settled verdict, as the final report hands it to a face: its code, the
// fault that made it (kNone for a verdict of the checker's own) and what the
// checker gave it. Each face words it in its own judge's way.
struct Verdict {
  VerdictCode code = VerdictOk;
  Fault fault;
  // The whole message in UTF-8, as the checker formatted it (up to
  // kMessageLimit bytes); empty for a verdict without one.
  std::string message;
  // The comment of a verdict that the table checker gives with its own code
  // page 866 text (the library's FinishCheck), as it gave it; empty for
  // every other verdict.
  ShortString cp866_comment;
  // A partial verdict's points out of its maximum (0 <= points <= maximum,
  // 0 < maximum): from FinishPartial, or for a bare code of 6 to 106 the
  // code's number out of 100. Both 0 for every other verdict.
  std::int64_t points = 0;
  std::int64_t maximum = 0;
  // What the contestant is told (SetContestantMessage), beside the verdict
  // that the checker gave; empty where none was set, and where the library
  // turned the verdict or a fault ended the run.
  std::string contestant_message;
  // A wrong output format that data left after an accepted (or partially
  // accepted) output made, not the checker.
  bool accept_turned = false;
};

// The most bytes of a verdict's message, or of the contestant's, that are
// kept; a longer one is cut where a character ends.
inline constexpr size_t kMessageLimit = 65536;

}  // namespace tablecheck

#endif  // TABLECHECK_VERDICT_H_
