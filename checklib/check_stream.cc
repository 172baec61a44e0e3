#include "checklib/check_stream.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "checklib/run_state.h"

namespace tablecheck {

CheckStream InputStream;
CheckStream OutputStream;
CheckStream AnswerStream;

// Built before main() runs and never destroyed: the run ends with the
// process, and no exit handler need run for it.
alignas(RunState) unsigned char run_storage[sizeof(RunState)];
RunState& Run = *new (run_storage) RunState();

namespace {

// Hands a fault to the final report, which ends the run; without one
// connected, the run ends as a failure all the same.
[[noreturn]] void Report(VerdictCode code, const Fault& fault) {
  if (Run.fault_sink != nullptr) Run.fault_sink(code, fault);
  platform::ExitProcess(kExitFailure);
}

enum class Fetch { kByte, kEnd, kError };

// Reads the next block. A byte 26 cuts the block short and ends the data, so
// the per-character path never has to look for it.
Fetch FetchBlock(SequentialFile& file) {
  if (file.data_ended) return Fetch::kEnd;
  if (file.before_wait != nullptr) file.before_wait();
  const std::int64_t got =
      platform::ReadFromFile(file.handle, file.block, SequentialFile::kBlockSize);
  if (got < 0) return Fetch::kError;
  if (got == 0) {
    file.data_ended = true;
    return Fetch::kEnd;
  }
  file.next = file.block;
  file.limit = file.block + got;
  if (const void* marker = std::memchr(file.block, EndMarker, static_cast<size_t>(got))) {
    file.limit = static_cast<const unsigned char*>(marker);
    file.data_ended = true;
    file.cut_at_byte_26 = true;
    if (file.limit == file.block) return Fetch::kEnd;
  }
  return Fetch::kByte;
}

// Passes over blanks as SkipChars with BlankChars does, sixteen bytes at a
// time (64 in a long run) while the block holds them: `*current` is the
// current character and `*next` the block's next byte; afterwards `*current`
// is not a blank, or fewer than sixteen bytes are left before `limit` and the
// caller goes on one byte at a time. No byte 26 lies before `limit`.
inline void SkipBlanksInBlock(unsigned char* current, const unsigned char** next,
                              const unsigned char* limit) {
  if (!IsBlankChar(*current)) return;
  // On a copy of the place, and with no test of the current byte in the
  // loop: sixteen blanks in a row leave a blank current, and a store of a
  // byte through `current` could alias any field, which each turn would
  // then load again.
  const unsigned char* p = *next;
  while (limit - p >= 16) {
    const unsigned blank_places = simd::BlankPlaces(simd::Load16(p));
    if (blank_places != 0xFFFFu) {
      const unsigned first = simd::FirstPlace(~blank_places & 0xFFFFu);
      *current = p[first];
      *next = p + first + 1;
      return;
    }
    p += 16;
    // Sixteen blanks in a row may begin a long run, such as hundreds of
    // megabytes behind a table: it is taken 64 bytes a turn.
    while (limit - p >= 64 &&
           (simd::BlankPlaces(simd::Load16(p)) & simd::BlankPlaces(simd::Load16(p + 16)) &
            simd::BlankPlaces(simd::Load16(p + 32)) & simd::BlankPlaces(simd::Load16(p + 48))) ==
               0xFFFFu) {
      p += 64;
    }
  }
  if (p != *next) {
    *current = p[-1];
    *next = p;
  }
}

// The fields that every opening sets alike, the file service's empty block
// among them.
void BeginStream(CheckStream& stream, const char* name, StreamRole role) {
  stream.FileName = NamedFile(name);
  stream.Role = role;
  stream.Kind = platform::FileKind::kFile;
  stream.JuryFile = nullptr;
  stream.Conversation = false;
  stream.AwaitingByte = false;
  SequentialFile& file = stream.TextFile;
  file.next = file.limit = file.block;
  file.data_ended = false;
  file.cut_at_byte_26 = false;
}

// Whether the open file is an object that the checker writes to: its
// standard output or error, or, for the contestant's output, the result file.
// A jury's file that is the result file is refused with the result file
// itself, before anything is written.
bool WrittenByTheChecker(platform::FileHandle handle, StreamRole role) {
  return platform::IsStandardOutputOrError(handle) ||
         (role == RoleOutput && Run.file_written_by_the_checker != nullptr &&
          platform::NamesOpenFile(Run.file_written_by_the_checker, handle));
}

}  // namespace

namespace stream_internal {

void AdvanceFromNewBlock(CheckStream& stream) {
  stream.AwaitingByte = false;
  switch (FetchBlock(stream.TextFile)) {
    case Fetch::kByte:
      stream.CurrentChar = *stream.TextFile.next++;
      return;
    case Fetch::kEnd:
      SetCurrent(stream, true);
      return;
    case Fetch::kError:
      StreamFail(stream, VerdictFailure, FaultOf(FaultKind::kReadError));
  }
}

// Works on local copies of the stream's position, so that storing token
// bytes cannot force them to be reloaded, and stores sixteen bytes at a time
// to `out` where there is room (the bytes stored beyond the token are never
// counted).
size_t TakeBlankDelimitedTokenInBlocks(CheckStream& stream, char* out, size_t limit) {
  SequentialFile& file = stream.TextFile;
  unsigned char current = stream.CurrentChar;
  const unsigned char* next = file.next;
  const unsigned char* block_end = file.limit;
  const auto advance = [&] {
    if (next != block_end) {
      current = *next++;
      return;
    }
    file.next = next;
    AdvanceFromNewBlock(stream);
    current = stream.CurrentChar;
    next = file.next;
    block_end = file.limit;
  };

  // Mostly one blank before a token; a longer run goes sixteen at a time.
  while (IsBlankChar(current)) {  // EndMarker is no blank
    advance();
    if (IsBlankChar(current)) SkipBlanksInBlock(&current, &next, block_end);
  }

  size_t taken = 0;
  while (taken < limit && current != EndMarker && !BlankChars.Contains(current)) {
    out[taken++] = static_cast<char>(current);
    const size_t room = limit - taken;
    const size_t left = static_cast<size_t>(block_end - next);
    size_t wanted = left < room ? left : room;  // bytes of this block the token may still take
    while (wanted > 0) {
      // A load past the block's deliverable bytes stays inside its slack.
      const simd::Bytes16 bytes = simd::Load16(next);
      const unsigned blank_places = simd::BlankPlaces(bytes);
      size_t count = blank_places != 0 ? simd::FirstPlace(blank_places) : 16;
      if (count > wanted) count = wanted;
      if (taken + 16 <= limit) {
        simd::Store16(out + taken, bytes);
      } else {
        std::memcpy(out + taken, next, count);
      }
      taken += count;
      next += count;
      wanted -= count;
      if (count < 16) break;  // a blank, or as far as the token may go
    }
    advance();
  }
  stream.CurrentChar = current;
  file.next = next;
  return taken;
}

}  // namespace stream_internal

void OpenStream(CheckStream& stream, const char* name, StreamRole role) {
  BeginStream(stream, name, role);
  SequentialFile& file = stream.TextFile;
  platform::Refusal refusal = platform::Refusal::kNone;
  platform::FileKind kind = platform::FileKind::kFile;
  file.handle = platform::OpenForReading(name, &refusal, &kind);
  if (role == RoleOutput &&
      (refusal == platform::Refusal::kNotAFile ||
       (file.handle != platform::kNoFile && kind != platform::FileKind::kFile))) {
    if (file.handle != platform::kNoFile) platform::CloseFile(file.handle);
    file.handle = platform::kNoFile;
    refusal = platform::Refusal::kAbsent;
    stream.Kind = kind;
  }
  // A jury's file that no file service opens is the host's to mend.
  if (refusal == platform::Refusal::kNotAFile) refusal = platform::Refusal::kHostFault;
  const bool own_write = file.handle != platform::kNoFile && WrittenByTheChecker(file.handle, role);
  if (own_write) {
    // Reading what the checker itself writes would wait on the checker, or
    // read its own verdict: for the contestant's output that is no output at
    // all, for a jury's file a file that cannot be opened.
    platform::CloseFile(file.handle);
    file.handle = platform::kNoFile;
    refusal = role == RoleOutput ? platform::Refusal::kAbsent : platform::Refusal::kHostFault;
  }
  if (file.handle != platform::kNoFile) {
    stream.Opened = true;
    stream.Missing = false;
    // Only informational; a file beyond 2 GiB is recorded as the largest size.
    const std::int64_t length = platform::LengthOfFile(file.handle);
    stream.Size = length > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(length);
    SetCurrent(stream, false);
    TakeChar(stream);
    return;
  }
  // A host that cannot open an existing file says nothing about the file.
  if (refusal == platform::Refusal::kHostFault) {
    Fault fault = FaultOf(own_write ? FaultKind::kOwnWrite : FaultKind::kCannotOpen);
    fault.stream = &stream;
    Report(VerdictFailure, fault);
  }
  stream.Opened = false;
  stream.Missing = true;
  stream.Size = 0;
  SetCurrent(stream, true);
}

void OpenStandardInput(CheckStream& stream, const char* name, StreamRole role) {
  BeginStream(stream, name, role);
  SequentialFile& file = stream.TextFile;
  file.handle = platform::StandardInput();
  if (file.handle == platform::kNoFile) {
    Fault fault = FaultOf(FaultKind::kCannotOpen);
    fault.stream = &stream;
    Report(VerdictFailure, fault);
  }
  stream.Opened = true;
  stream.Missing = false;
  stream.Size = 0;  // a pipe has no length
  SetCurrent(stream, false);
  TakeChar(stream);
}

void OpenEmptyStream(CheckStream& stream, const char* name, StreamRole role) {
  BeginStream(stream, name, role);
  stream.Opened = false;
  stream.Missing = false;
  stream.Size = 0;
  SetCurrent(stream, true);
}

void OpenConversation(CheckStream& stream, platform::FileHandle from_program, const char* name) {
  BeginStream(stream, name, RoleOutput);
  stream.TextFile.handle = from_program;
  stream.Opened = true;
  stream.Missing = false;
  stream.Size = 0;
  stream.Conversation = true;
  stream.AwaitingByte = true;
  stream.CurrentChar = ' ';
}

void RefuseJuryFileAsOutput(CheckStream& output, const CheckStream& input,
                            const CheckStream& answer) {
  if (!output.Opened) return;
  for (const CheckStream* jury : {&input, &answer}) {
    if (!jury->Opened ||
        !platform::SameRegularFile(output.TextFile.handle, jury->TextFile.handle)) {
      continue;
    }
    platform::CloseFile(output.TextFile.handle);
    output.TextFile.handle = platform::kNoFile;
    output.Opened = false;
    output.Missing = true;
    output.JuryFile = jury;
    output.Size = 0;
    SetCurrent(output, true);
    return;
  }
}

void RequireOutputFile(CheckStream& stream) {
  if (stream.Role == RoleOutput && stream.Missing) {
    StreamFault(stream, VerdictWrongFormat, FaultOf(FaultKind::kMissingFile));
  }
}

void CloseStream(CheckStream& stream) {
  if (stream.Opened) platform::CloseFile(stream.TextFile.handle);
  stream.Opened = false;
}

void SetStreamFaultSink(StreamFaultSink sink) { Run.fault_sink = sink; }

void NoteFileWrittenByTheChecker(const char* name) { Run.file_written_by_the_checker = name; }

void StreamFail(CheckStream& stream, VerdictCode code, const ShortString& message) {
  Fault fault = FaultOf(FaultKind::kText);
  fault.found = message;
  StreamFail(stream, code, fault);
}

void StreamFail(CheckStream& stream, VerdictCode code, Fault fault) {
  fault.stream = &stream;
  Report(stream.Role == RoleOutput ? code : VerdictFailure, fault);
}

namespace {

constexpr std::uint32_t kMostReadsOfSpentOutput = std::uint32_t{1} << 24;

}  // namespace

void StreamFault(CheckStream& stream, VerdictCode code, Fault fault) {
  if (stream.Role != RoleOutput || !Run.output_faults_deferred || code == VerdictFailure ||
      stream.Conversation) {
    StreamFail(stream, code, fault);
  }
  if (!Run.output_fault_held) {
    Run.output_fault_held = true;
    Run.held_code = code;
    fault.stream = &stream;
    Run.held_fault = fault;
    SetCurrent(stream, true);
    return;
  }
  // A check that only reads on would never come to a verdict of its own.
  if (++Run.reads_of_spent_output == kMostReadsOfSpentOutput) Report(Run.held_code, Run.held_fault);
}

void DeferOutputFaults(bool deferred) { Run.output_faults_deferred = deferred; }

bool HeldOutputFault(VerdictCode* code, Fault* fault) {
  if (!Run.output_fault_held) return false;
  *code = Run.held_code;
  *fault = Run.held_fault;
  return true;
}

namespace stream_internal {

size_t TakeTokenWithSets(CheckStream& stream, const CharSet& before, const CharSet& after,
                         char* out, size_t limit) {
  SkipChars(stream, before);
  size_t taken = 0;
  while (taken < limit && !AtEnd(stream) && !after.Contains(stream.CurrentChar)) {
    out[taken++] = static_cast<char>(stream.CurrentChar);
    // The run goes on in the block as far as the limit allows; the character
    // that ends it, or the block's end, is where Advance() takes over.
    SequentialFile& file = stream.TextFile;
    const unsigned char* p = file.next;
    const size_t room = limit - taken;
    const size_t left = static_cast<size_t>(file.limit - p);
    const unsigned char* const q = p + (left < room ? left : room);
    while (p != q && !after.Contains(*p)) out[taken++] = static_cast<char>(*p++);
    file.next = p;
    Advance(stream);
  }
  return taken;
}

}  // namespace stream_internal

// On a line of 64 bytes of code of its own: the run through hundreds of
// megabytes of blanks took 1.05 times as long where the code around it
// moved it 16 bytes on.
__attribute__((aligned(64))) bool OnlyBlanksLeft(CheckStream& stream) {
  RequireOutputFile(stream);
  // Hundreds of megabytes of blanks may follow a table.
  SequentialFile& file = stream.TextFile;
  while (!AtEnd(stream) && BlankChars.Contains(stream.CurrentChar)) {
    SkipBlanksInBlock(&stream.CurrentChar, &file.next, file.limit);
    if (IsBlankChar(stream.CurrentChar)) Advance(stream);
  }
  return AtEnd(stream);
}

}  // namespace tablecheck
