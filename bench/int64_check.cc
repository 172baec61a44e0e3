// The benchmark's checker of 64-bit integers, on the library: n from the
// input, then n integers from the answer and the output, which must agree.

#include <tablecheck/tablecheck.h>

#include <cstdint>

using namespace tablecheck;

void CheckTask() {
  const std::int64_t n = ReadInt(InputStream, 0, INT64_MAX, "n");
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::int64_t expected = ReadInt64(AnswerStream);
    if (ReadInt64(OutputStream) != expected) FinishWrong("number %lld differs", static_cast<long long>(i));
  }
  FinishOk();
}

int main(int argc, char** argv) { RunChecker(argc, argv, CheckTask); }
