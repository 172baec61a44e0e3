// The console face of an interactor, for a jury at its desk:
//
//   NAME [--time-limit=SECONDS] <input> <answer> <solution> [arguments]
//
// Starts the solution with its standard input and output on pipes to the
// interactor (its standard error is the console's), lets the two talk, and
// shows the verdict on the console as a checker's console face does, after a
// line that says how the solution ended: its exit code or signal and its wall
// time, or that it passed the time limit (10 seconds unless given), where it
// is killed. The exit code is the verdict's. A rejection that the
// interactor gives while the solution runs stands whatever the solution does
// after it; otherwise a solution that does not end well (with exit code 0,
// within its limit) is a wrong answer that says how it ended, as a judge
// takes a crash or the time limit over what the interactor made of it.
//
// The solution runs in a group of its own with what it starts, ended when
// the solution ends, at the limit and at the end of the run; we hold none of
// its pipes' ends, and from the limit on no wait for them goes on
// (platform::StartProcess). So the run never outlives the limit by more than
// the verdict's own second, whatever the solution's processes do.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "checklib/check_stream.h"
#include "checklib/conversation.h"
#include "checklib/faces/console/console_report.h"
#include "checklib/faces/face.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"
#include "checklib/shown_text.h"
#include "tablecheck/finish.h"

namespace tablecheck {
namespace {

// What the face keeps of one run.
struct InteractionRun {
  double time_limit = 10;  // the solution's, in seconds (--time-limit)
  bool solution_started = false;
  platform::FileHandle to_solution = platform::kNoFile;
  // Where the solution is killed: at its time limit, or sooner after a
  // rejection.
  double kill_at = 0;
  // The verdict came at or past the time limit, when the limit cut the waits
  // for the solution's pipes: where the solution had ended before, a process
  // that it started, outside its group, held them.
  bool verdict_past_limit = false;
} run;

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}


// How the solution ended, for the console and a verdict's message.
std::string SolutionEnd(const platform::ProcessEnd& end) {
  if (end.killed_at_limit && run.kill_at < run.time_limit) {
    return "did not end within a second of the verdict and was killed, " + Seconds(end.seconds);
  }
  if (end.killed_at_limit) {
    return "passed the time limit of " + Seconds(run.time_limit) + " and was killed";
  }
  const std::string how =
      end.signalled ? "was killed by signal " + std::to_string(end.code) + ", " + Seconds(end.seconds)
                    : "exited with code " + std::to_string(end.code) + ", " + Seconds(end.seconds);
  if (run.verdict_past_limit) {
    return how + ", but a process that it started held its pipes past the time limit of " +
           Seconds(run.time_limit);
  }
  return how;
}

// The console interactor's own step after the settling: the verdict that
// stands once the solution has ended. A failure of the check stands, the
// jury's or the host's whatever the solution did; so does a rejection given
// while the solution ran, within its limit, and the verdict on a solution
// that ended well (exit code 0, within its limit). Otherwise the solution's
// end is the verdict, a wrong answer that says how it ended, as a judge
// takes a crash or the time limit over what the interactor made of it.
Verdict VerdictAfterTheSolution(const Verdict& verdict, const platform::ProcessEnd& end,
                                bool rejected, bool solution_ended_first) {
  const bool ended_well =
      !end.killed_at_limit && !run.verdict_past_limit && !end.signalled && end.code == 0;
  if (verdict.code == VerdictFailure ||
      (rejected && !solution_ended_first && !run.verdict_past_limit) || ended_well) {
    return verdict;
  }
  Verdict wrong;
  wrong.code = VerdictWrongAnswer;
  wrong.message = "the solution " + SolutionEnd(end);
  return wrong;
}

void ReportInteraction(const Verdict& verdict) {
  if (!run.solution_started) ReportOnConsole(verdict);
  run.verdict_past_limit = platform::SecondsSinceStart() >= run.time_limit;
  const bool rejected = verdict.code == VerdictWrongAnswer || verdict.code == VerdictWrongFormat ||
                        verdict.code == VerdictFailure;
  bool solution_ended_first = platform::ProcessEnded();
  // A crash ends the solution's output a moment before the solution can be
  // seen to have ended: a rejection at that end gives it a second (within
  // its limit) to show that it ended first, so that the crash is the
  // verdict. A solution that closed its output and reads on still runs then,
  // and the rejection stands.
  if (rejected && !solution_ended_first && OutputStream.TextFile.data_ended) {
    const double soon = platform::SecondsSinceStart() + 1;
    solution_ended_first =
        platform::WaitForProcessEnd(soon < run.time_limit ? soon : run.time_limit);
  }
  // The solution now reads the end of its input, and a write of its finds
  // no reader.
  CloseChannelsAtEnd();
  CloseStream(OutputStream);
  // After a rejection the solution has a second to end, at most its limit.
  if (rejected) {
    const double soon = platform::SecondsSinceStart() + 1;
    run.kill_at = soon < run.time_limit ? soon : run.time_limit;
    platform::KillProcessAt(run.kill_at);
  }
  const platform::ProcessEnd end = platform::WaitForProcess();
  const std::string line = "solution: " + SolutionEnd(end) + "\r\n";
  platform::WriteConsole(line.data(), line.size());
  ReportOnConsole(VerdictAfterTheSolution(verdict, end, rejected, solution_ended_first));
}

constexpr char kHelp[] =
    "An interactor at the console: starts the solution with its standard input and output on\n"
    "pipes to the interactor, lets the two talk, and shows the verdict, after a line that says\n"
    "how the solution ended. --time-limit=SECONDS (10 unless given) is the solution's wall\n"
    "time, after which it is killed. Exit code: 0 accepted, 1 a wrong answer, 2 a wrong output\n"
    "format, 5 a failure of the check (the jury's or the host's fault). An accept of a solution\n"
    "that then does not end with exit code 0 within its limit is a wrong answer.\n";

// Takes --time-limit=SECONDS where it stands first among the words.
int TakeTimeLimit(int count, char** words) {
  const char* flag = "--time-limit=";
  if (count < 2 || std::strncmp(words[1], flag, std::strlen(flag)) != 0) return 1;
  const char* text = words[1] + std::strlen(flag);
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(seconds > 0) || seconds > 1e6) {
    FailSetup("the flag " + ShownName(words[1]) + " gives no time limit in seconds");
  }
  run.time_limit = seconds;
  return 2;
}

}  // namespace

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* name) {
  const std::string program = name;
  int count = 0;
  SetConsoleLanguage(checker.console_language);
  char** words = face::Start(argc, argv, checker, ReportInteraction, &count);
  const std::string usage =
      "usage: " + program + " [--time-limit=SECONDS] <input> <answer> <solution> [arguments]";
  face::AnswerHelpOrVersion(count, words, program.c_str(), face::Help(usage, kHelp));
  const int first = TakeTimeLimit(count, words);
  if (count - first < 3) FailSetup(usage);
  // The jury's files first: a fault of theirs fails before any solution runs.
  OpenStream(InputStream, words[first], RoleInput);
  OpenStream(AnswerStream, words[first + 1], RoleAnswer);
  platform::FileHandle solution_input, from_solution, solution_output;
  if (!platform::MakePipe(&solution_input, &run.to_solution) ||
      !platform::MakePipe(&from_solution, &solution_output)) {
    FailSetup("no pipe to the solution can be made");
  }
  std::vector<char*> solution(words + first + 2, words + count);
  solution.push_back(nullptr);
  std::string problem;
  run.kill_at = run.time_limit;
  if (!platform::StartProcess(solution.data(), solution_input, solution_output, run.time_limit,
                              &problem)) {
    FailSetup("the solution " + ShownName(words[first + 2]) + " cannot be started: " + problem);
  }
  run.solution_started = true;
  // Only the solution holds its ends: a solution that closes its output has
  // ended it, and one that ends has closed its input.
  platform::CloseFile(solution_input);
  platform::CloseFile(solution_output);
  ConnectContestant(from_solution, run.to_solution, "solution's output");
  face::RunCheck();
}

}  // namespace tablecheck
