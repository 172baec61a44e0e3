// The benchmark's plain generator of k-generator: COUNT integers of
// [0, 10^12], one a line, drawn by std::mt19937_64 and
// std::uniform_int_distribution and written by printf, as a jury writes one
// without the library.
//
//   printf_generator COUNT > file

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const long long count = std::atoll(argv[1]);
  std::mt19937_64 engine(20270104);
  std::uniform_int_distribution<long long> draw(0, 1000000000000LL);
  for (long long i = 0; i < count; ++i) std::printf("%lld\n", draw(engine));
  return std::fflush(stdout) == 0 ? 0 : 1;
}
