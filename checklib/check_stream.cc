#include "checklib/check_stream.h"

#include <cstring>

#include "checklib/report.h"

namespace tablecheck {

CheckStream InputStream;
CheckStream OutputStream;
CheckStream AnswerStream;

namespace {

enum class Fetch { kByte, kEnd, kError };

// Reads the next block. A byte 26 cuts the block short and ends the data, so
// the per-character path never has to look for it.
Fetch FetchBlock(SequentialFile& file) {
  if (file.data_ended) return Fetch::kEnd;
  const std::int64_t got = platform::ReadFromFile(file.handle, file.block, sizeof file.block);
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
    if (file.limit == file.block) return Fetch::kEnd;
  }
  return Fetch::kByte;
}

}  // namespace

namespace stream_internal {

void AdvanceFromNewBlock(CheckStream& stream) {
  switch (FetchBlock(stream.TextFile)) {
    case Fetch::kByte:
      stream.CurrentChar = *stream.TextFile.next++;
      return;
    case Fetch::kEnd:
      SetCurrent(stream, true);
      return;
    case Fetch::kError:
      StreamFail(stream, VerdictFailure, texts::kReadError);
  }
}

}  // namespace stream_internal

void OpenStream(CheckStream& stream, const char* name, StreamRole role) {
  stream.FileName = ShortString::FromCString(name);
  stream.Path = name;
  stream.Role = role;
  SequentialFile& file = stream.TextFile;
  file.next = file.limit = file.block;
  file.data_ended = false;
  file.handle = platform::OpenForReading(name);
  if (file.handle != platform::kNoFile) {
    stream.Opened = true;
    stream.Size = FileLength(name);
    SetCurrent(stream, false);
    TakeChar(stream);
    return;
  }
  stream.Opened = false;
  stream.Size = 0;
  if (role == RoleOutput) {
    StreamFail(stream, VerdictWrongFormat, ShortString(texts::kMissingFile) + stream.FileName);
  }
  SetCurrent(stream, true);
}

void CloseStream(CheckStream& stream) {
  if (stream.Opened) platform::CloseFile(stream.TextFile.handle);
  stream.Opened = false;
}

void StreamFail(CheckStream& stream, VerdictCode code, const ShortString& message) {
  if (stream.Role == RoleOutput) FinishCheck(code, message);
  FinishCheck(VerdictFailure, message + ShortString(" (", 2) + stream.FileName + ShortString(")", 1));
}

void SkipChars(CheckStream& stream, const CharSet& set) {
  while (!AtEnd(stream) && set.Contains(stream.CurrentChar)) {
    // The current character is skipped; skip on through the block, then
    // advance onto the first character that is not skipped.
    SequentialFile& file = stream.TextFile;
    const unsigned char* p = file.next;
    while (p != file.limit && set.Contains(*p)) ++p;
    file.next = p;
    Advance(stream);
  }
}

size_t TakeRun(CheckStream& stream, const CharSet& stop, char* out, size_t limit) {
  size_t taken = 0;
  while (taken < limit && !AtEnd(stream) && !stop.Contains(stream.CurrentChar)) {
    out[taken++] = static_cast<char>(stream.CurrentChar);
    // The run goes on in the block as far as the limit allows; the character
    // that ends it, or the block's end, is where Advance() takes over.
    SequentialFile& file = stream.TextFile;
    const unsigned char* p = file.next;
    const size_t room = limit - taken;
    const size_t left = static_cast<size_t>(file.limit - p);
    const unsigned char* const q = p + (left < room ? left : room);
    while (p != q && !stop.Contains(*p)) out[taken++] = static_cast<char>(*p++);
    file.next = p;
    Advance(stream);
  }
  return taken;
}

bool OnlyBlanksLeft(CheckStream& stream) {
  SkipChars(stream, BlankChars);
  return AtEnd(stream);
}

std::int32_t FileLength(const char* name) {
  std::int64_t length = 0;
  if (!platform::MeasureFile(name, &length)) {
    FinishCheck(VerdictFailure, ShortString(texts::kCannotOpen) + ShortString::FromCString(name));
  }
  // Only informational; a file beyond 2 GiB is recorded as the largest size.
  return length > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(length);
}

}  // namespace tablecheck
