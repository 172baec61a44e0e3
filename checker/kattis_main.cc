// tablecheck-kattis: the table check as an output validator of the problem
// package format (DOMjudge, Kattis, problemtools, BAPCtools):
//
//   tablecheck-kattis <input> <answer> <feedback_dir> < contestant_output
//
// Exit code 42 accepts, 43 rejects (a wrong answer or a wrong output format);
// anything else is a judge error, so every failure of the check exits 1 with
// its reason on standard error. judgemessage.txt in the feedback folder tells
// the judges why; nothing is ever written for the team.

#include <string>

#include "checker/judge_message.h"
#include "checker/table_check.h"
#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"

namespace tablecheck {
namespace {

// The feedback folder with a separator behind it; empty until it is known
// to exist.
std::string feedback_folder;

void ReportToValidatorJudge(VerdictCode code, const ShortString& comment) {
  const std::string message = DescribeVerdict(code, comment) + "\n";
  const bool written = !feedback_folder.empty() &&
                       platform::WriteWholeFile((feedback_folder + "judgemessage.txt").c_str(),
                                                message.data(), message.size());
  if (code == VerdictFailure || !written) {
    std::string reason = "tablecheck-kattis: " + message;
    if (code != VerdictFailure) {
      reason = "tablecheck-kattis: failure of the check: judgemessage.txt cannot be written in " +
               EscapedName(feedback_folder.c_str()) + "\n";
    }
    platform::WriteStandardError(reason.data(), reason.size());
    platform::ExitProcess(kExitValidatorFailure);
  }
  platform::ExitProcess(code == VerdictOk ? kExitValidatorAccepted : kExitValidatorRejected);
}

[[noreturn]] void Fail(const std::string& reason) {
  FinishCheck(VerdictFailure, ShortString(reason.data(), reason.size()));
}

}  // namespace
}  // namespace tablecheck

int main(int argc, char** argv) {
  using namespace tablecheck;
  platform::InitConsole();
  SetVerdictReporter(ReportToValidatorJudge);
  int count = 0;
  char** words = platform::Arguments(argc, argv, &count);
  if (count < 4) Fail("usage: tablecheck-kattis <input> <answer> <feedback_dir> < output");
  if (!platform::IsFolder(words[3])) Fail(std::string("no feedback directory ") + words[3]);
  feedback_folder = words[3];
  if (feedback_folder.back() != '/') feedback_folder += '/';
  // The table's comparison takes no options: a flag would change nothing, so
  // a jury that passes one has asked for something else.
  if (count > 4) Fail(std::string("unknown flag ") + words[4]);

  OpenStream(InputStream, words[1], RoleInput);
  OpenStandardInput(OutputStream, "standard input", RoleOutput);
  OpenStream(AnswerStream, words[2], RoleAnswer);
  RunTableCheck();
}
