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

#include <string>

#include "tablecheck/verdict.h"
#include "checklib/named_file.h"
#include "tablecheck/short_string.h"
#include "checklib/exit_codes.h"

namespace tablecheck {

// Empty: the report goes to the console. Otherwise the name of the result
// file, which the report writes. Emptied when the report becomes a failure.
extern NamedFile ResultFileName;

// Reports `code` with `comment` and ends the process; never returns. May be
// entered again from inside itself: a read fault while it looks for data left
// in the output file ends the run as a failure from that inner call.
[[noreturn]] void FinishCheck(VerdictCode code, ShortString comment);

// The same for a verdict that `fault` made, where it was found: the console
// and the result file show CommentOf(fault), a face of another judge gets the
// fault itself. `fault.stream` must be set where a stream is at fault (as
// StreamFail does).
[[noreturn]] void FinishCheck(VerdictCode code, const Fault& fault);

// The same for a verdict with a message of the checker's own in UTF-8
// (FinishOk and the like, see finish.h): `verdict` holds its code, its
// message and, for a partial verdict, its points; the comment is made here.
[[noreturn]] void FinishVerdict(Verdict verdict);

// The comment that the console and the result file show for a message in
// UTF-8: its first bytes, cut where a character ends, each control byte a
// blank, so that no line of the result file can break.
ShortString CommentOfMessage(const std::string& message);

// The comment that the console and the result file show for `fault`, in code
// page 866: the text of what happened, then for a fault of a jury's file its
// name in parentheses. Empty for kNone and kTask, whose comment is the
// checker's own.
ShortString CommentOf(const Fault& fault);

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
// that made it and its comment and message, and must end the process.
//
// A face renders the settled verdict as it stands, in its judge's words, but
// for the steps where its judge decides again, each one named function of
// its face:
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

// Makes FinishCheck hand every verdict to `reporter`: the face's own (each
// face sets it at its start, StartProgram). Set once, before the streams are
// opened.
void SetVerdictReporter(VerdictReporter reporter);

// How a verdict that accepts ends a conversation (EndConversation), set where
// one is connected (ConnectContestant): the first stream whose words hold
// more than blanks at their end, or null. A program that talks with no
// contestant's program links none of the conversation's code.
void SetConversationEnd(CheckStream* (*end)());

// The reporter where no face has set one: the console's and the result
// file's (console_report.cc sets itself so before main() runs, wherever it
// is linked in). Without either, a verdict ends the run with exit code 5.
void SetDefaultVerdictReporter(VerdictReporter reporter);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_REPORT_H_
