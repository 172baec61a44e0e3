// The hand-written loops that the library's readers are measured against, as a
// careful jury writes them: each value parsed where it stands in the file's
// bytes (std::from_chars for a 64-bit integer or a double, its bytes for a
// word or a line), never split into a token first; reals compared with the
// checker's tolerance. The files are read either whole by mmap or in blocks by
// fread, which keeps the longest value whole ahead of the parser.
//
//   value_loop mmap|fread <input> <output> <answer>: the input is "KIND n", KIND
//   one of int64, bounded, real, word, line (and the library's wordview,
//   shortword and lineview, read here as word and line); exit 0 when all n agree, 1 when
//   one differs, 2 otherwise (a value that is not of its kind among them)

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// A whole file, mapped: its bytes are there from the start.
class MappedFile {
 public:
  bool Open(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return false;
    struct stat status;
    if (fstat(fd, &status) != 0) return false;
    const size_t size = static_cast<size_t>(status.st_size);
    if (size > 0) {
      void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (mapped == MAP_FAILED) return false;
      next = static_cast<const char*>(mapped);
    }
    end = next + size;
    close(fd);
    return true;
  }
  void Ensure() {}

  const char* next = "";
  const char* end = next;
};

// A file read in blocks of 128 KiB: Ensure keeps at least kKeep bytes ahead of
// `next`, or all that is left.
class BlockFile {
 public:
  bool Open(const char* path) {
    file_ = std::fopen(path, "rb");
    next = end = buffer_;
    return file_ != nullptr;
  }
  void Ensure() {
    if (end - next >= kKeep || at_end_) return;
    const size_t left = static_cast<size_t>(end - next);
    std::memmove(buffer_, next, left);
    const size_t got = std::fread(buffer_ + left, 1, kBlock, file_);
    if (got == 0) at_end_ = true;
    next = buffer_;
    end = buffer_ + left + got;
  }

  const char* next = nullptr;
  const char* end = nullptr;

 private:
  static constexpr std::ptrdiff_t kBlock = 1 << 17;
  static constexpr std::ptrdiff_t kKeep = 256;  // more than a value's longest form

  std::FILE* file_ = nullptr;
  bool at_end_ = false;
  char buffer_[kBlock + kKeep];
};

// Skips blanks; false at the end of the file.
template <typename File>
inline bool SkipBlanks(File& file) {
  for (;;) {
    while (file.next != file.end && IsBlank(*file.next)) ++file.next;
    file.Ensure();
    if (file.next == file.end) return false;
    if (!IsBlank(*file.next)) return true;
  }
}

// The next value, parsed where it stands; false at the end or on one that is
// not of its kind.
template <typename File, typename Value>
inline bool NextNumber(File& file, Value* value) {
  if (!SkipBlanks(file)) return false;
  const char* start = file.next;
  if (*start == '+') ++start;
  const auto parsed = std::from_chars(start, file.end, *value);
  if (parsed.ec != std::errc() || (parsed.ptr != file.end && !IsBlank(*parsed.ptr))) return false;
  file.next = parsed.ptr;
  return true;
}

#if defined(_LIBCPP_VERSION)
// libc++ has no std::from_chars for a double: strtod of a copy that ends in a
// zero byte, in the C locale that the loop never leaves.
template <typename File>
inline bool NextNumber(File& file, double* value) {
  if (!SkipBlanks(file)) return false;
  char text[256];
  size_t size = 0;
  while (file.next + size != file.end && !IsBlank(file.next[size]) && size + 1 < sizeof text) {
    text[size] = file.next[size];
    ++size;
  }
  text[size] = '\0';
  char* stop = nullptr;
  errno = 0;
  *value = std::strtod(text, &stop);
  file.next += size;
  return size > 0 && stop == text + size && !(errno == ERANGE && std::fabs(*value) == HUGE_VAL);
}
#endif

template <typename File>
inline bool NextWord(File& file, std::string_view* word) {
  if (!SkipBlanks(file)) return false;
  const char* stop = file.next;
  while (stop != file.end && !IsBlank(*stop)) ++stop;
  *word = std::string_view(file.next, static_cast<size_t>(stop - file.next));
  file.next = stop;
  return true;
}

// The next line without its line feed (and a carriage return before it);
// false at the end.
template <typename File>
inline bool NextLine(File& file, std::string_view* line) {
  file.Ensure();
  if (file.next == file.end) return false;
  const void* feed = std::memchr(file.next, '\n', static_cast<size_t>(file.end - file.next));
  const char* stop = feed != nullptr ? static_cast<const char*>(feed) : file.end;
  size_t size = static_cast<size_t>(stop - file.next);
  if (size > 0 && stop[-1] == '\r') --size;
  *line = std::string_view(file.next, size);
  file.next = stop == file.end ? stop : stop + 1;
  return true;
}

// A checker's tolerance: an absolute or relative error of 10^-6.
inline bool Close(double expected, double found) {
  return std::fabs(found - expected) <= 1e-6 * std::fmax(1.0, std::fabs(expected));
}

enum class Kind { kInt64, kBounded, kReal, kWord, kLine };

template <typename File>
int Compare(File& answer, File& output, Kind kind, long long n) {
  for (long long i = 0; i < n; ++i) {
    switch (kind) {
      case Kind::kInt64:
      case Kind::kBounded: {
        std::int64_t a = 0, b = 0;
        if (!NextNumber(answer, &a) || !NextNumber(output, &b)) return 2;
        if (kind == Kind::kBounded && (b < -1000 || b > 1000)) return 2;
        if (a != b) return 1;
        break;
      }
      case Kind::kReal: {
        double a = 0, b = 0;
        if (!NextNumber(answer, &a) || !NextNumber(output, &b)) return 2;
        if (!Close(a, b)) return 1;
        break;
      }
      case Kind::kWord: {
        std::string_view a, b;
        if (!NextWord(answer, &a) || !NextWord(output, &b)) return 2;
        if (b.size() > 20) return 2;
        if (a != b) return 1;
        break;
      }
      case Kind::kLine: {
        std::string_view a, b;
        if (!NextLine(answer, &a) || !NextLine(output, &b)) return 2;
        if (b.size() > 100) return 2;
        if (a != b) return 1;
        break;
      }
    }
  }
  return 0;
}

template <typename File>
int Run(const char* output_path, const char* answer_path, Kind kind, long long n) {
  static File answer, output;
  if (!answer.Open(answer_path) || !output.Open(output_path)) return 2;
  return Compare(answer, output, kind, n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  std::FILE* input = std::fopen(argv[2], "rb");
  if (input == nullptr) return 2;
  char name[16];
  long long n = 0;
  if (std::fscanf(input, "%15s %lld", name, &n) != 2) return 2;
  Kind kind;
  if (std::strcmp(name, "int64") == 0) {
    kind = Kind::kInt64;
  } else if (std::strcmp(name, "bounded") == 0) {
    kind = Kind::kBounded;
  } else if (std::strcmp(name, "real") == 0) {
    kind = Kind::kReal;
  } else if (std::strcmp(name, "word") == 0 || std::strcmp(name, "wordview") == 0 ||
             std::strcmp(name, "shortword") == 0) {
    kind = Kind::kWord;
  } else if (std::strcmp(name, "line") == 0 || std::strcmp(name, "lineview") == 0) {
    kind = Kind::kLine;
  } else {
    return 2;
  }
  if (std::strcmp(argv[1], "mmap") == 0) return Run<MappedFile>(argv[3], argv[4], kind, n);
  if (std::strcmp(argv[1], "fread") == 0) return Run<BlockFile>(argv[3], argv[4], kind, n);
  return 2;
}
