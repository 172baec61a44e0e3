// The interactor's messages to the contestant's program (tablecheck/interact.h)
// as the faces connect them.

#ifndef TABLECHECK_CHECKLIB_CONVERSATION_H_
#define TABLECHECK_CHECKLIB_CONVERSATION_H_

#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"

namespace tablecheck {

// Connects the next process of the contestant's, the first as OutputStream:
// its words read from `from_program` and called `name` in messages
// (OpenConversation), what is sent to it written to `to_program`. What is
// buffered for any process is sent before each read of any process's words.
// False where kMostProcesses are connected already.
bool ConnectContestant(platform::FileHandle from_program, platform::FileHandle to_program,
                       const char* name);

// Sends what is buffered, whatever becomes of it: for the end of the run,
// when the verdict is settled and a program that has ended changes nothing.
void FlushToContestantAtEnd();

// FlushToContestantAtEnd, then closes every channel to the contestant's
// processes that is still open, so that a process that reads on meets the
// end of its input.
void CloseChannelsAtEnd();

// The end of a conversation whose verdict accepts: CloseChannelsAtEnd, then
// each process's words read to their end, which comes when the process
// closes its output or ends. The first process whose words hold more than
// blanks there, or null where none does. A read fault on the way ends the
// run as the readers' faults do.
CheckStream* EndConversation();

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_CONVERSATION_H_
