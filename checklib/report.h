// The final report: the one way in which a run of the checker ends.
//
// FinishCheck settles the verdict (an accepted answer with more than blanks
// left in the output file becomes a wrong output format; codes 3 and 4 become
// a failure) and hands it to the face that the program is linked with, which
// renders it in its judge's words and ends the process: the console's in
// colour or as three lines of its result file (faces/console/), the other
// judges' in their files and exit codes (faces/). Nothing here words a
// verdict.

#ifndef TABLECHECK_CHECKLIB_REPORT_H_
#define TABLECHECK_CHECKLIB_REPORT_H_

#include <string>

#include "tablecheck/verdict.h"
#include "tablecheck/short_string.h"
#include "checklib/exit_codes.h"

namespace tablecheck {

// Settles a verdict that the checker gave with `comment`, code page 866
// bytes of its own (the table checker's), hands it to the face and ends the
// process; never returns. May be entered again from inside itself: a read
// fault while it looks for data left in the output file ends the run as a
// failure from that inner call.
[[noreturn]] void FinishCheck(VerdictCode code, ShortString comment);

// The same for a verdict that `fault` made, where it was found; each face
// words the fault itself. `fault.stream` must be set where a stream is at
// fault (as StreamFail does).
[[noreturn]] void FinishCheck(VerdictCode code, const Fault& fault);

// The same for a verdict with a message of the checker's own in UTF-8
// (FinishOk and the like, see finish.h): `verdict` holds its code, its
// message and, for a partial verdict, its points.
[[noreturn]] void FinishVerdict(Verdict verdict);

struct CheckStream;

// Whether writing a file of this name would write over one of the checked
// files: the same name however it is spelt (whether or not that file
// exists), or the same file as one that a stream has open. A result file or a
// judge's message of such a name is refused before anything is written.
bool NamesACheckedFile(const char* name);

// A judge's own way of reporting. It is given the settled verdict, whose code
// is one of VerdictOk, VerdictWrongAnswer, VerdictWrongFormat, VerdictFailure
// and a partial code of 6 to 106 with its points and maximum set (data left
// after an accepted output already made a wrong output format; codes 3 and
// 4, and partial codes that are no share of 100, a failure), with the fault
// that made it and what the checker gave it, and must end the process.
//
// The library settles each verdict once (Settle in report.cc, then the
// output's held fault, TakeHeldOutputFault). A face renders the settled
// verdict as it stands, in its judge's words, but for the steps where its
// judge decides again, each one named function of its face:
//   - the package face (kattis_face.cc), AcceptedUnderScoring: whether a
//     partial verdict is an accept, as the problem scores (--scoring=); and a
//     checker's before_report that refuses, or a judge file that cannot be
//     written, makes a failure there;
//   - a validator's faces and the answer validator's (face.h),
//     JudgeTheFile: valid, invalid or a failure, a partial verdict a failure;
//   - the interactor at the console (interactor_console_face.cc),
//     VerdictAfterTheSolution: the solution's end (a crash, the time limit)
//     over an accept, or over a rejection given after it ended.
using VerdictReporter = void (*)(const Verdict& verdict);

// Makes FinishCheck hand every verdict to `reporter`, the face's own, and
// the streams hand their faults to FinishCheck (SetStreamFaultSink): each
// face sets it first of all (StartProgram). Until it is set, a verdict or a
// stream's fault ends the run with exit code 5 and no word.
void SetVerdictReporter(VerdictReporter reporter);

// How a verdict that accepts ends a conversation (EndConversation), set where
// one is connected (ConnectContestant): the first stream whose words hold
// more than blanks at their end, or null. A program that talks with no
// contestant's program links none of the conversation's code.
void SetConversationEnd(CheckStream* (*end)());

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_REPORT_H_
