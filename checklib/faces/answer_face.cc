// The problem package format's answer validator, as BAPCtools calls one:
//
//   NAME-answer <input> [arguments] < answer
//
// The check reads the input and the jury's answer, which comes on standard
// input; there is no output. Exit code 42 when the check accepts the answer
// and only blanks follow what it read; 43 when the answer is not what the
// input asks for: the check rejects it (FinishWrong, FinishFormat), a reader
// meets a malformed, out-of-range, over-long or missing value in it, or more
// than blanks follow. The reason is one line of English on standard error.
// Anything else (a fault of the input, of an argument, of the checker or of
// the host) exits 1: the answer cannot be judged. Arguments after the input
// are the checker's.

#include <string>

#include "checklib/check_stream.h"
#include "checklib/faces/face.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"

namespace tablecheck {
namespace {

constexpr int kExitAnswerAccepted = 42;
constexpr int kExitAnswerRejected = 43;
constexpr int kExitAnswerNotJudged = 1;

// What the face keeps of one run: its program's name.
struct AnswerRun {
  std::string program;
} run;

[[noreturn]] void EndWith(int exit_code, const std::string& words) {
  if (!words.empty()) {
    const std::string line = run.program + ": " + FeedbackText(words, kMessageLimit) + "\n";
    platform::WriteStandardError(line.data(), line.size());
  }
  platform::ExitProcess(exit_code);
}

void ReportToAnswerJudge(const Verdict& verdict) {
  const face::FileJudgement judgement = face::JudgeTheFile(verdict, AnswerStream);
  if (judgement == face::FileJudgement::kFailure && verdict.maximum > 0) {
    EndWith(kExitAnswerNotJudged,
            "failure of the check: a partial verdict, which an answer validator does not give");
  }
  if (judgement == face::FileJudgement::kFailure) {
    EndWith(kExitAnswerNotJudged, face::VerdictForJudges(verdict));
  }
  const bool rejected = judgement == face::FileJudgement::kInvalid;
  const Checker& checker = face::RunningChecker();
  const std::string problem =
      checker.before_report != nullptr ? checker.before_report(verdict) : "";
  if (!problem.empty()) EndWith(kExitAnswerNotJudged, "failure of the check: " + problem);
  if (rejected) EndWith(kExitAnswerRejected, face::RejectionWords(verdict));
  // As an output, the jury's own answer would be a wrong output format.
  if (!OnlyBlanksLeft(AnswerStream)) {
    EndWith(kExitAnswerRejected, "the answer holds more than blanks after what the check read");
  }
  EndWith(kExitAnswerAccepted, std::string());
}

constexpr char kHelp[] =
    "An answer validator of the problem package format, as BAPCtools calls one. The jury's\n"
    "answer comes on standard input. Exit code 42: the check accepts the answer, and only blanks\n"
    "follow what it read. 43: it does not, with the reason on standard error. 1: the answer\n"
    "cannot be judged (a fault of the input, an argument, the checker or the host).\n";

}  // namespace

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
  run.program = std::string(name) + "-answer";
  int count = 0;
  char** words = face::Start(argc, argv, checker, ReportToAnswerJudge, &count);
  // No console write comes as the check goes: a break acts at the next read or write.
  platform::ActOnBreakAtEveryReadAndWrite();
  const std::string usage = "usage: " + run.program + " <input> [arguments] < answer";
  face::AnswerHelpOrVersion(count, words, run.program.c_str(), face::Help(usage, kHelp));
  if (count < 2) FailSetup(usage);
  face::NoteCheckedNames(words[1], nullptr, nullptr);
  face::TakeCheckerArguments(2, count, words);
  OpenStream(InputStream, words[1], RoleInput);
  OpenEmptyStream(OutputStream, "no output", RoleOutput);
  face::HintWhereStandardInputIsATerminal(run.program.c_str(), "the answer");
  OpenStandardInput(AnswerStream, kStandardInput, RoleAnswer);
  // To the strict readers, a byte 26 is a byte like any other.
  AnswerStream.EveryByteCounts = true;
  face::RunCheck();
}

}  // namespace tablecheck
