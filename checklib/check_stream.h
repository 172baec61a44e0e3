// CheckStream: one of the three files that a check reads (the test's input,
// the contestant's output, the jury's answer), read strictly forwards with
// one character of look-ahead in CurrentChar.
//
// A stream never returns an error. Every fault ends the run at once in the
// final report (FinishCheck, which the report connects as the streams' fault
// sink), and the stream's Role decides whose fault it is: the
// contestant's output keeps the verdict code that the caller chose, the
// jury's input and answer files turn it into a failure of the check that
// names the file (StreamFail).
//
// Once a stream is exhausted CurrentChar holds EndMarker, and a byte 26 in the
// file ends the stream there. Readers ask AtEnd() before they look at
// CurrentChar, and advance only through TakeChar(), SkipChars() or TakeToken(),
// which behave exactly like repeated TakeChar() calls.

#ifndef TABLECHECK_CHECKLIB_CHECK_STREAM_H_
#define TABLECHECK_CHECKLIB_CHECK_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "checklib/block_place.h"
#include "checklib/char_set.h"
#include "checklib/named_file.h"
#include "checklib/platform/platform.h"
#include "checklib/simd.h"
#include "checklib/exit_codes.h"
#include "tablecheck/short_string.h"
#include "tablecheck/verdict.h"

namespace tablecheck {

inline constexpr unsigned char EndMarker = 26;

enum StreamRole : std::uint8_t {
  RoleInput = 0,   // the test's input file
  RoleOutput = 1,  // the contestant's output file
  RoleAnswer = 2,  // the jury's answer file
};

// The file service behind a stream: a block of the file and the place of the
// next unread byte in it. The block ends early at a byte 26, which ends the
// data; nothing behind it is ever delivered.
struct SequentialFile {
  static constexpr size_t kBlockSize = 1 << 17;
  // Room behind the block, so that a 16-byte load that starts at any of its
  // bytes stays inside the array; what it reads there is never delivered.
  static constexpr size_t kBlockSlack = 16;

  const unsigned char* next = nullptr;   // next byte of the block not yet delivered
  const unsigned char* limit = nullptr;  // end of the block's deliverable bytes
  platform::FileHandle handle = platform::kNoFile;
  bool data_ended = false;  // the end of the data or a byte 26 has been met
  bool cut_at_byte_26 = false;  // the data ended at a byte 26, not at the file's end
  // Called before each read of the file, which may wait for its writer: in a
  // conversation, what the writer waits for is sent first. May be null.
  void (*before_wait)() = nullptr;
  unsigned char block[kBlockSize + kBlockSlack];
};

struct CheckStream {
  CheckStream() = default;
  // A stream stands for a file position: a copy would read the file twice.
  CheckStream(const CheckStream&) = delete;
  CheckStream& operator=(const CheckStream&) = delete;

  NamedFile FileName;  // opened by its whole name, shown cut to 255 bytes
  StreamRole Role = RoleInput;
  unsigned char CurrentChar = 0;  // next unread byte; EndMarker once exhausted
  SequentialFile TextFile;
  bool Opened = false;   // true while TextFile is open
  bool Missing = false;  // no such file: the stream is empty
  // What the name opened, where an output was refused for being no file to
  // read (a socket, a device, a file of /proc); kFile otherwise.
  platform::FileKind Kind = platform::FileKind::kFile;
  // The jury's stream whose file an output was refused for being (the input
  // or the answer, by name or by a link); null otherwise.
  const CheckStream* JuryFile = nullptr;
  // The file's length as its open found it: a field that the stream's record
  // has always held under this name; nothing decides by it.
  std::int32_t Size = 0;
  // The words of the contestant's program in a conversation (OpenConversation):
  // the program may wait for an answer before it writes more, so no byte is
  // read before a reader needs it.
  bool Conversation = false;
  // In a conversation, the next byte is not read yet: a reader has passed its
  // last one at the block's end. CurrentChar is a blank meanwhile, which the
  // blank-skipping readers pass as they pass any blank, reading on; the
  // others read the byte first (Resume).
  bool AwaitingByte = false;
  // A validator's file, where every byte counts: a byte 26 is a byte like any
  // other, which no strict reader takes, not the end of the data
  // (ByteTwentySixHere). Checkers' files keep the rule that it ends the data.
  bool EveryByteCounts = false;
  // The last word or line read as a view (ReadWord, ReadLine into a
  // std::string_view) where the block did not hold it whole, the bytes that
  // the view then shows.
  std::string ViewCopy;
};

extern CheckStream InputStream;
extern CheckStream OutputStream;
extern CheckStream AnswerStream;

// Opens `name` for reading, once, and makes its first byte current; Size
// comes from that same open. A file that is absent leaves an empty stream,
// marked Missing; for an output file that is reported when the output is
// first needed (RequireOutputFile), so that a fault of the jury's met before
// then is not hidden behind it. So is an output that is no file to read (a
// socket, a device other than the null device, a file of /proc or /sys): its
// program could make any read of it fail, which would pass for the host's
// fault. An open that
// the host refuses (no free handle, an I/O error) ends the run as a failure
// "Ошибка открытия файла " and the name, for every role. `name` must stay
// valid for the whole run.
void OpenStream(CheckStream& stream, const char* name, StreamRole role);

// The name of a stream that a judge pipes in on standard input.
inline constexpr char kStandardInput[] = "standard input";

// Makes standard input the stream's file, as a judge that pipes in the
// contestant's output wants; `name` is what messages call it. A process
// without a standard input ends the run as a failure "Ошибка открытия
// файла " and the name, a fault of the host.
void OpenStandardInput(CheckStream& stream, const char* name, StreamRole role);

// Ends the run as a wrong output format "Отсутствует файл " and the name when
// `stream` is an output stream whose file is absent or no file to read, or
// that RefuseJuryFileAsOutput refused; does nothing otherwise.
// The readers call it where they first find the output empty.
void RequireOutputFile(CheckStream& stream);

// Makes the stream one that holds nothing, at its end from the start, for a
// face that has no such file (an answer validator has no output); `name` is
// what messages call it.
void OpenEmptyStream(CheckStream& stream, const char* name, StreamRole role);

// Makes the stream the output of the contestant's program in a conversation,
// read from `from_program` (a pipe); `name` is what messages call it. Its
// first byte is read when a reader first needs it.
void OpenConversation(CheckStream& stream, platform::FileHandle from_program, const char* name);

// Where the output stream, opened by name, has opened the very file of the
// input or the answer stream (the same name, a hard or a symbolic link), it
// is refused as an absent output is: the contestant's program could not
// read that file, and so must not hand it over as its output. Reported
// where the output is first needed (RequireOutputFile). A file that is no
// regular file (the null device, a pipe) is nobody's.
void RefuseJuryFileAsOutput(CheckStream& output, const CheckStream& input,
                            const CheckStream& answer);

// Closes the file if it is open; does nothing otherwise. Never reports.
void CloseStream(CheckStream& stream);

// Where the streams' faults go: the final report, which ends the run. The
// report connects itself here as a face sets its reporter
// (SetVerdictReporter); the streams call nothing above them. Without it, a
// fault ends the run with exit code 5.
using StreamFaultSink = void (*)(VerdictCode code, const Fault& fault);
void SetStreamFaultSink(StreamFaultSink sink);

// Names the file that the checker itself writes (its result file), before
// the output is opened: an output that opens that file is no output
// (OpenStream). Null for none. `name` must stay valid for the whole run.
void NoteFileWrittenByTheChecker(const char* name);

// Ends the run with `message`: unchanged with `code` for an output stream,
// as a failure naming the file for an input or answer stream.
[[noreturn]] void StreamFail(CheckStream& stream, VerdictCode code, const ShortString& message);

// The same for a fault found in `stream`: `fault` with `stream` as the file
// at fault goes to the final report, as `code` for an output stream and as a
// failure for an input or answer stream.
[[noreturn]] void StreamFail(CheckStream& stream, VerdictCode code, Fault fault);

// A reader's fault: StreamFail, but that a fault in the output can wait
// while the run defers such faults (DeferOutputFaults), except in a
// conversation, whose program waits for the interactor's next word. Then the first one is
// held and the output is spent: at its end from there on, each later read of
// it a fault that is passed over; the reader returns a value of its own (0,
// the low bound, nothing) and the check goes on. The run ends with the held
// fault when the check gives a verdict of its own, so that a fault of the
// jury's met on the way, in the input or the answer, is still the verdict,
// whatever the order in which the check reads its streams. A check that
// reads the spent output 2^24 times more ends there with the held fault.
void StreamFault(CheckStream& stream, VerdictCode code, Fault fault);

// Whether readers' faults in the output wait for the check's verdict: off at
// the start, on for a jury's check as every face runs one.
void DeferOutputFaults(bool deferred);

// The output's held fault, if any: true, with its verdict code and fault.
bool HeldOutputFault(VerdictCode* code, Fault* fault);

// A fault of `kind`, where a reader was after `expected`.
inline Fault FaultOf(FaultKind kind, Expected expected = Expected::kNothing) {
  Fault fault;
  fault.kind = kind;
  fault.expected = expected;
  return fault;
}

// CurrentChar := EndMarker when `at_end`, a blank otherwise.
inline void SetCurrent(CheckStream& stream, bool at_end) {
  stream.CurrentChar = at_end ? EndMarker : ' ';
}

inline bool AtEnd(const CheckStream& stream) { return stream.CurrentChar == EndMarker; }

// Whether the stream, one where every byte counts, stands at a byte 26 that
// cut its data short: there the data goes on, and the readers that meet its
// end meet that byte instead, which no format that they read allows.
inline bool ByteTwentySixHere(const CheckStream& stream) {
  return stream.EveryByteCounts && AtEnd(stream) && stream.TextFile.cut_at_byte_26;
}

// CurrentChar; at the end the run ends with "Чтение после конца файла".
inline unsigned char PeekChar(CheckStream& stream) {
  if (AtEnd(stream)) StreamFail(stream, VerdictFailure, FaultOf(FaultKind::kReadPastEnd));
  return stream.CurrentChar;
}

namespace stream_internal {
// Fetches a new block and makes its first byte current, or EndMarker at the
// end of the data; a read error ends the run.
void AdvanceFromNewBlock(CheckStream& stream);
}  // namespace stream_internal

// Makes the file's next byte current. Only for a stream that is not at its end.
inline void Advance(CheckStream& stream) {
  SequentialFile& file = stream.TextFile;
  if (file.next != file.limit) {
    stream.CurrentChar = *file.next++;
  } else {
    stream_internal::AdvanceFromNewBlock(stream);
  }
}

// Reads the next byte where a conversation awaits it (AwaitingByte), for a
// reader to which blanks matter.
inline void Resume(CheckStream& stream) {
  if (stream.AwaitingByte) stream_internal::AdvanceFromNewBlock(stream);
}

// Passes CurrentChar, the last byte of what a reader takes (a line's end):
// in a conversation, where it was the block's last byte, the next one is
// read only when a reader needs it.
inline void PassLastChar(CheckStream& stream) {
  const SequentialFile& file = stream.TextFile;
  if (stream.Conversation && file.next == file.limit) {
    stream.AwaitingByte = true;
    stream.CurrentChar = ' ';
    return;
  }
  Advance(stream);
}

// Returns CurrentChar and advances; at the end the run ends as PeekChar's.
inline unsigned char TakeChar(CheckStream& stream) {
  const unsigned char taken = PeekChar(stream);
  Advance(stream);
  return taken;
}

// Passes over characters of `set`; afterwards the stream is at its end or
// CurrentChar is not in `set`. Inline: between tokens there is mostly one.
inline void SkipChars(CheckStream& stream, const CharSet& set) {
  while (!AtEnd(stream) && set.Contains(stream.CurrentChar)) Advance(stream);
}

namespace stream_internal {

// The general token loop: SkipChars with `before`, then characters into `out`
// while the stream is not at its end, CurrentChar is not in `after` and fewer
// than `limit` have been taken. Exactly as many TakeChar() calls would, with
// the same faults at the same places, but it moves through the block without
// a call per character.
size_t TakeTokenWithSets(CheckStream& stream, const CharSet& before, const CharSet& after,
                         char* out, size_t limit);

// The same for blank separators, sixteen bytes at a time, wherever the token
// begins or ends: behind many blanks, across a block's end, at the limit or
// at the end of the data.
size_t TakeBlankDelimitedTokenInBlocks(CheckStream& stream, char* out, size_t limit);

}  // namespace stream_internal

// A token that PeekShortToken found in the block, not yet taken: where it
// starts, its length (1 to 15) and the sixteen bytes from its start, of which
// those beyond the length are not the token's.
struct ShortToken {
  const unsigned char* start;
  size_t length;
  simd::Bytes16 bytes;
};

// The fast path of TakeToken with blank separators, for almost every cell of
// a table: true when the current character is a blank and the blanks after
// it, the token and the blank behind the token lie within the next sixteen
// bytes of the block, which one load classifies. Inside a block no byte is
// EndMarker, so none of the bytes looked at can end the stream. Consumes
// nothing; false leaves the token to TakeToken's loop.
inline bool PeekShortToken(const CheckStream& stream, ShortToken* token) {
  const SequentialFile& file = stream.TextFile;
  const unsigned char* const next = file.next;
  if (!IsBlankChar(stream.CurrentChar) || file.limit - next < 16) return false;
  const simd::Bytes16 bytes = simd::Load16(next);
  const unsigned blank_places = simd::BlankPlaces(bytes);
  if ((blank_places & 1) == 0 && blank_places != 0) {
    // The usual case, one blank between tokens: the token starts at once.
    *token = ShortToken{next, simd::FirstPlace(blank_places), bytes};
    return true;
  }
  const unsigned token_places = ~blank_places & 0xFFFFu;
  if (token_places == 0) return false;
  const unsigned start = simd::FirstPlace(token_places);
  const unsigned blanks_behind = blank_places >> start;
  if (blanks_behind == 0) return false;
  // Loaded anew from the token's start; the load stays within the block's slack.
  *token = ShortToken{next + start, simd::FirstPlace(blanks_behind), simd::Load16(next + start)};
  return true;
}

// Takes the token that PeekShortToken found, as TakeToken would: the blank
// behind it becomes current.
inline void TakeShortToken(CheckStream& stream, const ShortToken& token) {
  stream.CurrentChar = token.start[token.length];
  stream.TextFile.next = token.start + token.length + 1;
}

// Where a stream stands in its block, copied out for the cell kernel, which
// takes many tokens in a row and keeps the place in registers: the stream
// itself is not touched until SetBlockPlace puts the place back, which must
// happen before anything else reads the stream. The kernel starts where
// CurrentChar is a blank and leaves the blank behind each token it takes as
// the byte before `next`, which becomes CurrentChar when the place is put
// back.
inline BlockPlace GetBlockPlace(const CheckStream& stream) {
  return BlockPlace{stream.TextFile.next, stream.TextFile.limit};
}

inline void SetBlockPlace(CheckStream& stream, const BlockPlace& place) {
  if (place.next == stream.TextFile.next) return;
  stream.CurrentChar = place.next[-1];
  stream.TextFile.next = place.next;
}

namespace stream_internal {

// TakeToken with BlankChars as both sets: the token found by PeekShortToken,
// stored with one sixteen-byte store (the bytes beyond it are never counted),
// or else the loop.
inline size_t TakeBlankDelimitedToken(CheckStream& stream, char* out, size_t limit) {
  ShortToken token;
  if (limit >= 16 && PeekShortToken(stream, &token)) {
    simd::Store16(out, token.bytes);
    TakeShortToken(stream, token);
    return token.length;
  }
  return TakeBlankDelimitedTokenInBlocks(stream, out, limit);
}

}  // namespace stream_internal

// The one way to read a token: SkipChars with `before`, then the characters
// up to the first one in `after`, the end of the stream or `limit` of them,
// stored to `out`; returns how many. `out` must have room for `limit` bytes;
// with a limit of sixteen or more it may be written sixteen bytes at a time,
// past the token's end. With BlankChars as both sets, as for every cell of a
// table, the token is taken sixteen bytes at a time; the test of the sets
// folds away where they are known.
inline size_t TakeToken(CheckStream& stream, const CharSet& before, const CharSet& after, char* out,
                        size_t limit) {
  if (before == BlankChars && after == BlankChars) {
    return stream_internal::TakeBlankDelimitedToken(stream, out, limit);
  }
  return stream_internal::TakeTokenWithSets(stream, before, after, out, limit);
}

// Skips blanks and tells whether the stream is then at its end. The skipped
// blanks stay consumed; a false answer leaves the first non-blank current.
// An absent output file is reported here (RequireOutputFile).
bool OnlyBlanksLeft(CheckStream& stream);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_CHECK_STREAM_H_
