// A checker's entry point. A checker is one function that reads the three
// streams and ends the run with a verdict; RunChecker does the rest: it makes
// the process ready, reads the command line of the judge whose face the
// program is linked with, opens the streams and runs the check.
//
//   int main(int argc, char** argv) { tablecheck::RunChecker(argc, argv, CheckTask); }
//
// Which judge's face it is, is chosen when the program is linked: the
// console and result file (NAME INPUT OUTPUT ANSWER [RESULT]), the problem
// package format (NAME-kattis INPUT ANSWER FEEDBACK_DIR [ARGS] < OUTPUT) or
// CMS (NAME-cms INPUT CORRECT CONTESTANT). tablecheck_add_checker() in CMake
// builds all three from one source.

#ifndef TABLECHECK_CHECKER_H_
#define TABLECHECK_CHECKER_H_

#include <string>

#include "tablecheck/verdict.h"

// The checker's name, from which each face's program takes its own
// ("NAME", "NAME-kattis", "NAME-cms"); tablecheck_add_checker() sets it.
#ifndef TABLECHECK_CHECKER_NAME
#define TABLECHECK_CHECKER_NAME "checker"
#endif
// The checker's own version, which --version shows beside the library's;
// tablecheck_add_checker(NAME VERSION V) sets it. Empty: none.
#ifndef TABLECHECK_CHECKER_VERSION
#define TABLECHECK_CHECKER_VERSION ""
#endif

namespace tablecheck {

// The language of the console face's own words: the verdict's text and a
// fault's words. A checker's messages are in whatever it writes them in.
enum class ConsoleLanguage : unsigned char {
  // "WA wrong answer", "the output file out holds \"x\" where an integer (n)
  // is expected"
  kEnglish,
  // In code page 866, as tablecheck's verdicts: "WA Неверный ответ",
  // "Выходной файл out: вместо \"x\" ожидалось целое число (n)"
  kRussian,
  // tablecheck's own short texts, which its result files have always held:
  // "Вместо \"x\" ожидалось целое число". They name a jury's file, but
  // neither the output nor, mostly, the value.
  kRussianShort,
};

struct Checker {
  // Reads the streams and ends the run with a verdict (FinishOk and the
  // like, or a reader's fault). One that returns has failed to give a
  // verdict: a failure of the check.
  void (*check)() = nullptr;

  // What the checker does, one paragraph of English with its lines ended,
  // for --help. May be null.
  const char* about = nullptr;

  // The judges' words for a verdict, one line of English with every token
  // shown (see Shown), where the checker knows more than the library about
  // where a fault stands. An empty answer, or a null describer, leaves the
  // words to the library: "wrong answer: " and the verdict's message, or
  // the fault as the library words it.
  std::string (*describe)(const Verdict& verdict) = nullptr;

  // Given each argument after the ones that the face takes itself (the
  // problem package format's flags, words[index] of `count`); returns how
  // many words it takes from there, at least 1, or 0 for one that it does
  // not know, which ends the run as a failure of the check. It may end the
  // run itself with FailSetup and a reason of its own. Null: the checker
  // takes no argument at all. Empty words are skipped before it is asked;
  // case_sensitive and space_change_sensitive, which BAPCtools passes where
  // it checks the jury's answers as outputs, are taken as meaning nothing
  // where the checker does not take them itself.
  int (*take_argument)(int index, int count, char** words) = nullptr;

  // Called in the faces of other judges with the settled verdict, before any
  // file of the judge's is written, for the files of the checker's own (a
  // constraints file): a non-empty answer is the reason why the check
  // failed after all. May be null.
  std::string (*before_report)(const Verdict& verdict) = nullptr;

  // The checker's own version ("2.1"), which --version shows beside the
  // library's. Null: TABLECHECK_CHECKER_VERSION, where RunChecker runs it.
  const char* version = nullptr;

  // The one language of the console face and its result file.
  ConsoleLanguage console_language = ConsoleLanguage::kEnglish;
};

// Runs `checker` as the face that the program is linked with; `name` is the
// checker's name, from which the face takes its program's ("NAME-kattis").
// Never returns.
[[noreturn]] void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name);

[[noreturn]] inline void RunChecker(int argc, char** argv, const Checker& checker) {
  Checker versioned = checker;  // lives as long as the run: RunCheckerAs never returns
  if (versioned.version == nullptr) versioned.version = TABLECHECK_CHECKER_VERSION;
  RunCheckerAs(argc, argv, versioned, TABLECHECK_CHECKER_NAME);
}

[[noreturn]] inline void RunChecker(int argc, char** argv, void (*check)()) {
  Checker checker;
  checker.check = check;
  RunChecker(argc, argv, checker);
}

// Ends the run as a failure of the check for a reason of the checker's or
// the face's own (an argument that it does not take, say), given in English
// with every name shown (ShownName); it reaches the judges as the verdict's
// message. Never returns.
[[noreturn]] void FailSetup(const std::string& reason);

// The library's words: "accepted", "wrong answer", "partially correct (P of
// M points)", "wrong output format", "failure of the check", each followed
// by ": " and the verdict's message or its fault's words where it has one.
std::string DescribeVerdictInEnglish(const Verdict& verdict);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKER_H_
