#include "tests/support/fuzz_platform.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "checklib/platform/platform.h"

namespace tablecheck {
namespace fuzz {

World& TheWorld() {
  static World world;
  return world;
}

namespace {

struct OpenFile {
  std::string name;
  const std::string* contents;
  size_t position;
  bool open;
};

std::vector<OpenFile>& Handles() {
  static std::vector<OpenFile> handles;
  return handles;
}

}  // namespace
}  // namespace fuzz

namespace platform {

using fuzz::TheWorld;

void InitConsole() {}
void SetConsoleForeground(uint8_t) {}
void WriteConsole(const char* utf8, size_t size) { TheWorld().console.append(utf8, size); }
bool TakeBreak() { return false; }
void ActOnBreakAtEveryReadAndWrite() {}
void SoundTone(unsigned, unsigned) {}

void ExitProcess(int code) {
  TheWorld().exit_code = code & 0xFF;
  if (TheWorld().exit_target == nullptr) std::abort();
  std::longjmp(*TheWorld().exit_target, 1);
}

void OnStrayExit(void (*)()) {}

char** Arguments(int argc, char** argv, int* count) {
  *count = argc;
  return argv;
}

FileHandle OpenForReading(const char* name, Refusal* refusal, FileKind* kind) {
  *refusal = Refusal::kNone;
  *kind = FileKind::kFile;
  if (TheWorld().host_refuses == name) {
    *refusal = Refusal::kHostFault;
    return kNoFile;
  }
  const auto found = TheWorld().files.find(name);
  if (found == TheWorld().files.end()) {
    *refusal = Refusal::kAbsent;
    return kNoFile;
  }
  fuzz::Handles().push_back({name, &found->second, 0, true});
  ++TheWorld().open_files;
  return static_cast<FileHandle>(fuzz::Handles().size() - 1);
}

std::int64_t ReadFromFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  fuzz::OpenFile& handle = fuzz::Handles().at(static_cast<size_t>(file));
  if (!handle.open) std::abort();
  size_t count = handle.contents->size() - handle.position;
  if (count > capacity) count = capacity;
  fuzz::World& world = TheWorld();
  size_t read_size = world.read_size;
  if (!world.read_sizes.empty()) {
    read_size = world.read_sizes[world.reads_made % world.read_sizes.size()];
    ++world.reads_made;
  }
  if (count > read_size) count = read_size;
  std::memcpy(buffer, handle.contents->data() + handle.position, count);
  handle.position += count;
  return static_cast<std::int64_t>(count);
}

void CloseFile(FileHandle file) {
  fuzz::OpenFile& handle = fuzz::Handles().at(static_cast<size_t>(file));
  if (!handle.open) std::abort();  // closed twice
  handle.open = false;
  --TheWorld().open_files;
}

std::int64_t LengthOfFile(FileHandle file) {
  return static_cast<std::int64_t>(fuzz::Handles().at(static_cast<size_t>(file)).contents->size());
}

bool NamesOpenFile(const char* name, FileHandle file) {
  return fuzz::Handles().at(static_cast<size_t>(file)).name == name;
}

bool SameRegularFile(FileHandle a, FileHandle b) {
  return fuzz::Handles().at(static_cast<size_t>(a)).contents ==
         fuzz::Handles().at(static_cast<size_t>(b)).contents;
}

bool NameTheSameFile(const char* a, const char* b) {
  return std::strcmp(a, b) == 0 && TheWorld().files.count(a) > 0;
}

bool WouldReplaceEntry(const char* name, const char* entry) { return std::strcmp(name, entry) == 0; }

bool IsStandardOutputOrError(FileHandle) { return false; }

bool WriteWholeFile(const char* name, const char* bytes, size_t size) {
  if (TheWorld().unwritable == name) return false;
  TheWorld().files[name] = std::string(bytes, size);
  return true;
}

FileHandle StandardInput() {
  fuzz::World& world = TheWorld();
  if (world.standard_input.empty()) return kNoFile;
  if (world.standard_input_handle < 0) {
    Refusal refusal;
    FileKind kind;
    world.standard_input_handle = OpenForReading(world.standard_input.c_str(), &refusal, &kind);
  }
  return static_cast<FileHandle>(world.standard_input_handle);
}
bool IsTerminal(FileHandle) { return false; }
bool WriteStandardOutput(const char*, size_t) { return true; }
bool WriteStandardError(const char*, size_t) { return true; }
// No conversation runs in the in-memory world: what would be sent is taken whole.
Written WriteToFile(FileHandle, const char*, size_t, bool) { return Written::kAll; }
void CloseChannel(FileHandle) {}
bool RemoveFile(const char*) { return true; }
bool IsFolder(const char*) { return false; }
const char* EnvironmentValue(const char*) { return nullptr; }

}  // namespace platform
}  // namespace tablecheck
