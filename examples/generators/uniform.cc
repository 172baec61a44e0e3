// uniform LOW HIGH COUNT [ANY...]: COUNT integers of [LOW, HIGH] (any int64
// values), one a line. Every argument, the extra ones included, takes part in
// the seed, so that `uniform 1 6 10 a` and `uniform 1 6 10 b` are two tests.

#include <tablecheck/generate.h>

#include <cstdint>

using namespace tablecheck;

void Generate(Generation& g) {
  const std::int64_t low = g.Int(0, INT64_MIN, INT64_MAX, "LOW");
  const std::int64_t high = g.Int(1, low, INT64_MAX, "HIGH");
  const std::int64_t count = g.Int(2, 0, 100000000, "COUNT");
  for (std::int64_t i = 0; i < count; ++i) {
    WriteInt(g.random.Int(low, high));
    WriteNewline();
  }
}

int main(int argc, char** argv) { RunGenerator(argc, argv, Generate); }
