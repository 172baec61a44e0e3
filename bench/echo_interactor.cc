// The benchmark's interactor on the library: n from the input, then n
// questions "? y" from the program, each answered with a line y + 1.

#include <tablecheck/tablecheck.h>

#include <cstdint>

using namespace tablecheck;

void Interact() {
  const std::int64_t n = ReadInt(InputStream, 0, INT64_MAX, "n");
  for (std::int64_t i = 0; i < n; ++i) {
    if (!(ReadWord(OutputStream) == ShortString("?", 1))) FinishFormat("no question");
    SendToContestant("%lld\n", static_cast<long long>(ReadInt64(OutputStream) + 1));
  }
  FinishOk();
}

int main(int argc, char** argv) { RunChecker(argc, argv, Interact); }
