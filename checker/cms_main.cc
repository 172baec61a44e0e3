// tablecheck-cms: the table check as a CMS checker (comparator):
//
//   tablecheck-cms <input> <correct_output> <contestant_output> [ignored...]
//
// Standard output gets the outcome, 1.0 or 0.0; standard error first the
// text for the contestant, CMS's own translate:success or translate:wrong,
// which never shows the jury's tokens, then an ADMIN_MESSAGE line that tells
// the administrators why. A failure of the check exits non-zero with its
// reason on standard error, so that CMS reports an evaluation error.

#include <string>

#include "checker/judge_message.h"
#include "checker/table_check.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"
#include "checklib/startup.h"

namespace tablecheck {
namespace {

void ReportToCms(const Verdict& verdict) {
  const VerdictCode code = verdict.code;
  const std::string diagnosis = DescribeVerdict(verdict);
  if (code == VerdictFailure) {
    const std::string reason = "tablecheck-cms: " + diagnosis + "\n";
    platform::WriteStandardError(reason.data(), reason.size());
    platform::ExitProcess(kExitCmsFailure);
  }
  const bool accepted = code == VerdictOk;
  const std::string outcome = accepted ? "1.0\n" : "0.0\n";
  const std::string text = std::string(accepted ? "translate:success\n" : "translate:wrong\n") +
                           "ADMIN_MESSAGE: " + diagnosis + "\n";
  // A score that does not reach CMS is no outcome at all: CMS must report an
  // evaluation error, not read the silence.
  if (!platform::WriteStandardOutput(outcome.data(), outcome.size())) {
    static constexpr char kLost[] =
        "tablecheck-cms: failure of the check: the outcome cannot be written to standard output\n";
    platform::WriteStandardError(kLost, sizeof kLost - 1);
    platform::ExitProcess(kExitCmsFailure);
  }
  platform::WriteStandardError(text.data(), text.size());
  platform::ExitProcess(kExitCmsJudged);
}

constexpr char kHelp[] =
    "usage: tablecheck-cms <input> <correct_output> <contestant_output>\n"
    "\n"
    "The table check as a CMS checker (comparator). Standard output gets the outcome, 1.0 or 0.0;\n"
    "standard error the contestant's text (translate:success or translate:wrong), then an\n"
    "ADMIN_MESSAGE line that tells the administrators why. A failure of the check, the jury's or\n"
    "the host's fault, exits 1 with its reason on standard error: an evaluation error in CMS.\n"
    "Further arguments are ignored.\n";

}  // namespace
}  // namespace tablecheck

int main(int argc, char** argv) {
  using namespace tablecheck;
  int count = 0;
  char** words = StartProgram(argc, argv, &count, ReportToCms);
  AnswerHelpOrVersion(count, words, "tablecheck-cms", kHelp);
  if (count < 4) FailFrontEnd("usage: tablecheck-cms <input> <correct_output> <contestant_output>");
  OpenCheckedFiles(words[1], words[3], words[2]);
  RunTableCheck();
}
