// The benchmark's checker of values on the library: "KIND n" from the input,
// then n values of that kind from the answer and the output, which must
// agree: int64 (ReadInt64), real (ReadReal, the same double) or word
// (ReadWord into a string of at most 20 bytes).

#include <tablecheck/tablecheck.h>

#include <cstdint>
#include <string>

using namespace tablecheck;

namespace {

void CheckTask() {
  const ShortString kind = ReadWord(InputStream);
  const std::int64_t n = ReadInt(InputStream, 0, INT64_MAX, "n");
  if (kind == ShortString("int64", 5)) {
    for (std::int64_t i = 1; i <= n; ++i) {
      const std::int64_t expected = ReadInt64(AnswerStream);
      if (ReadInt64(OutputStream) != expected) FinishWrong("value %lld differs", (long long)i);
    }
  } else if (kind == ShortString("real", 4)) {
    for (std::int64_t i = 1; i <= n; ++i) {
      const double expected = ReadReal(AnswerStream);
      if (ReadReal(OutputStream) != expected) FinishWrong("value %lld differs", (long long)i);
    }
  } else if (kind == ShortString("word", 4)) {
    std::string expected, found;
    for (std::int64_t i = 1; i <= n; ++i) {
      ReadWord(AnswerStream, 20, &expected);
      ReadWord(OutputStream, 20, &found);
      if (found != expected) FinishWrong("value %lld differs", (long long)i);
    }
  } else {
    FinishFault(InputStream, "no such kind of value");
  }
  FinishOk();
}

}  // namespace

int main(int argc, char** argv) { RunChecker(argc, argv, CheckTask); }
