// CMS's face, a checker (comparator) as CMS calls one:
//
//   NAME-cms <input> <correct_output> <contestant_output> [ignored...]
//
// Standard output gets the outcome, 1.0, 0.0 or a partial verdict's share;
// standard error first the text for the contestant (the checker's message
// for the contestant, or else CMS's own translate:success, translate:partial
// or translate:wrong, which never show the jury's data), then an
// ADMIN_MESSAGE line that tells the administrators why. A failure of the
// check exits non-zero with its reason on standard error, so that CMS
// reports an evaluation error.

#include <string>

#include "checklib/faces/face.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"
#include "tablecheck/finish.h"

namespace tablecheck {
namespace {

std::string program;

void ReportToCms(const Verdict& verdict) {
  const VerdictCode code = verdict.code;
  const std::string diagnosis = CmsLine(face::VerdictForJudges(verdict));
  if (code == VerdictFailure) {
    const std::string reason = program + ": " + diagnosis + "\n";
    platform::WriteStandardError(reason.data(), reason.size());
    platform::ExitProcess(kExitCmsFailure);
  }
  const bool partial = verdict.maximum > 0;
  const std::string outcome = (partial ? face::ScoreText(verdict.points, verdict.maximum)
                               : code == VerdictOk ? "1.0"
                                                   : "0.0") +
                              "\n";
  std::string contestant = CmsLine(verdict.contestant_message);
  if (contestant.empty()) {
    contestant = code == VerdictOk ? "translate:success"
                 : partial         ? "translate:partial"
                                   : "translate:wrong";
  }
  const std::string text = contestant + "\nADMIN_MESSAGE: " + diagnosis + "\n";
  // A score that does not reach CMS is no outcome at all: CMS must report an
  // evaluation error, not read the silence.
  if (!platform::WriteStandardOutput(outcome.data(), outcome.size())) {
    const std::string lost =
        program + ": failure of the check: the outcome cannot be written to standard output\n";
    platform::WriteStandardError(lost.data(), lost.size());
    platform::ExitProcess(kExitCmsFailure);
  }
  platform::WriteStandardError(text.data(), text.size());
  platform::ExitProcess(kExitCmsJudged);
}

constexpr char kHelp[] =
    "A CMS checker (comparator). Standard output gets the outcome, 1.0, 0.0 or a partial\n"
    "verdict's share; standard error the contestant's text (the checker's message for the\n"
    "contestant, or translate:success, translate:partial or translate:wrong), then an\n"
    "ADMIN_MESSAGE line that tells the administrators why. A failure of the check, the jury's or\n"
    "the host's fault, exits 1 with its reason on standard error: an evaluation error in CMS.\n"
    "Further arguments are ignored.\n";

}  // namespace

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
  program = std::string(name) + "-cms";
  int count = 0;
  char** words = face::Start(argc, argv, checker, ReportToCms, &count);
  // No console write comes as the check goes: a break acts at the next read or write.
  platform::ActOnBreakAtEveryReadAndWrite();
  const std::string usage = "usage: " + program + " <input> <correct_output> <contestant_output>";
  face::AnswerHelpOrVersion(count, words, program.c_str(), face::Help(usage, kHelp));
  if (count < 4) FailSetup(usage);
  OpenCheckedFiles(words[1], words[3], words[2]);
  face::RunCheck();
}

}  // namespace tablecheck
