// The program that talks with the benchmark's interactors: n questions
// "? i", each waiting for its answer, which must be i + 1.
//
//   echo_peer <n>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const long long n = std::strtoll(argv[1], nullptr, 10);
  char line[64];
  for (long long i = 0; i < n; ++i) {
    std::printf("? %lld\n", i);
    std::fflush(stdout);
    if (std::fgets(line, sizeof line, stdin) == nullptr || std::strtoll(line, nullptr, 10) != i + 1) return 1;
  }
  return 0;
}
