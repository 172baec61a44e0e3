#include "checklib/conversation.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "checklib/check_stream.h"
#include "checklib/report.h"
#include "tablecheck/interact.h"
#include "tablecheck/streams.h"

namespace tablecheck {
namespace {

constexpr size_t kBufferSize = 1 << 16;

// One process of the contestant's: its words, and what is sent to it.
struct Process {
  CheckStream* words = nullptr;  // OutputStream for the first
  std::unique_ptr<CheckStream> own_words;
  std::string name;  // what messages call its words; the stream keeps a pointer to it
  platform::FileHandle to_program = platform::kNoFile;
  std::unique_ptr<char[]> buffer;
  size_t buffered = 0;
};

Process processes[kMostProcesses];
int connected = 0;

// A fault in the conversation: the program's, for a program that has left
// it; the host's, for any other failed write.
[[noreturn]] void FailToSend(Process& process, platform::Written outcome) {
  Fault fault = FaultOf(FaultKind::kText);
  const bool gone = outcome == platform::Written::kReaderGone;
  const char* text = gone ? "nothing reads what the interactor sends the program any more"
                          : "what the interactor sends the program cannot be written";
  fault.found = ShortString::FromCString(text);
  StreamFail(*process.words, gone ? VerdictWrongFormat : VerdictFailure, fault);
}

platform::Written SendBuffered(Process& process, bool wait) {
  const size_t size = process.buffered;
  process.buffered = 0;
  return size == 0 ? platform::Written::kAll
                   : platform::WriteToFile(process.to_program, process.buffer.get(), size, wait);
}

void Flush(Process& process) {
  const platform::Written outcome = SendBuffered(process, true);
  if (outcome != platform::Written::kAll) FailToSend(process, outcome);
}

void Send(Process& process, const char* bytes, size_t size) {
  if (size > kBufferSize - process.buffered) {
    Flush(process);
    if (size > kBufferSize) {
      const platform::Written outcome = platform::WriteToFile(process.to_program, bytes, size);
      if (outcome != platform::Written::kAll) FailToSend(process, outcome);
      return;
    }
  }
  std::memcpy(process.buffer.get() + process.buffered, bytes, size);
  process.buffered += size;
}

// What is sent after the channel to the program is closed reaches nobody:
// the jury's fault.
void RequireOpenChannel(const Process& process) {
  if (process.to_program == platform::kNoFile) {
    FinishFail("%s: the channel to the contestant's program is closed, and nothing more can be "
               "sent to it",
               process.name.c_str());
  }
}

// Closes the channel to the program, once.
void CloseChannel(Process& process) {
  if (process.to_program == platform::kNoFile) return;
  platform::CloseChannel(process.to_program);
  process.to_program = platform::kNoFile;
  process.buffered = 0;
}

Process& Connected(int index) {
  if (index < 0 || index >= connected) {
    FinishFail(connected == 0 ? "no contestant's program is connected: the checker is not run as "
                                "an interactor"
                              : "no process %d of the contestant's: %d are connected",
               index, connected);
  }
  return processes[index];
}

void SendFormatted(Process& process, const char* format, va_list arguments) {
  RequireOpenChannel(process);
  char small[512];
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(small, sizeof small, format, arguments);
  if (length < 0) {
    va_end(again);
    FinishFail("a message to the contestant's program cannot be formatted");
  }
  if (static_cast<size_t>(length) < sizeof small) {
    va_end(again);
    Send(process, small, static_cast<size_t>(length));
    return;
  }
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(&text[0], text.size(), format, again);
  va_end(again);
  Send(process, text.data(), static_cast<size_t>(length));
}

}  // namespace

bool ConnectContestant(platform::FileHandle from_program, platform::FileHandle to_program,
                       const char* name) {
  if (connected == kMostProcesses) return false;
  Process& process = processes[connected];
  process.name = name;
  if (connected == 0) {
    process.words = &OutputStream;
  } else {
    process.own_words = std::make_unique<CheckStream>();
    process.words = process.own_words.get();
  }
  process.to_program = to_program;
  process.buffer = std::make_unique<char[]>(kBufferSize);
  process.buffered = 0;
  OpenConversation(*process.words, from_program, process.name.c_str());
  // Any process may wait for what is sent to another.
  process.words->TextFile.before_wait = FlushToContestant;
  SetConversationEnd(EndConversation);
  ++connected;
  return true;
}

void FlushToContestantAtEnd() {
  // A judge may hold a program's input open after the program has ended:
  // what does not fit at once is not waited for.
  for (int i = 0; i < connected; ++i) {
    if (processes[i].to_program != platform::kNoFile) SendBuffered(processes[i], false);
  }
}

void CloseChannelsAtEnd() {
  FlushToContestantAtEnd();
  for (int i = 0; i < connected; ++i) CloseChannel(processes[i]);
}

CheckStream* EndConversation() {
  CloseChannelsAtEnd();
  for (int i = 0; i < connected; ++i) {
    if (!OnlyBlanksLeft(*processes[i].words)) return processes[i].words;
  }
  return nullptr;
}

void CloseToContestant() {
  if (connected == 0) Connected(0);  // fails: no program is connected
  FlushToContestant();
  for (int i = 0; i < connected; ++i) CloseChannel(processes[i]);
}

void FlushToContestant() {
  for (int i = 0; i < connected; ++i) {
    if (processes[i].to_program != platform::kNoFile) Flush(processes[i]);
  }
}

void SendToContestant(const char* format, ...) {
  Process& process = Connected(0);
  va_list arguments;
  va_start(arguments, format);
  SendFormatted(process, format, arguments);
  va_end(arguments);
}

int ContestantProcesses() { return connected; }

CheckStream& ProcessOutput(int index) { return *Connected(index).words; }

void SendToProcess(int index, const char* format, ...) {
  Process& process = Connected(index);
  va_list arguments;
  va_start(arguments, format);
  SendFormatted(process, format, arguments);
  va_end(arguments);
}

}  // namespace tablecheck
