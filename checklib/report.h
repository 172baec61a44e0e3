// The final report: the one way in which a run of the checker ends.
//
// FinishCheck settles the verdict (an accepted answer with more than blanks
// left in the output file becomes a wrong output format; codes 3 and 4 become
// a failure), reports it on the console in colour or as three lines in the
// result file, closes the streams and ends the process. A failure of the check
// is always reported on the console, with a tone, and never in the result
// file, so that the file only ever holds verdicts about the contestant.

#ifndef TABLECHECK_CHECKLIB_REPORT_H_
#define TABLECHECK_CHECKLIB_REPORT_H_

#include <cstdint>

#include "checklib/named_file.h"
#include "checklib/short_string.h"
#include "checklib/verdict.h"

namespace tablecheck {

// Empty: the report goes to the console. Otherwise the name of the result
// file, which the report writes. Emptied when the report becomes a failure.
extern NamedFile ResultFileName;

// Reports `code` with `comment` and ends the process; never returns. May be
// entered again from inside itself: a read fault while it looks for data left
// in the output file ends the run as a failure from that inner call.
[[noreturn]] void FinishCheck(VerdictCode code, ShortString comment);

struct CheckStream;

// Whether writing a file of this name would write over one of the checked
// files: the same name however it is spelt (whether or not that file
// exists), or the same file as one that a stream has open. A result file or a
// judge's message of such a name is refused before anything is written.
bool NamesACheckedFile(const char* name);

// What the last fault was in the checker's own terms, not in its texts, for
// front-ends that explain a verdict in another language: noted where each
// fault is found, just before it is reported. `stream` is the file at fault,
// or null where none is (a fault of the command line or of the result file);
// `token` the token that a number was expected in.
enum class FaultKind : std::uint8_t {
  kNone,
  kCannotOpen,        // the host refused to open a file
  kOwnWrite,          // a jury's file is what the checker itself writes
  kReadError,         // a read failed
  kMissingOutput,     // the contestant's output file does not exist
  kAnswerAbsent,      // the answer file does not exist and a cell needs it
  kAnswerEnds,        // the answer file ends before the table does
  kTokenTooLong,      // a token of more than 255 bytes
  kIntegerAtEnd,      // the file ends where an integer is expected
  kNotAnInteger,      // `token` stands where an integer is expected
  kIntegerTooBig,     // an integer outside the 16-bit range
  kTrailingData,      // more than blanks after the table in the output
  kBlanksDiffer,      // the blanks before a cell are not the answer's
  kBlanksDifferAfterTable,  // the blanks after the table are not the answer's
  kCannotWriteResult, // the result file or judge message cannot be written
  kUsage,             // the command line is not the program's
  kInvalidCode,       // a verdict code that means nothing
};
struct FaultNote {
  FaultKind kind = FaultKind::kNone;
  const CheckStream* stream = nullptr;
  ShortString token;
};
extern FaultNote LastFault;

inline void NoteFault(FaultKind kind, const CheckStream* stream = nullptr,
                      const ShortString& token = ShortString()) {
  LastFault = FaultNote{kind, stream, token};
}

// A judge's own way of reporting. It is given the settled verdict, one of
// VerdictOk, VerdictWrongAnswer, VerdictWrongFormat and VerdictFailure (data
// left after an accepted table already made a wrong output format, codes 3
// and 4 a failure), with its comment, and must end the process.
using VerdictReporter = void (*)(VerdictCode code, const ShortString& comment);

// Makes FinishCheck hand every verdict to `reporter` instead of reporting it
// on the console or in the result file. For the front-ends of other judges;
// set once, before the streams are opened.
void SetVerdictReporter(VerdictReporter reporter);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_REPORT_H_
