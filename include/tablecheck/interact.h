// An interactor's side of a conversation with the contestant's program.
//
// What the interactor reads from the program is OutputStream, read with the
// same readers, whose faults are the contestant's (a wrong output format);
// what it writes to the program goes through SendToContestant. The input and
// the answer keep their roles, and the program never reads them.
//
// What is sent is buffered. It reaches the program before each read of
// OutputStream that has to wait for more of the program's words, at
// FlushToContestant, and when the run ends.
//
// A verdict that accepts (FinishOk, or a partial one) ends the conversation
// as the judges expect: the channel to the program is closed, and the
// program's words are read to their end, which it gives by closing its output
// or by ending; anything but blanks there is a wrong output format. A
// rejection ends the run at once.

#ifndef TABLECHECK_INTERACT_H_
#define TABLECHECK_INTERACT_H_

#include "tablecheck/finish.h"
#include "tablecheck/streams.h"

namespace tablecheck {

// Sends text formatted as printf formats it to the contestant's program. A
// program that no longer reads what is sent to it (it closed its input, or
// ended) has left the conversation: the run ends as a wrong output format.
// Outside a conversation (a checker's face) the run ends as a failure of the
// check.
void SendToContestant(const char* format, ...) TABLECHECK_PRINTF(1, 2);

// Sends what is buffered now, as SendToContestant would, to every process.
void FlushToContestant();

// Sends what is buffered, then closes the channel to every process of the
// contestant's: a process that reads on meets the end of its input, and may
// then end, so that RequireEnd(OutputStream) can wait for the end of its
// words. Whatever is sent after it is the jury's fault (a failure of the
// check). A verdict that accepts does this itself, and then requires that
// nothing but blanks follows in the program's words (a wrong output format
// otherwise), so an interactor need not read them to their end.
void CloseToContestant();

// Where the judge connects several processes of the contestant's (CMS's
// Communication task type with several): how many, each with its words and
// what is sent to it. Process 0's words are OutputStream, and what
// SendToContestant sends goes to it. A process's faults are the contestant's
// as OutputStream's are; a number that names no process is the jury's fault.
inline constexpr int kMostProcesses = 16;
int ContestantProcesses();
CheckStream& ProcessOutput(int index);
void SendToProcess(int index, const char* format, ...) TABLECHECK_PRINTF(2, 3);

}  // namespace tablecheck

#endif  // TABLECHECK_INTERACT_H_
