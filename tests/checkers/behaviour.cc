// A checker that does what its test's input says, for the library's promises
// that hold whatever a checker does: the first word of the input names the
// behaviour, the words after it are its arguments.
//
//   return, exit N, quick_exit N, throw, throw_int, terminate: no verdict at all
//     (terminate: std::terminate, as an exception that escapes a noexcept does)
//   ok, wrong, format, fail: the verdict, no message
//   ok_told TEXT: the contestant told TEXT, then ok
//   ok_told_rest: the contestant told the input's lines after this one, then ok
//   told_then_refused TEXT: the contestant told TEXT, then ok, which the
//     checker's before_report then refuses (a failure where a face asks it)
//   partial P M: FinishPartial(P, M)
//   code C: FinishCheck(C) as it stands
//   echo: a wrong answer that shows the output's first word
//   tell_echo: the contestant told the output's first word, then ok
//   break_ok, break_read: a keyboard break, then ok, or every word of the output read
//   line N: the output's first line of up to N bytes, then ok
//   long_message N: a wrong answer with N bytes of message
//   answer_int: a 64-bit integer read from the answer, then ok
//   turns N: N integers read from the answer and the output in turn, then ok
//   output_first N: N integers from the output, then N from the answer, then ok
//   spent_wrong: an integer from the output, then a wrong answer whatever it was
//   fault_output, fault_answer: FinishFault in that stream, "bad 5"
//   processes: as an interactor, an integer from each of the contestant's
//     processes, each sent the next one's, then twice that from each, then ok
//   int_between L H: an integer n from L to H read from the output, then ok
//   close_then_end N: as an interactor, N integers read from the output, the
//     channel to the program closed, the end of the output required, then ok
//   send_after_close: as an interactor, the channel closed, then a word sent
//   real: a real number read from the output, then ok
//
// Built with BEHAVIOUR_SPEAKS_RUSSIAN, its console speaks Russian.

#include <tablecheck/tablecheck.h>

// Beyond the jury's API, for the promises that hold whatever a checker does:
// bare verdict codes (FinishCheck), and the look for data left.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "checklib/check_stream.h"
#include "checklib/report.h"

using namespace tablecheck;

namespace {

bool refuse_the_report = false;

std::string RefuseWhereAsked(const Verdict&) {
  return refuse_the_report ? "the report is refused" : "";
}

std::string InputWord() {
  const ShortString word = ReadWord(InputStream);
  return std::string(word.data(), word.size());
}

void CheckTask() {
  const std::string behaviour = InputWord();
  const auto number = [] { return ReadInt64(InputStream); };
  if (behaviour == "return") return;
  if (behaviour == "exit") std::exit(static_cast<int>(number()));
  if (behaviour == "quick_exit") std::quick_exit(static_cast<int>(number()));
  if (behaviour == "throw") throw std::runtime_error("out of cheese");
  if (behaviour == "throw_int") throw 42;
  if (behaviour == "terminate") std::terminate();
  if (behaviour == "ok") FinishOk();
  if (behaviour == "wrong") FinishWrong("wrong");
  if (behaviour == "format") FinishFormat("format");
  if (behaviour == "fail") FinishFail("fail");
  if (behaviour == "told_then_refused") {
    SetContestantMessage("%s", InputWord().c_str());
    refuse_the_report = true;
    FinishOk();
  }
  if (behaviour == "ok_told") {
    SetContestantMessage("%s", InputWord().c_str());
    FinishOk();
  }
  if (behaviour == "ok_told_rest") {
    std::string told, line;
    ReadLine(InputStream, 1000, &line);  // the rest of the behaviour's line
    for (bool first = true; !AtEnd(InputStream); first = false) {
      ReadLine(InputStream, 1000, &line);
      told += (first ? "" : "\n") + line;
    }
    SetContestantMessage("%s", told.c_str());
    FinishOk();
  }
  if (behaviour == "partial") {
    const std::int64_t points = number();
    const std::int64_t maximum = number();
    FinishPartial(points, maximum, "%lld of %lld", static_cast<long long>(points),
                  static_cast<long long>(maximum));
  }
  if (behaviour == "code") FinishCheck(static_cast<VerdictCode>(number()), ShortString());
  if (behaviour == "echo") {
    std::string word;
    ReadWord(OutputStream, 100000, &word);
    FinishWrong("the output says %s", word.c_str());
  }
  if (behaviour == "tell_echo") {
    std::string word;
    ReadWord(OutputStream, 100000, &word);
    SetContestantMessage("%s", word.c_str());
    FinishOk();
  }
  if (behaviour == "break_ok" || behaviour == "break_read") {
    std::raise(SIGINT);
    if (behaviour == "break_read") {
      while (!OnlyBlanksLeft(OutputStream)) ReadWord(OutputStream);
    }
    FinishOk();
  }
  if (behaviour == "line") {
    std::string line;
    ReadLine(OutputStream, static_cast<size_t>(number()), &line);
    FinishOk();
  }
  if (behaviour == "answer_int") {
    ReadInt64(AnswerStream);
    FinishOk();
  }
  if (behaviour == "turns" || behaviour == "output_first") {
    const std::int64_t n = number();
    for (std::int64_t i = 0; i < n; ++i) {
      ReadInt64(behaviour == "turns" ? AnswerStream : OutputStream);
      if (behaviour == "turns") ReadInt64(OutputStream);
    }
    for (std::int64_t i = 0; behaviour == "output_first" && i < n; ++i) ReadInt64(AnswerStream);
    FinishOk();
  }
  if (behaviour == "fault_output") FinishFault(OutputStream, "bad %d", 5);
  if (behaviour == "fault_answer") FinishFault(AnswerStream, "bad %d", 5);
  if (behaviour == "processes") {
    const int count = ContestantProcesses();
    std::int64_t values[kMostProcesses];
    for (int i = 0; i < count; ++i) values[i] = ReadInt64(ProcessOutput(i));
    for (int i = 0; i < count; ++i) {
      SendToProcess(i, "%lld\n", static_cast<long long>(values[(i + 1) % count]));
    }
    for (int i = 0; i < count; ++i) {
      if (ReadInt64(ProcessOutput(i)) != 2 * values[(i + 1) % count]) FinishWrong("process %d", i);
    }
    FinishOk("%d processes", count);
  }
  if (behaviour == "int_between") {
    const std::int64_t low = number();
    const std::int64_t high = number();
    ReadInt(OutputStream, low, high, "n");
    FinishOk();
  }
  if (behaviour == "close_then_end") {
    const std::int64_t n = number();
    for (std::int64_t i = 0; i < n; ++i) ReadInt64(OutputStream);
    CloseToContestant();
    RequireEnd(OutputStream);
    FinishOk("%lld read", static_cast<long long>(n));
  }
  if (behaviour == "send_after_close") {
    CloseToContestant();
    SendToContestant("late\n");
    FinishOk();
  }
  if (behaviour == "real") {
    ReadReal(OutputStream);
    FinishOk();
  }
  if (behaviour == "spent_wrong") {
    ReadInt64(OutputStream);
    FinishWrong("wrong");
  }
  if (behaviour == "long_message") {
    FinishWrong("%s", std::string(static_cast<size_t>(number()), 'm').c_str());
  }
  FinishFail("no such behaviour");
}

}  // namespace

int main(int argc, char** argv) {
  Checker checker;
  checker.check = CheckTask;
  checker.before_report = RefuseWhereAsked;
  checker.about = "Does what the first word of its input says.\n";
#ifdef BEHAVIOUR_SPEAKS_RUSSIAN
  checker.console_language = ConsoleLanguage::kRussian;
#endif
  RunChecker(argc, argv, checker);
}
