// The same interactor written by hand, as a jury would without the library:
// fgets for each question, printf and a flush for each answer.
//
//   echo_loop <input> <answer> <feedback_dir> < program's output > program's input

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  std::FILE* input = std::fopen(argv[1], "r");
  long long n = 0;
  if (input == nullptr || std::fscanf(input, "%lld", &n) != 1) return 1;
  char line[64];
  for (long long i = 0; i < n; ++i) {
    if (std::fgets(line, sizeof line, stdin) == nullptr || line[0] != '?') return 43;
    std::printf("%lld\n", std::strtoll(line + 1, nullptr, 10) + 1);
    std::fflush(stdout);
  }
  return 42;
}
