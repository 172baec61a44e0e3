// The faces of a validator, which checks that a test's input is exactly in
// the task's format (tablecheck/validate.h). Two faces, each a library that
// tablecheck_add_validator() links into its own program:
//
//   NAME-kattis [arguments] < input   the problem package format's input
//                                     validator: exit 42 valid, 43 invalid
//   NAME <input> [arguments]          the console, for a jury at its desk:
//                                     exit 0 valid, 1 invalid
//
// The input is the input stream; a fault of what it holds, the check's own
// rejection (FinishWrong, FinishFormat, FinishFault in the input) and
// anything left after an accepted input, a blank even, make it invalid, with
// the reason in one line of English. Anything else (a fault of an argument,
// of the validator or of the host) is a failure: exit 1 in the package
// format's face, a judge error there, and 5 on the console. --constraints_file
// FILE, which `bt constraints` passes, gets each bound that the strict
// readers checked, with the extremes met; the other arguments are the
// validator's.

#include <string>

#include "checklib/check_stream.h"
#include "checklib/faces/face.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"
#include "checklib/validate_bounds.h"

namespace tablecheck {
namespace {

struct Exits {
  int valid;
  int invalid;
  int failure;
};

// What the face keeps of one run: its program's name, the input as the
// messages name it, its exit codes, and the constraints file asked for.
struct ValidatorRun {
  std::string program;
  std::string shown_input;
  Exits exits;
  std::string constraints_file;
} run;

[[noreturn]] void EndWith(int exit_code, const std::string& line) {
  if (!line.empty()) {
    const std::string text = run.program + ": " + FeedbackText(line, kMessageLimit) + "\n";
    if (exit_code == run.exits.valid) {
      platform::WriteStandardOutput(text.data(), text.size());
    } else {
      platform::WriteStandardError(text.data(), text.size());
    }
  }
  platform::ExitProcess(exit_code);
}

void ReportValidation(const Verdict& verdict) {
  const face::FileJudgement judgement = face::JudgeTheFile(verdict, InputStream);
  if (judgement == face::FileJudgement::kFailure && verdict.maximum > 0) {
    EndWith(run.exits.failure,
            "failure of the check: a partial verdict, which a validator does not give");
  }
  if (judgement == face::FileJudgement::kFailure) {
    EndWith(run.exits.failure, face::VerdictForJudges(verdict));
  }
  if (judgement == face::FileJudgement::kInvalid)
    EndWith(run.exits.invalid, run.shown_input + " is invalid: " + face::RejectionWords(verdict));
  // Every byte counts: an input with anything left is not in the format,
  // a byte 26 included.
  if (!AtEnd(InputStream) || ByteTwentySixHere(InputStream)) {
    std::string left = ByteTwentySixHere(InputStream) ? "\x1A" : "";
    while (!AtEnd(InputStream) && left.size() < 16)
      left += static_cast<char>(TakeChar(InputStream));
    EndWith(run.exits.invalid, run.shown_input + " is invalid: it holds " +
                               Shown(ShortString(left.data(), left.size())) +
                               " after what the validator read");
  }
  std::string problem;
  if (!run.constraints_file.empty() &&
      !face::WriteJudgeFile(run.constraints_file, ValidatedBoundLines(run.program.c_str()),
                            &problem)) {
    EndWith(run.exits.failure, "failure of the check: the constraints file " + problem);
  }
  EndWith(run.exits.valid, run.exits.valid == 0 ? run.shown_input + " is valid" : std::string());
}

// Takes --constraints_file FILE out of words[first..*count), the face's own.
void TakeConstraintsFlag(int first, int* count, char** words) {
  int kept = first;
  for (int i = first; i < *count; ++i) {
    if (std::string(words[i]) != "--constraints_file") {
      words[kept++] = words[i];
      continue;
    }
    if (i + 1 == *count || words[i + 1][0] == '\0') FailSetup("--constraints_file names no file");
    run.constraints_file = words[++i];
  }
  *count = kept;
}

// What both faces share once the input is known: the arguments, the other
// streams (none), and the check's run.
[[noreturn]] void Validate(int first, int count, char** words) {
  TakeConstraintsFlag(first, &count, words);
  face::TakeCheckerArguments(first, count, words);
  OpenEmptyStream(OutputStream, "no output", RoleOutput);
  OpenEmptyStream(AnswerStream, "no answer", RoleAnswer);
  face::RunCheck();
}

}  // namespace

#if defined(TABLECHECK_VALIDATOR_CONSOLE)

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
  run.program = name;
  run.exits = Exits{0, 1, 5};
  int count = 0;
  char** words = face::Start(argc, argv, checker, ReportValidation, &count);
  platform::ActOnBreakAtEveryReadAndWrite();
  const std::string usage = "usage: " + run.program + " <input> [arguments]";
  static const char kHelp[] =
      "A validator of a test's input, at the console. Exit code 0: the input is exactly in the\n"
      "task's format. 1: it is not, with the reason on standard error. 5: the input cannot be\n"
      "judged (a fault of an argument, the validator or the host).\n";
  face::AnswerHelpOrVersion(count, words, run.program.c_str(), face::Help(usage, kHelp));
  if (count < 2) FailSetup(usage);
  face::NoteCheckedNames(words[1], nullptr, nullptr);
  run.shown_input = ShownName(words[1]);
  OpenStream(InputStream, words[1], RoleInput);
  InputStream.EveryByteCounts = true;
  Validate(2, count, words);
}

#else

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
  run.program = std::string(name) + "-kattis";
  run.exits = Exits{42, 43, 1};
  int count = 0;
  char** words = face::Start(argc, argv, checker, ReportValidation, &count);
  platform::ActOnBreakAtEveryReadAndWrite();
  const std::string usage = "usage: " + run.program + " [arguments] < input";
  static const char kHelp[] =
      "An input validator of the problem package format (BAPCtools, problemtools, DOMjudge,\n"
      "Kattis). The input comes on standard input. Exit code 42: it is exactly in the task's\n"
      "format. 43: it is not, with the reason on standard error. 1: it cannot be judged (a fault\n"
      "of an argument, the validator or the host). --constraints_file FILE gets each bound that\n"
      "was checked, with the extremes met.\n";
  face::AnswerHelpOrVersion(count, words, run.program.c_str(), face::Help(usage, kHelp));
  face::NoteCheckedNames(nullptr, nullptr, nullptr);
  run.shown_input = "the input";
  face::HintWhereStandardInputIsATerminal(run.program.c_str(), "the input");
  OpenStandardInput(InputStream, kStandardInput, RoleInput);
  InputStream.EveryByteCounts = true;
  Validate(1, count, words);
}

#endif

}  // namespace tablecheck
