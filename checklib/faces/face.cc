#include "checklib/faces/face.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"
#include "tablecheck/version.h"

namespace tablecheck {
namespace face {
namespace {

static_assert(platform::kInPlaceLimit > kMessageLimit + 1,
              "a judge's message file must fit a write in place");

// What the faces share of one run: the checker that runs, and the checked
// files' names as the command line gives them, with whether standard input
// brings one.
struct SharedRun {
  const Checker* checker = nullptr;
  const char* checked_names[3] = {nullptr, nullptr, nullptr};
  bool checked_standard_input = false;
} run;

const Checker no_checker;

// Whether writing `name` would write over a checked file.
bool IsCheckedFile(const char* name) {
  if (NamesACheckedFile(name)) return true;
  for (const char* checked : run.checked_names) {
    if (checked == nullptr) continue;
    if (std::strcmp(name, checked) == 0 || platform::WouldReplaceEntry(name, checked) ||
        platform::NameTheSameFile(name, checked)) {
      return true;
    }
  }
  const platform::FileHandle input = platform::StandardInput();
  return run.checked_standard_input && input != platform::kNoFile &&
         platform::NamesOpenFile(name, input);
}

[[noreturn]] void FailWithoutVerdict(const std::string& how) {
  Verdict verdict;
  verdict.code = VerdictFailure;
  verdict.message = "the check " + how + " without a verdict (a fault of the checker)";
  FinishVerdict(verdict);
}

}  // namespace

char** Start(int argc, char** argv, const Checker& checker, VerdictReporter reporter, int* count) {
  run.checker = &checker;
  return StartProgram(argc, argv, count, reporter);
}

const Checker& RunningChecker() {
  return run.checker != nullptr ? *run.checker : no_checker;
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

void RunCheck() {
  // However the check ends without a verdict, that is the checker's fault:
  // never the accept that a judge would read in exit code 0 or 42.
  platform::OnStrayExit(
      [] { FailWithoutVerdict("ended the process itself (exit or quick_exit)"); });
  std::set_terminate([] { FailWithoutVerdict("ended in std::terminate"); });
  // A fault of the output's waits for the check's own verdict, so that a
  // short answer met later is still the jury's fault.
  DeferOutputFaults(true);
  try {
    if (RunningChecker().check != nullptr) RunningChecker().check();
  } catch (const std::exception& exception) {
    FailWithoutVerdict("threw an exception: " + std::string(exception.what()));
  } catch (...) {
    FailWithoutVerdict("threw an exception");
  }
  FailWithoutVerdict("returned");
}

std::string Help(const std::string& usage, const char* body) {
  std::string help = usage + "\n\n" + body;
  const char* about = RunningChecker().about;
  if (about != nullptr && *about != '\0') help += std::string("\n") + about;
  return help;
}

void AnswerHelpOrVersion(int count, char** words, const char* program, const std::string& help) {
  if (count != 2) return;
  std::string text;
  if (std::strcmp(words[1], "--help") == 0) {
    text = help;
  } else if (std::strcmp(words[1], "--version") == 0) {
    const char* own = RunningChecker().version;
    text = own != nullptr && *own != '\0'
               ? std::string(program) + " " + own + " (tablecheck " TABLECHECK_VERSION ")\n"
               : std::string(program) + " (tablecheck) " TABLECHECK_VERSION "\n";
  } else {
    return;
  }
  platform::ExitProcess(platform::WriteStandardOutput(text.data(), text.size()) ? 0 : 1);
}

void HintWhereStandardInputIsATerminal(const char* program, const char* what) {
  if (!platform::IsTerminal(platform::StandardInput())) return;
  const std::string hint = std::string(program) + ": reading " + what +
                           " from the terminal, up to the end of the input (Ctrl-D, or Ctrl-Z "
                           "and Enter on Windows)\n";
  platform::WriteStandardError(hint.data(), hint.size());
}

bool IsFaultOfTheData(const Fault& fault, const CheckStream& stream) {
  // A file that is not there, or is no file (a folder), holds nothing to judge.
  if (fault.stream != &stream || stream.Missing) return false;
  switch (fault.kind) {
    case FaultKind::kEndOfData:
    case FaultKind::kMalformed:
    case FaultKind::kOutOfRange:
    case FaultKind::kTooLong:
    case FaultKind::kReadPastEnd:
    case FaultKind::kTrailingData:
    case FaultKind::kText:
    case FaultKind::kTask:
      return true;
    default:
      return false;
  }
}

FileJudgement JudgeTheFile(const Verdict& verdict, const CheckStream& stream) {
  if (verdict.maximum > 0) return FileJudgement::kFailure;
  const VerdictCode code = verdict.code;
  if (code == VerdictOk) return FileJudgement::kValid;
  if (code == VerdictWrongAnswer || code == VerdictWrongFormat ||
      (code == VerdictFailure && IsFaultOfTheData(verdict.fault, stream))) {
    return FileJudgement::kInvalid;
  }
  return FileJudgement::kFailure;
}

std::string VerdictForJudges(const Verdict& verdict) {
  const Checker& checker = RunningChecker();
  if (checker.describe != nullptr) {
    std::string words = checker.describe(verdict);
    if (!words.empty()) return words;
  }
  return DescribeVerdictInEnglish(verdict);
}

std::string RejectionWords(const Verdict& verdict) {
  Verdict rejected = verdict;
  rejected.code = VerdictWrongFormat;
  const std::string words = VerdictForJudges(rejected);
  const std::string label = "wrong output format: ";
  return words.compare(0, label.size(), label) == 0 ? words.substr(label.size()) : words;
}

std::string ScoreText(std::int64_t points, std::int64_t maximum) {
  double share = static_cast<double>(static_cast<long double>(points) / maximum);
  // A share short of the whole never rounds up to it, where a judge would
  // take it for full marks.
  if (points < maximum && share >= 1) share = std::nextafter(1.0, 0.0);
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", share);
  return text;
}

void NoteCheckedNames(const char* input, const char* output, const char* answer) {
  run.checked_names[0] = input;
  run.checked_names[1] = output;
  run.checked_names[2] = answer;
  run.checked_standard_input = input == nullptr || output == nullptr || answer == nullptr;
}

bool WriteJudgeFile(const std::string& name, const std::string& contents, std::string* problem) {
  if (IsCheckedFile(name.c_str())) {
    *problem = ShownName(name.c_str()) + " is one of the checked files and is never written";
    return false;
  }
  if (!platform::WriteWholeFile(name.c_str(), contents.data(), contents.size())) {
    *problem = ShownName(name.c_str()) + " cannot be written";
    return false;
  }
  return true;
}

bool RemoveJudgeFile(const std::string& name, std::string* problem) {
  if (IsCheckedFile(name.c_str())) {
    *problem = ShownName(name.c_str()) + " is one of the checked files and is never removed";
    return false;
  }
  // A folder that refuses changes to its entries may still let its files
  // be written in place: emptied, the file says nothing.
  if (!platform::RemoveFile(name.c_str()) && !platform::WriteWholeFile(name.c_str(), "", 0)) {
    *problem = ShownName(name.c_str()) + ", an earlier run's, can be neither removed nor emptied";
    return false;
  }
  return true;
}

}  // namespace face
}  // namespace tablecheck
