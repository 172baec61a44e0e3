// shortest_path_input: the input validator of shortest_path's task.
//
// Input: a line "n m", then m lines "u v w", then a line "s t" (1 <= u, v,
// s, t <= n <= 200000, 0 <= m <= 200000, 0 <= w <= 10^9), each value in its
// one form, one space between two values and a line feed after each line.

#include <tablecheck/tablecheck.h>

#include <cstdint>

using namespace tablecheck;

void Validate() {
  const std::int64_t n = ReadStrictInt(InputStream, 1, 200000, "n");
  ReadSpace(InputStream);
  const std::int64_t m = ReadStrictInt(InputStream, 0, 200000, "m");
  ReadNewline(InputStream);
  for (std::int64_t i = 0; i < m; ++i) {
    ReadStrictInt(InputStream, 1, n, "u");
    ReadSpace(InputStream);
    ReadStrictInt(InputStream, 1, n, "v");
    ReadSpace(InputStream);
    ReadStrictInt(InputStream, 0, 1000000000, "w");
    ReadNewline(InputStream);
  }
  ReadStrictInt(InputStream, 1, n, "s");
  ReadSpace(InputStream);
  ReadStrictInt(InputStream, 1, n, "t");
  ReadNewline(InputStream);
  ReadEndOfFile(InputStream);
  FinishOk();
}

int main(int argc, char** argv) { RunChecker(argc, argv, Validate); }
