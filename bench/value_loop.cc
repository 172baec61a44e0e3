// The plain loop that the library's readers are measured against: both files
// read in blocks with fread, each value taken by std::from_chars (a 64-bit
// integer or a double) or as its bytes (a word), compared.
//
//   value_loop <input> <output> <answer>: the input is "KIND n", KIND one of
//   int64, real, word; exit 0 when all n agree, 1 when one differs, 2 otherwise

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

class BlockReader {
 public:
  explicit BlockReader(std::FILE* file) : file_(file) {}

  // The next blank-separated token; false at the end.
  bool Next(std::string_view* token) {
    for (;;) {
      Fill();
      while (next_ < end_ && IsBlank(buffer_[next_])) ++next_;
      if (next_ < end_ || at_end_) break;
    }
    Fill();
    if (next_ == end_) return false;
    size_t stop = next_;
    while (stop < end_ && !IsBlank(buffer_[stop])) ++stop;
    *token = std::string_view(buffer_ + next_, stop - next_);
    next_ = stop;
    return true;
  }

 private:
  static constexpr size_t kBlock = 1 << 17;
  static constexpr size_t kKeep = 64;  // more than a value's longest form

  static bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

  // Makes at least kKeep bytes available from next_, or all that is left.
  void Fill() {
    if (end_ - next_ >= kKeep || at_end_) return;
    std::memmove(buffer_, buffer_ + next_, end_ - next_);
    end_ -= next_;
    next_ = 0;
    const size_t got = std::fread(buffer_ + end_, 1, kBlock, file_);
    if (got == 0) at_end_ = true;
    end_ += got;
  }

  std::FILE* file_;
  char buffer_[kBlock + kKeep];
  size_t next_ = 0;
  size_t end_ = 0;
  bool at_end_ = false;
};

template <typename Value>
bool Parse(std::string_view token, Value* value) {
  const char* start = token.data();
  if (!token.empty() && *start == '+') ++start;
  const auto parsed = std::from_chars(start, token.data() + token.size(), *value);
  return parsed.ec == std::errc() && parsed.ptr == token.data() + token.size();
}

#if defined(_LIBCPP_VERSION)
// libc++ has no std::from_chars for a double: strtod of a copy that ends in a
// zero byte, in the C locale that the loop never leaves.
template <>
bool Parse(std::string_view token, double* value) {
  char text[512];
  if (token.empty() || token.size() >= sizeof text) return false;
  std::memcpy(text, token.data(), token.size());
  text[token.size()] = '\0';
  char* end = nullptr;
  errno = 0;
  *value = std::strtod(text, &end);
  return end == text + token.size() && !(errno == ERANGE && std::fabs(*value) == HUGE_VAL);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::FILE* input = std::fopen(argv[1], "rb");
  std::FILE* output = std::fopen(argv[2], "rb");
  std::FILE* answer = std::fopen(argv[3], "rb");
  if (input == nullptr || output == nullptr || answer == nullptr) return 2;
  char kind[16];
  long long n = 0;
  if (std::fscanf(input, "%15s %lld", kind, &n) != 2) return 2;
  static BlockReader answer_reader(answer), output_reader(output);
  const bool integers = std::strcmp(kind, "int64") == 0;
  const bool reals = std::strcmp(kind, "real") == 0;
  if (!integers && !reals && std::strcmp(kind, "word") != 0) return 2;
  for (long long i = 0; i < n; ++i) {
    std::string_view expected, found;
    if (!answer_reader.Next(&expected) || !output_reader.Next(&found)) return 2;
    if (integers) {
      std::int64_t a = 0, b = 0;
      if (!Parse(expected, &a) || !Parse(found, &b)) return 2;
      if (a != b) return 1;
    } else if (reals) {
      double a = 0, b = 0;
      if (!Parse(expected, &a) || !Parse(found, &b)) return 2;
      if (a != b) return 1;
    } else if (expected != found) {
      return 1;
    }
  }
  return 0;
}
