#include "checklib/checker.h"

#include <cstring>
#include <exception>
#include <string>

#include "checklib/fault_text.h"
#include "checklib/judge_files.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"

namespace tablecheck {
namespace {

const Checker* running_checker = nullptr;
const Checker no_checker;

}  // namespace

const Checker& RunningChecker() {
  return running_checker != nullptr ? *running_checker : no_checker;
}

std::string DescribeVerdictInEnglish(const Verdict& verdict) {
  std::string words;
  switch (verdict.code) {
    case VerdictOk:
      words = "accepted";
      break;
    case VerdictWrongAnswer:
      words = "wrong answer";
      break;
    case VerdictWrongFormat:
      words = "wrong output format";
      break;
    case VerdictFailure:
      words = "failure of the check";
      break;
    default:
      words = "partially correct (" + std::to_string(verdict.points) + " of " +
              std::to_string(verdict.maximum) + " points)";
      break;
  }
  std::string detail = DescribeFaultInEnglish(verdict.fault);
  if (detail.empty()) detail = verdict.message;
  if (detail.empty() && !verdict.comment_is_utf8) {
    // A comment of FinishCheck's, in code page 866: its bytes, shown.
    AppendShown(verdict.comment.data(), verdict.comment.size(), false, &detail);
  }
  return detail.empty() ? words : words + ": " + detail;
}

std::string DescribeForJudges(const Verdict& verdict) {
  const Checker& checker = RunningChecker();
  if (checker.describe != nullptr) {
    std::string words = checker.describe(verdict);
    if (!words.empty()) return words;
  }
  return DescribeVerdictInEnglish(verdict);
}

namespace checker_internal {
namespace {

[[noreturn]] void FailWithoutVerdict(const std::string& how) {
  Verdict verdict;
  verdict.code = VerdictFailure;
  verdict.message = "the check " + how + " without a verdict (a fault of the checker)";
  FinishVerdict(verdict);
}

}  // namespace

char** StartFace(int argc, char** argv, const Checker& checker, VerdictReporter reporter,
                 int* count) {
  running_checker = &checker;
  return StartProgram(argc, argv, count, reporter);
}

void RunCheck() {
  // However the check ends without a verdict, that is the checker's fault:
  // never the accept that a judge would read in exit code 0 or 42.
  platform::OnStrayExit(
      [] { FailWithoutVerdict("ended the process itself (exit or quick_exit)"); });
  std::set_terminate([] { FailWithoutVerdict("ended in std::terminate"); });
  try {
    if (RunningChecker().check != nullptr) RunningChecker().check();
  } catch (const std::exception& exception) {
    FailWithoutVerdict("threw an exception: " + std::string(exception.what()));
  } catch (...) {
    FailWithoutVerdict("threw an exception");
  }
  FailWithoutVerdict("returned");
}

std::string FaceHelp(const std::string& usage, const char* body) {
  std::string help = usage + "\n\n" + body;
  const char* about = RunningChecker().about;
  if (about != nullptr && *about != '\0') help += std::string("\n") + about;
  return help;
}

void TakeCheckerArguments(int first, int count, char** words) {
  const Checker& checker = RunningChecker();
  for (int i = first; i < count;) {
    // A judge that splits its flags on single spaces (DOMjudge) passes an
    // empty word for two spaces in a row: no argument at all.
    if (words[i][0] == '\0') {
      ++i;
      continue;
    }
    int taken = checker.take_argument != nullptr ? checker.take_argument(i, count, words) : 0;
    // The default validator's flags of how strictly text is compared, which
    // BAPCtools passes where it checks the jury's answers as outputs: a
    // checker that reads values has no text comparison for them to change.
    if (taken <= 0 && (std::strcmp(words[i], "case_sensitive") == 0 ||
                       std::strcmp(words[i], "space_change_sensitive") == 0)) {
      taken = 1;
    }
    if (taken <= 0) {
      FailSetup("the argument " + ShownName(words[i]) + " is not one that this checker takes");
    }
    i += taken;
  }
}

}  // namespace checker_internal
}  // namespace tablecheck
