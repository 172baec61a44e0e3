// The benchmark's checker of values on the library: "KIND n" from the input,
// then n values of that kind from the answer and the output, which must
// agree: int64 (ReadInt64), bounded (ReadInt within [-1000, 1000], named as a
// jury names it), real (ReadReal, within an error of 10^-6), word (ReadWord
// into a string of at most 20 bytes), wordview (the same into a view),
// shortword (ReadWord, a ShortString), line (ReadLine, at most 100 bytes) or
// lineview (the same into a view).

#include <tablecheck/tablecheck.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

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
  } else if (kind == ShortString("bounded", 7)) {
    for (std::int64_t i = 1; i <= n; ++i) {
      const std::int64_t expected = ReadInt64(AnswerStream);
      if (ReadInt(OutputStream, -1000, 1000, "a") != expected) {
        FinishWrong("value %lld differs", (long long)i);
      }
    }
  } else if (kind == ShortString("real", 4)) {
    for (std::int64_t i = 1; i <= n; ++i) {
      const double expected = ReadReal(AnswerStream);
      const double found = ReadReal(OutputStream);
      if (!(std::fabs(found - expected) <= 1e-6 * std::fmax(1.0, std::fabs(expected)))) {
        FinishWrong("value %lld differs", (long long)i);
      }
    }
  } else if (kind == ShortString("word", 4)) {
    std::string expected, found;
    for (std::int64_t i = 1; i <= n; ++i) {
      ReadWord(AnswerStream, 20, &expected);
      ReadWord(OutputStream, 20, &found);
      if (found != expected) FinishWrong("value %lld differs", (long long)i);
    }
  } else if (kind == ShortString("wordview", 8)) {
    std::string_view expected, found;
    for (std::int64_t i = 1; i <= n; ++i) {
      ReadWord(AnswerStream, 20, &expected);
      ReadWord(OutputStream, 20, &found);
      if (found != expected) FinishWrong("value %lld differs", (long long)i);
    }
  } else if (kind == ShortString("shortword", 9)) {
    for (std::int64_t i = 1; i <= n; ++i) {
      const ShortString expected = ReadWord(AnswerStream);
      if (ReadWord(OutputStream) != expected) FinishWrong("value %lld differs", (long long)i);
    }
  } else if (kind == ShortString("lineview", 8)) {
    std::string_view expected, found;
    for (std::int64_t i = 1; i <= n; ++i) {
      ReadLine(AnswerStream, 100, &expected);
      ReadLine(OutputStream, 100, &found);
      if (found != expected) FinishWrong("line %lld differs", (long long)i);
    }
  } else if (kind == ShortString("line", 4)) {
    std::string expected, found;
    for (std::int64_t i = 1; i <= n; ++i) {
      ReadLine(AnswerStream, 100, &expected);
      ReadLine(OutputStream, 100, &found);
      if (found != expected) FinishWrong("line %lld differs", (long long)i);
    }
  } else {
    FinishFault(InputStream, "no such kind of value");
  }
  FinishOk();
}

}  // namespace

int main(int argc, char** argv) { RunChecker(argc, argv, CheckTask); }
