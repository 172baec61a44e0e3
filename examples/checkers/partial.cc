// partial: n 64-bit integers, scored by how many stand where the answer's do.
//
// Input: n (1 <= n <= 100000). Answer and output: n integers each; in the
// output nothing but blanks after them, in the answer nothing after them is
// read. With k positions equal: all of them accepted, none a wrong answer,
// otherwise k of n points, and the contestant is told how many.

#include <tablecheck/tablecheck.h>

#include <cstdint>
#include <vector>

using namespace tablecheck;

void CheckTask() {
  const std::int64_t n = ReadInt(InputStream, 1, 100000, "n");
  std::vector<std::int64_t> answer(static_cast<size_t>(n));
  for (std::int64_t& value : answer) value = ReadInt64(AnswerStream);
  std::int64_t equal = 0;
  for (const std::int64_t expected : answer) equal += ReadInt64(OutputStream) == expected;
  RequireEnd(OutputStream);
  if (equal == n) FinishOk("all %lld numbers", static_cast<long long>(n));
  if (equal == 0) FinishWrong("none of the %lld numbers", static_cast<long long>(n));
  SetContestantMessage("%lld of %lld numbers are right", static_cast<long long>(equal),
                       static_cast<long long>(n));
  FinishPartial(equal, n, "%lld of %lld numbers", static_cast<long long>(equal),
                static_cast<long long>(n));
}

int main(int argc, char** argv) { RunChecker(argc, argv, CheckTask); }
