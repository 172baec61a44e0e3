// A generator's face, its one program:
//
//   NAME [arguments]
//
// Every argument is the generator's, and all of them seed its random source;
// the test goes to standard output. Exit 0 once the test is written whole;
// a failure of the generator ends it with exit code 1 and "NAME: failure of
// the generator: REASON" on standard error.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"
#include "checklib/writers.h"
#include "tablecheck/generate.h"
#include "tablecheck/readers.h"
#include "tablecheck/text.h"

namespace tablecheck {
namespace {

// What the face keeps of one run: its program's name.
struct GeneratorRun {
  std::string program = "generator";
} run;

constexpr int kExitGeneratorFailure = 1;

[[noreturn]] void EndWithFailure(const std::string& reason) {
  const std::string line =
      run.program + ": failure of the generator: " + FeedbackText(reason, kMessageLimit) + "\n";
  platform::WriteStandardError(line.data(), line.size());
  platform::ExitProcess(kExitGeneratorFailure);
}

// Every verdict ends a generator as a failure: FailSetup's (a misuse, a write
// that failed), and any other, which a generator does not give.
void ReportGeneration(const Verdict& verdict) {
  if (verdict.code == VerdictFailure && !verdict.message.empty()) EndWithFailure(verdict.message);
  EndWithFailure("it ended with a verdict, which a generator does not give (" +
                 DescribeVerdictInEnglish(verdict) + ")");
}

std::string Ordinal(int index) {
  const int n = index + 1;
  const char* suffix = n % 100 >= 11 && n % 100 <= 13 ? "th"
                       : n % 10 == 1                  ? "st"
                       : n % 10 == 2                  ? "nd"
                       : n % 10 == 3                  ? "rd"
                                                      : "th";
  return std::to_string(n) + suffix;
}

// The argument's words for a failure: "the argument N (the 1st)".
std::string ArgumentWords(int index, const char* name) {
  return "the argument " + ShownName(name) + " (the " + Ordinal(index) + ")";
}

}  // namespace

const char* Generation::Word(int index, const char* name) const {
  if (index < 0 || index >= count) FailSetup(ArgumentWords(index, name) + " is missing");
  return words[index];
}

std::int64_t Generation::Int(int index, std::int64_t low, std::int64_t high,
                             const char* name) const {
  const char* text = Word(index, name);
  std::int64_t value = 0;
  if (!ParseInt64(text, std::strlen(text), &value) || value < low || value > high) {
    FailSetup(ArgumentWords(index, name) + " is " + ShownName(text) + ", not an integer of [" +
              std::to_string(low) + ", " + std::to_string(high) + "]");
  }
  return value;
}

double Generation::Real(int index, double low, double high, const char* name) const {
  const char* text = Word(index, name);
  double value = 0;
  bool out_of_range = false;
  if (!ParseReal(text, std::strlen(text), &value, &out_of_range) || !(value >= low) ||
      !(value <= high)) {
    char bounds[80];
    std::snprintf(bounds, sizeof bounds, "[%.17g, %.17g]", low, high);
    FailSetup(ArgumentWords(index, name) + " is " + ShownName(text) + ", not a real of " + bounds);
  }
  return value;
}

void RunGeneratorAs(int argc, char** argv, void (*generate)(Generation& generation),
                    const char* name) {
  run.program = name;
  int count = 0;
  char** words = StartProgram(argc, argv, &count, ReportGeneration);
  // However else the generator ends, its test may be cut short: a failure.
  platform::OnStrayExit([] { EndWithFailure("it ended the process itself (exit or quick_exit)"); });
  std::set_terminate([] { EndWithFailure("it ended in std::terminate"); });
  Random random = Random::FromArguments(count, words);
  Generation generation{count > 0 ? count - 1 : 0, count > 0 ? words + 1 : words, random};
  try {
    generate(generation);
  } catch (const std::exception& exception) {
    EndWithFailure("it threw an exception: " + std::string(exception.what()));
  } catch (...) {
    EndWithFailure("it threw an exception");
  }
  FinishWrites();
  platform::ExitProcess(0);
}

}  // namespace tablecheck
