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
// judge's face (NAME, NAME-kattis, NAME-cms). What each part does:
//   checklib/values.h   the readers: words, lines, integers, reals, the end
//   checklib/tokens.h   tokens of any separators, 32- and 16-bit integers
//   checklib/finish.h   the verdicts with a message, and the contestant's message
//   checklib/checker.h  the entry point and what a checker may add to it
//   checklib/check_stream.h, checklib/report.h  the streams and the final report beneath

#ifndef TABLECHECK_TABLECHECK_H_
#define TABLECHECK_TABLECHECK_H_

#include "checklib/check_stream.h"
#include "checklib/checker.h"
#include "checklib/finish.h"
#include "checklib/judge_files.h"
#include "checklib/report.h"
#include "checklib/tokens.h"
#include "checklib/values.h"
#include "checklib/version.h"

#endif  // TABLECHECK_TABLECHECK_H_
