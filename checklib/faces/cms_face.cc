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
//
// Built with TABLECHECK_INTERACTOR, it is a manager of CMS's Communication
// task type (an interactor), with the same outcome and texts:
//
//   NAME-cms <from_program> <to_program> [<from_program> <to_program>...] < input
//
// the two FIFOs of each of the contestant's processes, its output and its
// input (tablecheck/interact.h; the first process's output is OutputStream). CMS gives a manager no
// answer: the answer stream is missing, and a read of it a failure of the check.

#include <string>

#include "checklib/check_stream.h"
#include "checklib/conversation.h"
#include "checklib/faces/face.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"
#include "tablecheck/finish.h"
#include "tablecheck/interact.h"

namespace tablecheck {
namespace {

// What the face keeps of one run: its program's name.
struct CmsRun {
  std::string program;
} run;

void ReportToCms(const Verdict& verdict) {
  FlushToContestantAtEnd();
  const VerdictCode code = verdict.code;
  const std::string diagnosis = CmsLine(face::VerdictForJudges(verdict));
  if (code == VerdictFailure) {
    const std::string reason = run.program + ": " + diagnosis + "\n";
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
        run.program + ": failure of the check: the outcome cannot be written to standard output\n";
    platform::WriteStandardError(lost.data(), lost.size());
    platform::ExitProcess(kExitCmsFailure);
  }
  platform::WriteStandardError(text.data(), text.size());
  platform::ExitProcess(kExitCmsJudged);
}

#ifdef TABLECHECK_INTERACTOR
constexpr char kUsage[] = " <from_program> <to_program> [<from_program> <to_program>...] < input";
constexpr char kHelp[] =
    "A manager of CMS's Communication task type: for each process of the contestant's, the\n"
    "first FIFO brings its output, the second takes its input; the test's input comes on\n"
    "standard input, and there is no answer. Standard output gets the outcome, 1.0, 0.0 or a\n"
    "partial verdict's share; standard error the contestant's text (the interactor's message\n"
    "for the contestant, or translate:success, translate:partial or translate:wrong), then an\n"
    "ADMIN_MESSAGE line that tells the administrators why. A failure of the check, the jury's\n"
    "or the host's fault, exits 1 with its reason on standard error: an evaluation error in\n"
    "CMS.\n";
#else
constexpr char kUsage[] = " <input> <correct_output> <contestant_output>";
constexpr char kHelp[] =
    "A CMS checker (comparator). Standard output gets the outcome, 1.0, 0.0 or a partial\n"
    "verdict's share; standard error the contestant's text (the checker's message for the\n"
    "contestant, or translate:success, translate:partial or translate:wrong), then an\n"
    "ADMIN_MESSAGE line that tells the administrators why. A failure of the check, the jury's or\n"
    "the host's fault, exits 1 with its reason on standard error: an evaluation error in CMS.\n"
    "Further arguments are ignored.\n";
#endif

#ifdef TABLECHECK_INTERACTOR
// Opens a FIFO by its name, as CMS makes them; a failure is the host's.
platform::FileHandle OpenFifo(const char* name, bool for_writing) {
  const platform::FileHandle fifo = platform::OpenFifo(name, for_writing);
  if (fifo == platform::kNoFile) {
    FailSetup("the FIFO " + ShownName(name) + " cannot be opened");
  }
  return fifo;
}
#endif

}  // namespace

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
  run.program = std::string(name) + "-cms";
  int count = 0;
  char** words = face::Start(argc, argv, checker, ReportToCms, &count);
  // No console write comes as the check goes: a break acts at the next read or write.
  platform::ActOnBreakAtEveryReadAndWrite();
  const std::string usage = "usage: " + run.program + kUsage;
  face::AnswerHelpOrVersion(count, words, run.program.c_str(), face::Help(usage, kHelp));
#ifdef TABLECHECK_INTERACTOR
  const int processes = (count - 1) / 2;
  if (count < 3 || count % 2 == 0) FailSetup(usage);
  if (processes > kMostProcesses) {
    FailSetup("this manager talks with at most " + std::to_string(kMostProcesses) +
              " processes of the contestant's, not " + std::to_string(processes));
  }
  OpenStandardInput(InputStream, kStandardInput, RoleInput);
  OpenEmptyStream(AnswerStream, "answer", RoleAnswer);
  AnswerStream.Missing = true;  // CMS gives a manager none
  for (int i = 0; i < processes; ++i) {
    // The order of CMS's own stubs: the program opens its input first.
    const platform::FileHandle to_program = OpenFifo(words[2 + 2 * i], true);
    const std::string name =
        processes == 1 ? "program's output" : "output of process " + std::to_string(i);
    ConnectContestant(OpenFifo(words[1 + 2 * i], false), to_program, name.c_str());
  }
#else
  if (count < 4) FailSetup(usage);
  OpenCheckedFiles(words[1], words[3], words[2]);
#endif
  face::RunCheck();
}

}  // namespace tablecheck
