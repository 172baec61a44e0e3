// The problem package format's face, an output validator as DOMjudge,
// Kattis, problemtools and BAPCtools call one:
//
//   NAME-kattis <input> <answer> <feedback_dir> [arguments] < output
//
// Exit code 42 accepts, 43 rejects (a wrong answer or a wrong output format);
// anything else is a judge error, so every failure of the check exits 1 with
// its reason on standard error. A partial verdict is what the problem's
// scoring makes it, as the flag --scoring= says (the problem's validator
// flags pass it): pass-fail, the default, rejects it, for a judge that
// scores nothing would take an accept as full marks; multiplier accepts it
// with its share in score_multiplier.txt, score with its share in score.txt,
// and each of those two writes its file, 1, for every accept as well, since
// a judge that scores wants the file from each run that it accepts.
// judgemessage.txt in the feedback folder tells the judges why;
// teammessage.txt is written only where the checker has a message for the
// contestant. The other arguments after the folder are the checker's. No
// file that the judge reads back is ever one of the checked files.
//
// Built with TABLECHECK_INTERACTOR, it is an interactive problem's validator
// (an interactor), with the same exits and files:
//
//   NAME-kattis <input> <answer> <feedback_dir> [arguments]
//
// where standard input is the contestant's program's output and standard
// output its input (tablecheck/interact.h). A rejection stands whatever the
// program does after it: the judge takes the validator's rejection where the
// validator ends first. An accept closes the program's input and waits for
// the end of its output (tablecheck/interact.h), so that the validator never
// ends first with an accept, and the judge takes the program's own end (a
// crash, the time limit) over it.

#include <string>

#include "checklib/check_stream.h"
#include "checklib/conversation.h"
#include "checklib/faces/face.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"
#include "tablecheck/finish.h"

namespace tablecheck {
namespace {

// How the problem scores a partial verdict (--scoring=).
enum class Scoring { kPassFail, kMultiplier, kScore };

// What the face keeps of one run: its program's name, how the problem
// scores, and the feedback folder with a separator behind it, empty until
// it is known to exist.
struct PackageRun {
  std::string program;
  Scoring scoring = Scoring::kPassFail;
  std::string feedback_folder;
} run;

// The package face's own step after the settling: whether the judge takes
// the verdict as an accept. A partial verdict is one where the problem
// scores (--scoring=), or where it holds all the points (a bare code of 106);
// pass-fail rejects it, for a judge that scores nothing would take an accept
// as full marks.
bool AcceptedUnderScoring(const Verdict& verdict) {
  const bool partial = verdict.maximum > 0;
  return verdict.code == VerdictOk ||
         (partial && (run.scoring != Scoring::kPassFail || verdict.points == verdict.maximum));
}

void ReportToValidatorJudge(const Verdict& verdict) {
  // What the interactor sent last, before the verdict is written.
  FlushToContestantAtEnd();
  VerdictCode code = verdict.code;
  const bool partial = verdict.maximum > 0;
  // What the judges read is escaped and held to one limit, whatever the
  // checker's message holds.
  const auto judges_text = [](const std::string& text) {
    return FeedbackText(text, kMessageLimit) + "\n";
  };
  std::string message = judges_text(face::VerdictForJudges(verdict));
  std::string problem;
  const Checker& checker = face::RunningChecker();
  if (checker.before_report != nullptr) {
    problem = checker.before_report(verdict);
    if (!problem.empty()) {
      code = VerdictFailure;
      message = judges_text("failure of the check: " + problem);
    }
  }
  // After a failure only judgemessage.txt is written, which says why.
  const auto write = [&](const char* file, const std::string& contents) {
    if (!run.feedback_folder.empty() &&
        !face::WriteJudgeFile(run.feedback_folder + file, contents, &problem) &&
        code != VerdictFailure) {
      code = VerdictFailure;
      message = judges_text(std::string("failure of the check: ") + file +
                            " in the feedback folder: " + problem);
    }
  };
  // A score only where the problem scores, and only on an accept.
  const bool accepted = code != VerdictFailure && AcceptedUnderScoring(verdict);
  if (accepted && run.scoring != Scoring::kPassFail) {
    const std::string share =
        (partial ? face::ScoreText(verdict.points, verdict.maximum) : std::string("1")) + "\n";
    write(run.scoring == Scoring::kScore ? "score.txt" : "score_multiplier.txt", share);
  }
  if (!verdict.contestant_message.empty() && code != VerdictFailure) {
    write("teammessage.txt", judges_text(verdict.contestant_message));
  }
  write("judgemessage.txt", message);
  if (code == VerdictFailure) {
    const std::string reason = run.program + ": " + message;
    platform::WriteStandardError(reason.data(), reason.size());
    platform::ExitProcess(kExitValidatorFailure);
  }
  platform::ExitProcess(accepted ? kExitValidatorAccepted : kExitValidatorRejected);
}

#ifdef TABLECHECK_INTERACTOR
constexpr char kUsage[] = " <input> <answer> <feedback_dir> [flags]";
constexpr char kHelp[] =
    "An interactive problem's output validator of the problem package format (DOMjudge,\n"
    "Kattis, problemtools, BAPCtools): the contestant's program's output comes on standard\n"
    "input, and standard output goes to its input.\n"
    "\n"
#else
constexpr char kUsage[] = " <input> <answer> <feedback_dir> [flags] < output";
constexpr char kHelp[] =
    "An output validator of the problem package format (DOMjudge, Kattis, problemtools,\n"
    "BAPCtools). The contestant's output comes on standard input.\n"
    "\n"
#endif
    "Exit code 42: accepted. 43: a wrong answer or a wrong output format. 1: a failure of the\n"
    "check, the jury's or the host's fault, with its reason on standard error. judgemessage.txt\n"
    "in the feedback folder says why, for the judges; teammessage.txt, where the checker has a\n"
    "message for the contestant.\n"
    "\n"
    "--scoring=pass-fail (the default): a partially correct answer is rejected (43), its points\n"
    "in judgemessage.txt. --scoring=multiplier: it is accepted with its share (points / maximum)\n"
    "in score_multiplier.txt, and every accept writes 1 there. --scoring=score: the same in\n"
    "score.txt.\n";

// Takes --scoring= out of words[first..*count), the face's own flag; the
// words left are the checker's.
void TakeScoringFlag(int first, int* count, char** words) {
  const std::string flag = "--scoring=";
  int kept = first;
  for (int i = first; i < *count; ++i) {
    const std::string word = words[i];
    if (word.compare(0, flag.size(), flag) != 0) {
      words[kept++] = words[i];
      continue;
    }
    const std::string mode = word.substr(flag.size());
    if (mode == "pass-fail") {
      run.scoring = Scoring::kPassFail;
    } else if (mode == "multiplier") {
      run.scoring = Scoring::kMultiplier;
    } else if (mode == "score") {
      run.scoring = Scoring::kScore;
    } else {
      FailSetup("the flag " + ShownName(words[i]) +
                " names no scoring: pass-fail, multiplier or score");
    }
  }
  *count = kept;
}

}  // namespace

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
  run.program = std::string(name) + "-kattis";
  int count = 0;
  char** words = face::Start(argc, argv, checker, ReportToValidatorJudge, &count);
  // No console write comes as the check goes: a break acts at the next read or write.
  platform::ActOnBreakAtEveryReadAndWrite();
  const std::string usage = "usage: " + run.program + kUsage;
  face::AnswerHelpOrVersion(count, words, run.program.c_str(), face::Help(usage, kHelp));
  if (count < 4) FailSetup(usage);
  face::NoteCheckedNames(words[1], nullptr, words[2]);
  if (!platform::IsFolder(words[3])) FailSetup("no feedback folder " + ShownName(words[3]));
  run.feedback_folder = words[3];
  if (run.feedback_folder.back() != '/') run.feedback_folder += '/';
  // What an earlier run left in a reused folder is not this run's: each run
  // leaves only its own files (judgemessage.txt it always writes).
  for (const char* file : {"score.txt", "score_multiplier.txt", "teammessage.txt"}) {
    std::string problem;
    if (!face::RemoveJudgeFile(run.feedback_folder + file, &problem)) {
      FailSetup("the feedback folder's " + problem);
    }
  }
  TakeScoringFlag(4, &count, words);
  face::TakeCheckerArguments(4, count, words);
#ifdef TABLECHECK_INTERACTOR
  OpenStream(InputStream, words[1], RoleInput);
  OpenStream(AnswerStream, words[2], RoleAnswer);
  const platform::FileHandle to_program = platform::StandardOutput();
  if (platform::StandardInput() == platform::kNoFile || to_program == platform::kNoFile) {
    FailSetup("no contestant's program: standard input and output must be connected to it");
  }
  ConnectContestant(platform::StandardInput(), to_program, "program's output");
#else
  face::HintWhereStandardInputIsATerminal(run.program.c_str(), "the output");
  OpenCheckedFiles(words[1], nullptr, words[2]);
#endif
  face::RunCheck();
}

}  // namespace tablecheck
