// A contestant's program for the guess interactor's console face under
// Wine, that behaves as its argument says: right (binary search), wrong (a
// guess one too high), malformed (a line of neither form), crash (one
// question, then exit code 3) or silent (a loop that never ends).

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "right";
  char line[64];
  if (std::strcmp(mode, "malformed") == 0) {
    std::printf("hello\n");
    return 0;
  }
  if (std::strcmp(mode, "crash") == 0) {
    std::printf("? 1\n");
    std::fflush(stdout);
    return std::fgets(line, sizeof line, stdin) != nullptr ? 3 : 4;
  }
  if (std::strcmp(mode, "silent") == 0) {
    for (volatile unsigned long long i = 0;; i = i + 1) {
    }
  }
  long long low = 1, high = 1000000000, y = 0;
  for (;;) {
    y = (low + high) / 2;
    std::printf("? %lld\n", y);
    std::fflush(stdout);
    if (std::fgets(line, sizeof line, stdin) == nullptr) return 1;
    if (line[0] == '=') break;
    if (line[0] == '<') {
      high = y - 1;
    } else {
      low = y + 1;
    }
  }
  std::printf("! %lld\n", std::strcmp(mode, "wrong") == 0 ? y + 1 : y);
  return 0;
}
