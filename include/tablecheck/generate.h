// A generator of tests: reads its arguments, draws from a random source
// seeded by all of them, and writes one test to standard output, the same
// bytes for the same arguments on every compiler, C++ library, operating
// system and processor.
//
//   #include <tablecheck/generate.h>
//   using namespace tablecheck;
//
//   void Generate(Generation& g) {
//     const std::int64_t n = g.Int(0, 1, 200000, "N");   // the first argument
//     WriteInt(n);
//     WriteNewline();
//     WriteLine(g.random.Permutation(n));
//   }
//
//   int main(int argc, char** argv) { RunGenerator(argc, argv, Generate); }
//
// tablecheck_add_generator(NAME SOURCES ...) in CMake builds it as the one
// program NAME, linked statically as the checkers are. A failure of the
// generator (a missing or malformed argument, a misuse of the random
// source, FailSetup, a write that standard output does not take, an
// exception, an exit of its own) ends it with its reason on standard error
// and exit code 1, so that no judge's tool takes a test cut short for a whole
// one; a generator that returns has written its test, exit code 0.

#ifndef TABLECHECK_GENERATE_H_
#define TABLECHECK_GENERATE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tablecheck/checker.h"
#include "tablecheck/random.h"

namespace tablecheck {

// What RunGenerator hands the generator: the arguments after the program's
// own name, and the random source seeded by all of them
// (Random::FromArguments).
struct Generation {
  int count;  // the arguments, words[0..count)
  char** words;
  Random& random;

  // words[index] as a decimal integer of [low, high] (an optional sign, digits);
  // `name` says in the failure what it is. A missing, malformed or
  // out-of-range argument is a failure.
  std::int64_t Int(int index, std::int64_t low, std::int64_t high, const char* name) const;

  // words[index] as a real of [low, high], as ReadReal takes a real.
  double Real(int index, double low, double high, const char* name) const;

  // words[index] as it stands; missing is a failure.
  const char* Word(int index, const char* name) const;
};

// Runs `generate` and ends the process: exit 0 once its test is written
// whole, exit 1 with the reason on standard error for a failure.
[[noreturn]] void RunGeneratorAs(int argc, char** argv, void (*generate)(Generation& generation),
                                 const char* name);

[[noreturn]] inline void RunGenerator(int argc, char** argv,
                                      void (*generate)(Generation& generation)) {
  RunGeneratorAs(argc, argv, generate, TABLECHECK_CHECKER_NAME);
}

// The writers: buffered bytes for standard output (or a named file), the same on every platform
// (no locale, nothing of printf's). The buffer goes out when it is full and
// when the generator returns; a write that standard output does not take (a
// full disk, a closed pipe) is a failure of the generator.

// From here on the writers write to the file `path`, made anew (an older one
// of that name emptied), and no longer to standard output; what was written
// before goes where it was going. A file that cannot be made or written is a
// failure. WriteToStandardOutput() goes back.
void WriteToFile(const std::string& path);
void WriteToStandardOutput();

// An integer in decimal, a "-" before a negative one.
void WriteInt(std::int64_t value);

// A real with `decimals` digits after the point (0 to 60: none and no point
// for 0), correctly rounded: WriteReal(2.675, 2) writes "2.67", since 2.675
// is a little below it as a double. A real that is not finite is a failure.
void WriteReal(double value, int decimals);

// A real in the shortest form that reads back as the same double, as
// std::to_chars gives it: "0.30000000000000004", "1e+21", "1e-07".
void WriteShortestReal(double value);

// Bytes as they stand.
void WriteText(const std::string& text);
void WriteChar(char byte);
void WriteSpace();
void WriteNewline();

// The values separated by single spaces, then a line feed.
void WriteLine(const std::vector<std::int64_t>& values);

}  // namespace tablecheck

#endif  // TABLECHECK_GENERATE_H_
