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
// --constraints_file FILE, which `bt constraints` passes, gets the table's
// size. No file that the judge reads back is ever one of the checked files.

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
// Where BAPCtools wants the table's bounds (--constraints_file); empty when
// it does not ask.
std::string constraints_file;

void ReportToValidatorJudge(const Verdict& verdict) {
  VerdictCode code = verdict.code;
  std::string message = DescribeVerdict(verdict) + "\n";
  std::string problem;
  if (!constraints_file.empty() &&
      !WriteJudgeFile(constraints_file, ConstraintLines(), &problem)) {
    code = VerdictFailure;
    message = "failure of the check: the constraints file " + problem + "\n";
  }
  if (!feedback_folder.empty() &&
      !WriteJudgeFile(feedback_folder + "judgemessage.txt", message, &problem) &&
      code != VerdictFailure) {
    code = VerdictFailure;
    message = "failure of the check: judgemessage.txt in the feedback folder: " + problem + "\n";
  }
  if (code == VerdictFailure) {
    const std::string reason = "tablecheck-kattis: " + message;
    platform::WriteStandardError(reason.data(), reason.size());
    platform::ExitProcess(kExitValidatorFailure);
  }
  platform::ExitProcess(code == VerdictOk ? kExitValidatorAccepted : kExitValidatorRejected);
}

constexpr char kHelp[] =
    "usage: tablecheck-kattis <input> <answer> <feedback_dir> [flags] < output\n"
    "\n"
    "The table check as an output validator of the problem package format (DOMjudge, Kattis,\n"
    "problemtools, BAPCtools). The contestant's output comes on standard input.\n"
    "\n"
    "Exit code 42: accepted. 43: a wrong answer or a wrong output format. 1: a failure of the\n"
    "check, the jury's or the host's fault, with its reason on standard error. judgemessage.txt in\n"
    "the feedback folder says why, for the judges.\n"
    "\n"
    "Flags: case_sensitive (bytes are compared anyway), space_change_sensitive (the blanks are\n"
    "compared too, byte for byte), --constraints_file FILE (the table's size, for bt constraints).\n"
    "Any other flag is a failure of the check.\n";

}  // namespace
}  // namespace tablecheck

int main(int argc, char** argv) {
  using namespace tablecheck;
  int count = 0;
  char** words = StartProgram(argc, argv, &count, ReportToValidatorJudge);
  AnswerHelpOrVersion(count, words, "tablecheck-kattis", kHelp);
  if (count < 4) {
    FailFrontEnd("usage: tablecheck-kattis <input> <answer> <feedback_dir> [flags] < output");
  }
  NoteCheckedNames(words[1], nullptr, words[2]);
  if (!platform::IsFolder(words[3])) FailFrontEnd("no feedback folder " + ShownName(words[3]));
  feedback_folder = words[3];
  if (feedback_folder.back() != '/') feedback_folder += '/';
  for (int i = 4; i < count; ++i) {
    // A judge that splits its flags on single spaces (DOMjudge) passes an
    // empty word for two spaces in a row: no flag at all.
    if (words[i][0] == '\0') continue;
    if (std::strcmp(words[i], "case_sensitive") == 0) continue;  // bytes are compared as they are
    if (std::strcmp(words[i], "space_change_sensitive") == 0) {
      CompareBlanks(true);
      continue;
    }
    if (std::strcmp(words[i], "--constraints_file") == 0) {
      if (i + 1 == count || words[i + 1][0] == '\0') {
        FailFrontEnd("--constraints_file names no file");
      }
      constraints_file = words[++i];
      continue;
    }
    FailFrontEnd("the flag " + ShownName(words[i]) +
                 " asks for a comparison that tablecheck does not make (it takes only "
                 "case_sensitive and space_change_sensitive)");
  }
  OpenCheckedFiles(words[1], nullptr, words[2]);
  RunTableCheck();
}
