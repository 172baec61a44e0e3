#include "checklib/conversation.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "checklib/check_stream.h"
#include "tablecheck/interact.h"
#include "tablecheck/streams.h"

namespace tablecheck {
namespace {

constexpr size_t kBufferSize = 1 << 16;

platform::FileHandle to_contestant = platform::kNoFile;
char buffer[kBufferSize];
size_t buffered = 0;

// A fault in the conversation: the program's, for a program that has left
// it; the host's, for any other failed write.
[[noreturn]] void FailToSend(platform::Written outcome) {
  Fault fault = FaultOf(FaultKind::kText);
  const bool gone = outcome == platform::Written::kReaderGone;
  const char* text = gone ? "the program no longer reads what the interactor sends it"
                          : "what the interactor sends the program cannot be written";
  fault.found = ShortString::FromCString(text);
  StreamFail(OutputStream, gone ? VerdictWrongFormat : VerdictFailure, fault);
}

platform::Written SendBuffered() {
  const size_t size = buffered;
  buffered = 0;
  return size == 0 ? platform::Written::kAll : platform::WriteToFile(to_contestant, buffer, size);
}

void Send(const char* bytes, size_t size) {
  if (size > kBufferSize - buffered) {
    FlushToContestant();
    if (size > kBufferSize) {
      const platform::Written outcome = platform::WriteToFile(to_contestant, bytes, size);
      if (outcome != platform::Written::kAll) FailToSend(outcome);
      return;
    }
  }
  std::memcpy(buffer + buffered, bytes, size);
  buffered += size;
}

}  // namespace

void ConnectContestant(platform::FileHandle from_program, platform::FileHandle to_program,
                       const char* name) {
  OpenConversation(OutputStream, from_program, name);
  to_contestant = to_program;
  buffered = 0;
  OutputStream.TextFile.before_wait = FlushToContestant;
}

void FlushToContestant() {
  if (to_contestant == platform::kNoFile) return;
  const platform::Written outcome = SendBuffered();
  if (outcome != platform::Written::kAll) FailToSend(outcome);
}

void FlushToContestantAtEnd() {
  if (to_contestant == platform::kNoFile || buffered == 0) return;
  // A judge may hold the program's input open after the program has ended:
  // what does not fit at once is not waited for.
  platform::WriteToFile(to_contestant, buffer, buffered, false);
  buffered = 0;
}

void SendToContestant(const char* format, ...) {
  if (to_contestant == platform::kNoFile) {
    FinishFail(
        "SendToContestant is called where no contestant's program is connected: the "
        "checker is not run as an interactor");
  }
  va_list arguments;
  va_start(arguments, format);
  char small[512];
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(small, sizeof small, format, arguments);
  va_end(arguments);
  if (length < 0) {
    va_end(again);
    FinishFail("SendToContestant's format cannot be formatted");
  }
  if (static_cast<size_t>(length) < sizeof small) {
    va_end(again);
    Send(small, static_cast<size_t>(length));
    return;
  }
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(&text[0], text.size(), format, again);
  va_end(again);
  Send(text.data(), static_cast<size_t>(length));
}

}  // namespace tablecheck
