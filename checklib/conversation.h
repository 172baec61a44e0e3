// The interactor's messages to the contestant's program (tablecheck/interact.h)
// as the faces connect them.

#ifndef TABLECHECK_CHECKLIB_CONVERSATION_H_
#define TABLECHECK_CHECKLIB_CONVERSATION_H_

#include "checklib/platform/platform.h"

namespace tablecheck {

// Opens OutputStream as the program's words, read from `from_program` and
// called `name` in messages (OpenConversation), and makes `to_program` where
// SendToContestant writes; what is buffered is sent before each read of the
// program's words.
void ConnectContestant(platform::FileHandle from_program, platform::FileHandle to_program,
                       const char* name);

// Sends what is buffered, whatever becomes of it: for the end of the run,
// when the verdict is settled and a program that has ended changes nothing.
void FlushToContestantAtEnd();

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_CONVERSATION_H_
