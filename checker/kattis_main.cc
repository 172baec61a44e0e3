// tablecheck-kattis: the table check as an output validator of the problem
// package format (DOMjudge, Kattis, problemtools, BAPCtools):
//
//   tablecheck-kattis <input> <answer> <feedback_dir> [flags] < contestant_output
//
// Exit code 42 accepts, 43 rejects (a wrong answer or a wrong output format);
// anything else is a judge error, so every failure of the check exits 1 with
// its reason on standard error. judgemessage.txt in the feedback folder tells
// the judges why; nothing is ever written for the team.
//
// Of the default validator's flags, those that the table comparison meets are
// taken: case_sensitive (it compares bytes anyway) and space_change_sensitive
// (the blanks are then compared too). Any other flag would promise a
// comparison that this one does not make, and is a failure of the check.

#include <cstring>
#include <string>

#include "checker/judge_message.h"
#include "checker/table_check.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"
#include "checklib/startup.h"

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
               ShownName(feedback_folder.c_str()) + "\n";
    }
    platform::WriteStandardError(reason.data(), reason.size());
    platform::ExitProcess(kExitValidatorFailure);
  }
  platform::ExitProcess(code == VerdictOk ? kExitValidatorAccepted : kExitValidatorRejected);
}

}  // namespace
}  // namespace tablecheck

int main(int argc, char** argv) {
  using namespace tablecheck;
  int count = 0;
  char** words = StartProgram(argc, argv, &count, ReportToValidatorJudge);
  if (count < 4) {
    FailFrontEnd("usage: tablecheck-kattis <input> <answer> <feedback_dir> [flags] < output");
  }
  if (!platform::IsFolder(words[3])) FailFrontEnd("no feedback folder " + ShownName(words[3]));
  feedback_folder = words[3];
  if (feedback_folder.back() != '/') feedback_folder += '/';
  for (int i = 4; i < count; ++i) {
    if (std::strcmp(words[i], "case_sensitive") == 0) continue;  // bytes are compared as they are
    if (std::strcmp(words[i], "space_change_sensitive") == 0) {
      CompareBlanks(true);
      continue;
    }
    FailFrontEnd("the flag " + ShownName(words[i]) +
                 " asks for a comparison that tablecheck does not make (it takes only "
                 "case_sensitive and space_change_sensitive)");
  }
  OpenCheckedFiles(words[1], nullptr, words[2]);
  RunTableCheck();
}
