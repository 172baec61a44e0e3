// The benchmark's fast plain generator of k-generator: the same draws as
// printf_generator, written by std::to_chars into a buffer that fwrite
// empties.
//
//   to_chars_generator COUNT > file

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const long long count = std::atoll(argv[1]);
  std::mt19937_64 engine(20270104);
  std::uniform_int_distribution<long long> draw(0, 1000000000000LL);
  static char buffer[1 << 16];
  size_t used = 0;
  for (long long i = 0; i < count; ++i) {
    if (sizeof buffer - used < 32) {
      if (std::fwrite(buffer, 1, used, stdout) != used) return 1;
      used = 0;
    }
    used = static_cast<size_t>(
        std::to_chars(buffer + used, buffer + sizeof buffer, draw(engine)).ptr - buffer);
    buffer[used++] = '\n';
  }
  return std::fwrite(buffer, 1, used, stdout) == used && std::fflush(stdout) == 0 ? 0 : 1;
}
