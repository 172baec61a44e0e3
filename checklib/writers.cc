#include "checklib/writers.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "checklib/platform/platform.h"
#include "tablecheck/generate.h"
#include "tablecheck/text.h"

namespace tablecheck {
namespace {

// Room for any one value that a writer puts in at once: a fixed real of 60
// decimals takes at most 370 bytes.
constexpr std::size_t kLongestValue = 512;
constexpr std::size_t kBuffer = std::size_t{1} << 16;

char buffer[kBuffer];
std::size_t held = 0;
// Where the writes go: standard output where null, else the named file.
std::FILE* file = nullptr;
std::string file_name;

// Writes `size` bytes where the writes go; false where they are not all taken.
bool Deliver(const char* bytes, std::size_t size) {
  if (file == nullptr) return platform::WriteStandardOutput(bytes, size);
  return std::fwrite(bytes, 1, size, file) == size;
}

[[noreturn]] void FailToDeliver() {
  if (file == nullptr) {
    FailSetup("standard output does not take the test (a full disk, or nothing reads it)");
  }
  FailSetup("the file " + ShownName(file_name.c_str()) + " does not take the test");
}

// Closes the named file, where the writes go to one.
void CloseFile() {
  if (file == nullptr) return;
  const bool closed = std::fclose(file) == 0;
  file = nullptr;
  if (!closed) FailSetup("the file " + ShownName(file_name.c_str()) + " cannot be written whole");
}

// The buffer's free end, with room for `size` bytes.
char* Room(std::size_t size) {
  if (kBuffer - held < size) FlushWrites();
  return buffer + held;
}

void Put(const char* bytes, std::size_t size) {
  if (size > kBuffer - held) FlushWrites();
  if (size > kBuffer) {
    if (!Deliver(bytes, size)) FailToDeliver();
    return;
  }
  std::memcpy(buffer + held, bytes, size);
  held += size;
}

void RequireFinite(double value) {
  if (!std::isfinite(value)) FailSetup("a real that is not finite was to be written");
}

}  // namespace

void FlushWrites() {
  const std::size_t size = held;
  held = 0;
  if (size != 0 && !Deliver(buffer, size)) FailToDeliver();
}

void FinishWrites() {
  FlushWrites();
  CloseFile();
}

void WriteToFile(const std::string& path) {
  FinishWrites();
  file_name = path;
  file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) FailSetup("the file " + ShownName(path.c_str()) + " cannot be made");
}

void WriteToStandardOutput() { FinishWrites(); }

void WriteInt(std::int64_t value) {
  char* start = Room(kLongestValue);
  held = static_cast<std::size_t>(std::to_chars(start, start + kLongestValue, value).ptr - buffer);
}

void WriteReal(double value, int decimals) {
  RequireFinite(value);
  if (decimals < 0 || decimals > 60) {
    FailSetup("a real with " + std::to_string(decimals) +
              " decimals was to be written: 0 to 60 are written");
  }
  char* start = Room(kLongestValue);
  const std::to_chars_result result =
      std::to_chars(start, start + kLongestValue, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) FailSetup("a real could not be written");
  held = static_cast<std::size_t>(result.ptr - buffer);
}

void WriteShortestReal(double value) {
  RequireFinite(value);
  char* start = Room(kLongestValue);
  const std::to_chars_result result = std::to_chars(start, start + kLongestValue, value);
  if (result.ec != std::errc()) FailSetup("a real could not be written");
  held = static_cast<std::size_t>(result.ptr - buffer);
}

void WriteText(const std::string& text) { Put(text.data(), text.size()); }

void WriteChar(char byte) {
  *Room(1) = byte;
  ++held;
}

void WriteSpace() { WriteChar(' '); }

void WriteNewline() { WriteChar('\n'); }

void WriteLine(const std::vector<std::int64_t>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i != 0) WriteSpace();
    WriteInt(values[i]);
  }
  WriteNewline();
}

}  // namespace tablecheck
