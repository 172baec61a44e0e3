// The plain loop that the library's reader of 64-bit integers is measured
// against: both files read in blocks with fread, each number parsed with
// std::from_chars, compared.
//
//   int64_loop <input> <output> <answer>: exit 0 when all n agree, 1 when one differs, 2 otherwise

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

class BlockReader {
 public:
  explicit BlockReader(std::FILE* file) : file_(file) {}

  // The next blank-separated integer; false at the end or on a malformed one.
  bool Next(std::int64_t* value) {
    for (;;) {
      Fill();
      while (next_ < end_ && IsBlank(buffer_[next_])) ++next_;
      if (next_ < end_ || at_end_) break;
    }
    Fill();
    if (next_ == end_) return false;
    const char* start = buffer_ + next_;
    if (*start == '+') ++start;
    const auto parsed = std::from_chars(start, buffer_ + end_, *value);
    if (parsed.ec != std::errc()) return false;
    next_ = static_cast<size_t>(parsed.ptr - buffer_);
    return true;
  }

 private:
  static constexpr size_t kBlock = 1 << 17;
  static constexpr size_t kKeep = 64;  // more than a number's longest form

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::FILE* input = std::fopen(argv[1], "rb");
  std::FILE* output = std::fopen(argv[2], "rb");
  std::FILE* answer = std::fopen(argv[3], "rb");
  if (input == nullptr || output == nullptr || answer == nullptr) return 2;
  long long n = 0;
  if (std::fscanf(input, "%lld", &n) != 1) return 2;
  static BlockReader answer_reader(answer), output_reader(output);
  for (long long i = 0; i < n; ++i) {
    std::int64_t expected = 0, found = 0;
    if (!answer_reader.Next(&expected) || !output_reader.Next(&found)) return 2;
    if (found != expected) return 1;
  }
  return 0;
}
