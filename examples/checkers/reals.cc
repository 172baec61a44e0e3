// reals: n real numbers, each within 10^-6 of the answer's, absolute or
// relative.
//
// Input: n (1 <= n <= 1000000). Answer: n reals (nothing after them is read).
// Output: n reals and nothing but blanks after them; the first that is not
// close enough is a wrong answer, with its position and both values.

#include <tablecheck/tablecheck.h>

#include <cstdint>

using namespace tablecheck;

void CheckTask() {
  const std::int64_t n = ReadInt(InputStream, 1, 1000000, "n");
  // The whole output is read before the verdict: a malformed value anywhere
  // is a wrong output format, whatever came before it.
  std::int64_t first_wrong = 0;
  double expected_there = 0, found_there = 0;
  for (std::int64_t i = 1; i <= n; ++i) {
    const double expected = ReadReal(AnswerStream);
    const double found = ReadReal(OutputStream);
    if (first_wrong == 0 && !WithinTolerance(expected, found, 1e-6)) {
      first_wrong = i;
      expected_there = expected;
      found_there = found;
    }
  }
  RequireEnd(OutputStream);
  if (first_wrong != 0) {
    FinishWrong("number %lld: %.12g, the answer %.12g", static_cast<long long>(first_wrong),
                found_there, expected_there);
  }
  FinishOk("%lld numbers", static_cast<long long>(n));
}

int main(int argc, char** argv) { RunChecker(argc, argv, CheckTask); }
