// ejudge's face, a checker as ejudge's runner calls one:
//
//   NAME-ejudge <input> <output> [<answer> [ignored...]]
//
// with EJUDGE=1 in the environment and standard input the null device. The
// answer is there where the problem sets use_corr (set it wherever use_info
// is set too: the info file and the tgz folder come after it). Exit code 0:
// OK; 5: a wrong answer; 4: a wrong output format (PE); 6: check failed, the
// jury's or the host's fault. Standard error gets the log, which ejudge shows
// as the checker's comment and cuts to about 128 bytes: the verdict's words
// come first. A partially correct verdict is a wrong answer, but where the
// problem scores, with EJUDGE_SCORING_CHECKER=1 and EJUDGE_MAX_SCORE=M in the
// environment: then standard output is the score file, one integer in
// [0, M] and nothing else (an accept M, a wrong answer 0, a partial verdict
// floor(points * M / maximum), which is M only with every point).
//
// Built with TABLECHECK_INTERACTOR, it is an interactor as ejudge runs one:
//
//   NAME-ejudge <input> <output> [<answer>] [<pid>] [ignored...]
//
// where standard input is the contestant's program's output and standard
// output its input. A rejection ends the run with 5 or 4 (ejudge's verdict
// then), a failure with 6. An accept, or a partial verdict where the problem
// scores (a partial one elsewhere is a wrong answer), exits 0 after writing
// the verdict to <output>, which ejudge then hands to the problem's checker:
// NAME-ejudge-checker, built beside it (TABLECHECK_EJUDGE_RECORD), which
// reads the verdict there and reports it as a checker does, with the score.
// A third word of digits only is the program's process number, which ejudge
// passes after the answer: there is no answer then.

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "checklib/check_stream.h"
#include "checklib/conversation.h"
#include "checklib/exit_codes.h"
#include "checklib/faces/face.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"
#include "tablecheck/finish.h"
#include "tablecheck/readers.h"
#include "tablecheck/text.h"

#if !defined(__SIZEOF_INT128__)
#error "a partial verdict's score is worked out in 128 bits"
#endif

namespace tablecheck {
namespace {

#if defined(TABLECHECK_INTERACTOR) || defined(TABLECHECK_EJUDGE_RECORD)
// The first line of the verdict that the interactor leaves for the checker.
constexpr char kRecordHeader[] = "tablecheck interactor verdict 1";
#endif

// What the face keeps of one run: its program's name, whether the problem
// scores and its test's most points, and where the interactor leaves its
// verdict.
struct EjudgeRun {
  std::string program;
  bool scoring = false;
  std::int64_t max_score = -1;  // unknown
  std::string record;
} run;

// Reads the problem's scoring from the environment: EJUDGE_SCORING_CHECKER=1
// makes it score, with EJUDGE_MAX_SCORE points for the test, which a checker
// must be given (an interactor is given none).
void ReadScoring(bool need_max_score) {
  const char* scoring = platform::EnvironmentValue("EJUDGE_SCORING_CHECKER");
  run.scoring = scoring != nullptr && std::strcmp(scoring, "1") == 0;
  if (!run.scoring || !need_max_score) return;
  const char* max_score = platform::EnvironmentValue("EJUDGE_MAX_SCORE");
  std::int64_t value = -1;
  if (max_score == nullptr ||
      !ParseInt64(max_score, std::strlen(max_score), &value) || value < 0 || value > INT_MAX) {
    FailSetup(std::string("the problem scores (EJUDGE_SCORING_CHECKER=1) but EJUDGE_MAX_SCORE ") +
              (max_score == nullptr ? "is not set"
                                    : "is " + ShownName(max_score) + ", no score of 0 to " +
                                          std::to_string(INT_MAX)));
  }
  run.max_score = value;
}

// The log's line: the verdict's words first, as one line.
void WriteLog(const std::string& words) {
  const std::string line = CmsLine(words) + "\n";
  platform::WriteStandardError(line.data(), line.size());
}

[[noreturn]] void FailWithLog(const std::string& words) {
  WriteLog(run.program + ": " + words);
  platform::ExitProcess(kExitEjudgeFailure);
}

// The words for the judges, or why the check failed after all (the checker's
// own files, before_report).
std::string JudgesWords(const Verdict& verdict, VerdictCode* code) {
  *code = verdict.code;
  const Checker& checker = face::RunningChecker();
  if (checker.before_report != nullptr && verdict.code != VerdictFailure) {
    const std::string problem = checker.before_report(verdict);
    if (!problem.empty()) {
      *code = VerdictFailure;
      return "failure of the check: " + problem;
    }
  }
  return face::VerdictForJudges(verdict);
}

#ifndef TABLECHECK_INTERACTOR
// floor(points * max_score / maximum), 0 <= points <= maximum: below
// max_score unless every point is there.
std::int64_t ScoreOf(std::int64_t points, std::int64_t maximum) {
  const unsigned __int128 product = static_cast<unsigned __int128>(points) *
                                    static_cast<unsigned __int128>(run.max_score);
  return static_cast<std::int64_t>(product / static_cast<unsigned __int128>(maximum));
}

// A checker's report: its exit code, its log and, where the problem scores,
// its score.
void ReportToEjudge(const Verdict& verdict) {
  VerdictCode code = VerdictOk;
  const std::string words = JudgesWords(verdict, &code);
  if (code == VerdictFailure) FailWithLog(words);
  const bool partial = verdict.maximum > 0;
  const bool whole = code == VerdictOk || (partial && verdict.points == verdict.maximum);
  int exit_code = whole ? kExitEjudgeOk
                  : code == VerdictWrongFormat && !partial ? kExitEjudgeWrongFormat
                                                           : kExitEjudgeWrongAnswer;
  if (run.scoring && exit_code != kExitEjudgeWrongFormat) {
    const std::int64_t score = whole     ? run.max_score
                               : partial ? ScoreOf(verdict.points, verdict.maximum)
                                         : 0;
    const std::string text = std::to_string(score) + "\n";
    // A score that does not reach ejudge would leave it to judge the silence.
    if (!platform::WriteStandardOutput(text.data(), text.size())) {
      FailWithLog("failure of the check: the score cannot be written to standard output");
    }
  }
  WriteLog(words);
  platform::ExitProcess(exit_code);
}
#else
// An interactor's report: a rejection at once; an accept, or a partial
// verdict where the problem scores, left in the output file for the checker.
void ReportToEjudge(const Verdict& verdict) {
  // What the interactor sent last, before the verdict is given.
  FlushToContestantAtEnd();
  VerdictCode code = VerdictOk;
  const std::string words = JudgesWords(verdict, &code);
  if (code == VerdictFailure) FailWithLog(words);
  const bool partial = verdict.maximum > 0;
  const bool whole = code == VerdictOk || (partial && verdict.points == verdict.maximum);
  if (!whole && !(partial && run.scoring)) {
    WriteLog(words);
    platform::ExitProcess(code == VerdictWrongFormat && !partial ? kExitEjudgeWrongFormat
                                                                 : kExitEjudgeWrongAnswer);
  }
  const std::string kind =
      whole ? "accepted"
            : "partial " + std::to_string(verdict.points) + " " + std::to_string(verdict.maximum);
  const std::string record = std::string(kRecordHeader) + "\n" + kind + "\n" +
                             CmsLine(verdict.message) + "\n";
  std::string problem;
  if (!face::WriteJudgeFile(run.record, record, &problem)) {
    FailWithLog("failure of the check: the verdict cannot be left for the checker: " + problem);
  }
  WriteLog(words);
  platform::ExitProcess(kExitEjudgeOk);
}
#endif

#if defined(TABLECHECK_INTERACTOR)
constexpr char kUsage[] = " <input> <output> [<answer>] [<pid>]";
constexpr char kHelp[] =
    "An interactor as ejudge runs one: the contestant's program's output comes on standard\n"
    "input, and standard output goes to its input. Exit code 5: a wrong answer; 4: a wrong\n"
    "output format; 6: check failed, the jury's or the host's fault. An accept (or, where the\n"
    "problem scores, a partially correct answer) exits 0 and leaves its verdict in <output>\n"
    "for the problem's checker, NAME-ejudge-checker. The log, on standard error, begins with\n"
    "the verdict's words. A third argument of digits only is the program's process number.\n";
#elif defined(TABLECHECK_EJUDGE_RECORD)
constexpr char kUsage[] = " <input> <output> [<answer>]";
constexpr char kHelp[] =
    "The checker of an interactive problem on ejudge: reports the verdict that the\n"
    "interactor (NAME-ejudge) left in <output>. Exit code 0: OK; 5: a wrong answer (a\n"
    "partially correct one with its score where the problem scores); 6: check failed, where\n"
    "<output> holds no verdict of the interactor's. Where the problem scores\n"
    "(EJUDGE_SCORING_CHECKER=1, EJUDGE_MAX_SCORE=M), standard output gets the score in\n"
    "[0, M]. The log, on standard error, begins with the verdict's words.\n";
#else
constexpr char kUsage[] = " <input> <output> [<answer>]";
constexpr char kHelp[] =
    "A checker as ejudge runs one. Exit code 0: OK; 5: a wrong answer; 4: a wrong output\n"
    "format; 6: check failed, the jury's or the host's fault. The log, on standard error,\n"
    "begins with the verdict's words. Where the problem scores (EJUDGE_SCORING_CHECKER=1,\n"
    "EJUDGE_MAX_SCORE=M), standard output gets the score in [0, M]: M for an accept, 0 for a\n"
    "wrong answer, floor(points * M / maximum) for a partially correct one, which exits 5\n"
    "unless it holds every point. Arguments after the answer (an info file, a tgz folder) are\n"
    "ignored.\n";
#endif

#ifdef TABLECHECK_INTERACTOR
// True for a word of decimal digits only: a process number.
bool IsDigits(const char* word) {
  if (*word == '\0') return false;
  for (; *word != '\0'; ++word) {
    if (*word < '0' || *word > '9') return false;
  }
  return true;
}
#endif

// The answer that the command line names, or null for none.
const char* AnswerName(int count, char** words) {
#ifdef TABLECHECK_INTERACTOR
  if (count > 3 && !IsDigits(words[3])) return words[3];
#else
  if (count > 3) return words[3];
#endif
  return nullptr;
}

#ifdef TABLECHECK_EJUDGE_RECORD
// The checker's check: the verdict that the interactor left, read as the
// jury's file that it is, so that anything amiss there is the jury's fault.
void ReportTheInteractorsVerdict() {
  std::string line;
  ReadLine(AnswerStream, 64, &line);
  if (line != kRecordHeader) {
    FinishFault(AnswerStream, "holds no verdict of the interactor's: it does not begin with \"%s\"",
                kRecordHeader);
  }
  const ShortString kind = ReadWord(AnswerStream);
  std::int64_t points = -1;
  std::int64_t maximum = 0;
  if (kind == ShortString("partial", 7)) {
    points = ReadInt(AnswerStream, 0, INT64_MAX, "points");
    maximum = ReadInt(AnswerStream, 1, INT64_MAX, "maximum");
    if (points >= maximum) FinishFault(AnswerStream, "a partial verdict holds every point or more");
  } else if (!(kind == ShortString("accepted", 8))) {
    FinishFault(AnswerStream, "names no verdict: %s", Shown(kind).c_str());
  }
  ReadLine(AnswerStream, 0, &line);  // the end of the verdict's line
  std::string message;
  ReadLine(AnswerStream, kMessageLimit, &message);
  RequireEnd(AnswerStream);
  if (points >= 0) FinishPartial(points, maximum, "%s", message.c_str());
  FinishOk("%s", message.c_str());
}
#endif

}  // namespace

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
#ifdef TABLECHECK_EJUDGE_RECORD
  run.program = std::string(name) + "-ejudge-checker";
  Checker record = checker;
  record.check = ReportTheInteractorsVerdict;
  record.take_argument = nullptr;
  record.before_report = nullptr;
  record.describe = nullptr;
  static Checker running;  // lives as long as the run: RunCheckerAs never returns
  running = record;
  int count = 0;
  char** words = face::Start(argc, argv, running, ReportToEjudge, &count);
#else
  run.program = std::string(name) + "-ejudge";
  int count = 0;
  char** words = face::Start(argc, argv, checker, ReportToEjudge, &count);
#endif
  // No console write comes as the check goes: a break acts at the next read or write.
  platform::ActOnBreakAtEveryReadAndWrite();
  const std::string usage = "usage: " + run.program + kUsage;
  face::AnswerHelpOrVersion(count, words, run.program.c_str(), face::Help(usage, kHelp));
  if (count < 3) FailSetup(usage);
#ifdef TABLECHECK_INTERACTOR
  ReadScoring(false);
#else
  ReadScoring(true);
#endif
  const char* answer = AnswerName(count, words);
#if defined(TABLECHECK_INTERACTOR)
  face::NoteCheckedNames(words[1], nullptr, answer);
  run.record = words[2];
  // What an earlier run left there is not this run's verdict.
  std::string problem;
  if (!face::RemoveJudgeFile(run.record, &problem)) FailSetup("the output file's " + problem);
  OpenStream(InputStream, words[1], RoleInput);
  if (answer != nullptr) {
    OpenStream(AnswerStream, answer, RoleAnswer);
  } else {
    OpenEmptyStream(AnswerStream, "answer", RoleAnswer);
    AnswerStream.Missing = true;  // the problem gives none (no use_corr)
  }
  const platform::FileHandle to_program = platform::StandardOutput();
  if (platform::StandardInput() == platform::kNoFile || to_program == platform::kNoFile) {
    FailSetup("no contestant's program: standard input and output must be connected to it");
  }
  ConnectContestant(platform::StandardInput(), to_program, "program's output");
#elif defined(TABLECHECK_EJUDGE_RECORD)
  OpenStream(InputStream, words[1], RoleInput);
  OpenEmptyStream(OutputStream, "output", RoleOutput);
  // The interactor's verdict, the jury's own file.
  OpenStream(AnswerStream, words[2], RoleAnswer);
  static_cast<void>(answer);
#else
  if (answer != nullptr) {
    OpenCheckedFiles(words[1], words[2], answer);
  } else {
    OpenStream(InputStream, words[1], RoleInput);
    OpenStream(OutputStream, words[2], RoleOutput);
    OpenEmptyStream(AnswerStream, "answer", RoleAnswer);
    AnswerStream.Missing = true;  // the problem gives none (no use_corr)
  }
#endif
  face::RunCheck();
}

}  // namespace tablecheck
