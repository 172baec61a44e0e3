// tablecheck: the one header that a checker needs.
//
// A checker is a function that reads the test's input, the contestant's
// output and the jury's answer (InputStream, OutputStream, AnswerStream) and
// ends the run with a verdict; its main is one line:
//
//   #include <tablecheck/tablecheck.h>
//   using namespace tablecheck;
//
//   void CheckTask() {
//     const std::int64_t n = ReadInt(InputStream, 1, 1000000, "n");   // bad input: a failure
//     for (std::int64_t i = 1; i <= n; ++i) {
//       const std::int64_t expected = ReadInt64(AnswerStream);
//       const std::int64_t found = ReadInt64(OutputStream);           // bad output: PE
//       if (found != expected) FinishWrong("number %lld: %lld, not %lld", (long long)i,
//                                          (long long)found, (long long)expected);
//     }
//     FinishOk("%lld numbers", (long long)n);  // more than blanks left in the output: PE
//   }
//
//   int main(int argc, char** argv) { RunChecker(argc, argv, CheckTask); }
//
// tablecheck_add_checker(NAME SOURCES ...) in CMake builds it as every
// judge's face (NAME, NAME-kattis, NAME-cms). What each header holds, each
// with its contracts:
//   tablecheck/streams.h       InputStream, OutputStream, AnswerStream and whose fault is whose
//   tablecheck/readers.h       words, lines, 64-bit and bounded integers, reals, the end
//   tablecheck/finish.h        the verdicts with a message, and the contestant's message
//   tablecheck/checker.h       the entry point, and what a checker may add to it
//   tablecheck/verdict.h       the verdict codes, and a verdict as a checker's describer sees it
//   tablecheck/text.h          values and names made safe for a message
//   tablecheck/validate.h      the strict readers of a validator (tablecheck_add_validator for
//                              an input's, tablecheck_add_answer_validator for an answer's)
//   tablecheck/interact.h      an interactor's messages to the contestant's program
//                              (tablecheck_add_interactor)
//   tablecheck/random.h        random numbers that are the same on every platform, for
//                              generators of tests and interactors that play at random
//   tablecheck/generate.h      a generator's entry point, arguments and writers
//                              (tablecheck_add_generator)
//   tablecheck/short_string.h  ShortString, the string of up to 255 bytes that words come in
//   tablecheck/version.h       the version: the same major version, the same API
//
// These headers are the whole of the library that a checker sees; nothing
// of the streams' insides, the platform or the processor comes with them, so
// a checker that uses them alone builds unchanged when the insides change.

#ifndef TABLECHECK_TABLECHECK_H_
#define TABLECHECK_TABLECHECK_H_

#include "tablecheck/checker.h"
#include "tablecheck/finish.h"
#include "tablecheck/generate.h"
#include "tablecheck/interact.h"
#include "tablecheck/random.h"
#include "tablecheck/readers.h"
#include "tablecheck/short_string.h"
#include "tablecheck/streams.h"
#include "tablecheck/text.h"
#include "tablecheck/validate.h"
#include "tablecheck/verdict.h"
#include "tablecheck/version.h"

#endif  // TABLECHECK_TABLECHECK_H_
