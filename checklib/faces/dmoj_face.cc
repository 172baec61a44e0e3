// DMOJ's face, a bridged checker as DMOJ's judge calls one, of its default
// type:
//
//   NAME-dmoj <input> <output> <answer> [ignored...]
//
// Exit code 0 accepts, 1 rejects (a wrong answer, a wrong output format, a
// partially correct answer, which this type cannot score); any other code is
// an internal error, so every failure of the check exits 2 with its reason
// on standard error. Standard output is the feedback that the contestant
// sees: the checker's message for the contestant, or else the verdict's
// words alone (never the jury's tokens), on one line. Standard error tells
// the judges why.
//
// Built with TABLECHECK_DMOJ_PEG, it is a checker of the peg type, which
// scores:
//
//   NAME-dmoj-scored <answer> <output> <input> [ignored...]
//
// with the same exits; a partially correct answer exits 1 with its points
// and its maximum as the first two lines of standard output and nothing else
// there, which DMOJ takes as a share of the case's points. Any other output
// is one line, so that it never holds the two lines of numbers in a row that
// DMOJ would take as a share.

#include <string>

#include "checklib/check_stream.h"
#include "checklib/exit_codes.h"
#include "checklib/faces/face.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"
#include "tablecheck/finish.h"

namespace tablecheck {
namespace {

// What the face keeps of one run: its program's name.
struct DmojRun {
  std::string program;
} run;

// The contestant's feedback: the checker's message for the contestant, or
// the verdict's words alone.
std::string FeedbackOf(const Verdict& verdict) {
  if (!verdict.contestant_message.empty()) return CmsLine(verdict.contestant_message);
  switch (verdict.code) {
    case VerdictOk:
      return "";
    case VerdictWrongAnswer:
      return "wrong answer";
    case VerdictWrongFormat:
      return "wrong output format";
    default:
      return "partially correct (" + std::to_string(verdict.points) + " of " +
             std::to_string(verdict.maximum) + " points)";
  }
}

void ReportToDmoj(const Verdict& verdict) {
  VerdictCode code = verdict.code;
  std::string words = face::VerdictForJudges(verdict);
  const Checker& checker = face::RunningChecker();
  if (checker.before_report != nullptr && code != VerdictFailure) {
    const std::string problem = checker.before_report(verdict);
    if (!problem.empty()) {
      code = VerdictFailure;
      words = "failure of the check: " + problem;
    }
  }
  const std::string diagnosis = run.program + ": " + CmsLine(words) + "\n";
  if (code == VerdictFailure) {
    platform::WriteStandardError(diagnosis.data(), diagnosis.size());
    platform::ExitProcess(kExitDmojFailure);
  }
  const bool partial = verdict.maximum > 0;
  const bool whole = code == VerdictOk || (partial && verdict.points == verdict.maximum);
  bool share = false;
#ifdef TABLECHECK_DMOJ_PEG
  share = partial && !whole && verdict.points > 0;
#endif
  // An accept of every point says nothing of points unless the checker does.
  const std::string feedback =
      whole && verdict.contestant_message.empty() ? std::string() : FeedbackOf(verdict);
  const std::string out =
      share ? std::to_string(verdict.points) + "\n" + std::to_string(verdict.maximum) + "\n"
      : feedback.empty() ? std::string()
                         : feedback + "\n";
  // The exit code carries the verdict, whatever becomes of the feedback; a
  // share that does not reach DMOJ is no result at all.
  if (!out.empty() && !platform::WriteStandardOutput(out.data(), out.size()) && share) {
    const std::string lost =
        run.program + ": failure of the check: the share cannot be written to standard output\n";
    platform::WriteStandardError(lost.data(), lost.size());
    platform::ExitProcess(kExitDmojFailure);
  }
  platform::WriteStandardError(diagnosis.data(), diagnosis.size());
  platform::ExitProcess(whole ? kExitDmojAccepted : kExitDmojRejected);
}

#ifdef TABLECHECK_DMOJ_PEG
constexpr char kUsage[] = " <answer> <output> <input>";
constexpr char kHelp[] =
    "A bridged checker of DMOJ's peg type. Exit code 0: accepted; 1: rejected; 2: a failure of\n"
    "the check, the jury's or the host's fault (an internal error), with its reason on\n"
    "standard error. A partially correct answer exits 1 with its points and its maximum as\n"
    "the first two lines of standard output, which DMOJ takes as a share of the case's\n"
    "points. Otherwise standard output is one line of feedback for the contestant: the\n"
    "checker's message for the contestant, or the verdict's words. Further arguments are\n"
    "ignored.\n";
#else
constexpr char kUsage[] = " <input> <output> <answer>";
constexpr char kHelp[] =
    "A bridged checker of DMOJ's default type. Exit code 0: accepted; 1: rejected (a wrong\n"
    "answer, a wrong output format, or a partially correct answer, which this type cannot\n"
    "score: build NAME-dmoj-scored for that); 2: a failure of the check, the jury's or the\n"
    "host's fault (an internal error), with its reason on standard error. Standard output is\n"
    "one line of feedback for the contestant: the checker's message for the contestant, or\n"
    "the verdict's words. Further arguments are ignored.\n";
#endif

}  // namespace

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
#ifdef TABLECHECK_DMOJ_PEG
  run.program = std::string(name) + "-dmoj-scored";
#else
  run.program = std::string(name) + "-dmoj";
#endif
  int count = 0;
  char** words = face::Start(argc, argv, checker, ReportToDmoj, &count);
  // No console write comes as the check goes: a break acts at the next read or write.
  platform::ActOnBreakAtEveryReadAndWrite();
  const std::string usage = "usage: " + run.program + kUsage;
  face::AnswerHelpOrVersion(count, words, run.program.c_str(), face::Help(usage, kHelp));
  if (count < 4) FailSetup(usage);
#ifdef TABLECHECK_DMOJ_PEG
  OpenCheckedFiles(words[3], words[2], words[1]);
#else
  OpenCheckedFiles(words[1], words[2], words[3]);
#endif
  face::RunCheck();
}

}  // namespace tablecheck
