// The interactor's messages to the contestant's program (tablecheck/interact.h)
// as the faces connect them.

#ifndef TABLECHECK_CHECKLIB_CONVERSATION_H_
#define TABLECHECK_CHECKLIB_CONVERSATION_H_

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

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_CONVERSATION_H_
