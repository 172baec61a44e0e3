// Fuzzes the whole check: start-up, the three streams, the table comparison
// and the final report, on input, output and answer files made from the
// fuzzer's bytes, against the independent model in models.h.
//
// Invariants: every run ends through the final report (never by returning,
// never by crashing), with the verdict, comment, console text, exit code and
// result file that the model predicts; the result file is three CRLF lines,
// or untouched after a failure; a wrong answer names the cell that differs
// and holds its two tokens; no sanitizer report.
//
// The first bytes steer the run: byte 0 holds flags (result-file mode, a
// missing input, output or answer file, an open that the host refuses and
// which file that is), byte 1 the size of each read that
// the file service hands over (so that blocks end anywhere) and, in its top
// bit, whether the output repeats the answer, bytes 2 and 3 the lengths of the
// input and the answer file; the rest is the output file. An output that
// repeats the answer holds each of its tokens, as many as the answer file
// has, beyond the table's end too, where the answer holds more, as the rule
// extends them (by the rest's bytes: a point, and up to three zeros), with
// the answer's own blanks, and then the rest. With the next bit of byte 1
// set too, the answer's steering bytes are expanded (long tokens, many cells)
// and the output is the answer byte for byte with one byte changed, as the
// rest steers, then the rest: long stretches that both files hold alike.
//
// Each input is checked once at every level of the cell kernel that the
// processor runs.

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "checker/cell_kernel.h"
#include "checker/table_check.h"
#include "checklib/check_stream.h"
#include "checklib/faces/console/console_report.h"
#include "checklib/faces/console/cp866_utf8.h"
#include "checklib/faces/console/texts.h"
#include "checklib/report.h"
#include "checklib/startup.h"
#include "fuzz/models.h"
#include "tests/support/bytes.h"
#include "tests/support/fuzz_platform.h"

namespace tablecheck {
namespace {

using testing::Bytes;
using testing::Cp866;

const fuzz::ModelTexts& Texts() {
  static const fuzz::ModelTexts texts = {
      Cp866(texts::kMissingFile),   Cp866(texts::kTrailingData),
      Cp866(texts::kTokenTooLong),  Cp866(texts::kIntegerExpectedAtEnd),
      Cp866(texts::kInsteadOf),     Cp866(texts::kIntegerExpected),
      Cp866(texts::kIntegerTooBig), Cp866(texts::kCannotOpen),
      Cp866(texts::kAbsentFile),    Cp866(texts::kUnexpectedEnd)};
  return texts;
}

std::string VerdictText(int code) {
  switch (code) {
    case 0:
      return Cp866(texts::kOk);
    case 1:
      return Cp866(texts::kWrongAnswer);
    case 2:
      return Cp866(texts::kWrongFormat);
    default:
      return Cp866(texts::kFailure);
  }
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// The answer's tokens, each met as the rule allows, with its blanks, then
// whatever of `rest` is left: the steps of the cells that agree, one after
// another, and what comes after them.
std::string RepeatedAnswer(const std::string& answer, const std::string& rest) {
  std::string output;
  size_t steered = 0;
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  for (size_t i = 0; i < answer.size();) {
    if (is_blank(answer[i]) || answer[i] == '\x1a') {
      output += answer[i++];
      continue;
    }
    size_t end = i;
    while (end < answer.size() && !is_blank(answer[end]) && answer[end] != '\x1a') ++end;
    const std::string token = answer.substr(i, end - i);
    output += token;
    const unsigned zeros = steered < rest.size() ? static_cast<unsigned char>(rest[steered++]) % 4 : 0;
    if (token != "-" && token.find('.') == std::string::npos) output += '.';
    if (token != "-") output.append(zeros, '0');
    i = end;
  }
  return output + rest.substr(steered);
}

// The answer with a few steering bytes expanded: 0x01 and a count n stand
// for 2n bytes "5" (tokens of 255 and 256 bytes among them), 0x02 and a
// count n for n copies of the eight bytes before (tables of many cells).
std::string ExpandedAnswer(const std::string& answer) {
  std::string expanded;
  for (size_t i = 0; i < answer.size(); ++i) {
    const char c = answer[i];
    if ((c == '\x01' || c == '\x02') && i + 1 < answer.size()) {
      const auto count = static_cast<unsigned char>(answer[++i]);
      if (c == '\x01') {
        expanded.append(2 * size_t{count}, '5');
      } else {
        const std::string unit = expanded.substr(expanded.size() < 8 ? 0 : expanded.size() - 8);
        for (unsigned k = 0; k < count; ++k) expanded += unit;
      }
      continue;
    }
    expanded += c;
  }
  return expanded;
}

// The answer byte for byte, then the rest, which steers one change first:
// its first two bytes choose a place, the third the byte put there, so that
// an output holds long stretches equal to the answer's and then differs.
std::string CopiedAnswer(const std::string& answer, const std::string& rest) {
  std::string output = answer;
  if (rest.size() < 3) return output + rest;
  const size_t place = (static_cast<unsigned char>(rest[0]) | static_cast<unsigned char>(rest[1]) << 8) %
                       (output.size() + 1);
  if (place < output.size()) {
    output[place] = rest[2];
  } else {
    output += rest[2];
  }
  return output + rest.substr(3);
}

constexpr size_t kReadSizes[] = {1, 2, 3, 7, 15, 16, 17, 31, 64, 255, 256, 4096, 1 << 17};

void CheckOnce(const std::optional<std::string>& input, const std::optional<std::string>& output,
               const std::optional<std::string>& answer, const std::string& host_refuses,
               bool result_mode, unsigned steering) {
  fuzz::World& world = fuzz::TheWorld();
  world = fuzz::World();
  world.host_refuses = host_refuses;
  world.read_size = kReadSizes[steering % (sizeof kReadSizes / sizeof kReadSizes[0])];
  if (input) world.files["input"] = *input;
  if (output) world.files["output"] = *output;
  if (answer) world.files["answer"] = *answer;
  const std::string kUntouched = "untouched";
  world.files["result"] = kUntouched;

  char program[] = "tablecheck", in[] = "input", out[] = "output", ans[] = "answer",
       res[] = "result";
  char* argv[] = {program, in, out, ans, res, nullptr};
  std::jmp_buf exit_target;
  world.exit_target = &exit_target;
  if (setjmp(exit_target) == 0) {
    SetVerdictReporter(ReportOnConsole);
    StartChecker(result_mode ? 5 : 4, argv);
    RunTableCheck();
    Require(false, "the check returned");
  }
  // The streams of a failure are left open, as the end of the process would release them.
  CloseStream(InputStream);
  CloseStream(OutputStream);
  CloseStream(AnswerStream);
  Require(world.open_files == 0, "every file is closed");

  fuzz::TableModel model(Texts());
  const fuzz::ModelVerdict expected = model.Check(input, output, answer, host_refuses);
  if (expected.code == 1) {
    // The diagnosis of a wrong answer names the cell and shows its tokens.
    const TablePosition position = CurrentTablePosition();
    Require(position.row == model.differing.row && position.column == model.differing.column,
            "the cell that differs");
    Require(Bytes(*position.answer) == model.differing.answer &&
                Bytes(*position.output) == model.differing.output,
            "the tokens of the cell that differs");
  }
  const std::string console_line =
      VerdictText(expected.code) + (" " + expected.comment + " \r\n").substr(0, 255);
  if (!result_mode || expected.code == 5) {
    Require(world.exit_code == (expected.code == 5 ? 5 : expected.code), "exit code");
    std::string rendered(console_line.size() * kMaxUtf8PerByte, '\0');
    rendered.resize(Cp866ToUtf8(console_line.data(), console_line.size(), rendered.data()));
    Require(world.console == rendered, "console text");
    Require(world.files["result"] == kUntouched, "result file untouched");
  } else {
    Require(world.exit_code == 0, "exit code in result-file mode");
    Require(world.console.empty(), "nothing on the console in result-file mode");
    Require(world.files["result"] == ".Result Number = " + std::to_string(expected.code) +
                                         "\r\n.Result Description = " + VerdictText(expected.code) +
                                         "\r\n.Check Comments = " + expected.comment + "\r\n",
            "result file");
  }
  // Whatever the files held, the console shows it without a control sequence.
  for (const char c : world.console) {
    const unsigned char b = static_cast<unsigned char>(c);
    Require(b >= 0x20 || b == '\r' || b == '\n' || b == '\a' || b == '\b', "no control byte shown");
    Require(b != 0x7F, "no DEL shown");
  }
}

}  // namespace
}  // namespace tablecheck

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tablecheck;
  if (size < 4) return 0;
  const unsigned flags = data[0];
  const bool result_mode = flags & 1;
  const size_t input_size = data[2] < size - 4 ? data[2] : size - 4;
  const size_t answer_size = data[3] < size - 4 - input_size ? data[3] : size - 4 - input_size;
  const char* bytes = reinterpret_cast<const char*>(data) + 4;
  std::optional<std::string> input = std::string(bytes, input_size);
  std::optional<std::string> answer = std::string(bytes + input_size, answer_size);
  std::optional<std::string> output =
      std::string(bytes + input_size + answer_size, size - 4 - input_size - answer_size);
  if ((data[1] & 0xC0) == 0xC0) {
    answer = ExpandedAnswer(*answer);
    output = CopiedAnswer(*answer, *output);
  } else if ((data[1] & 0x80) != 0) {
    output = RepeatedAnswer(*answer, *output);
  }
  if (flags & 2) input.reset();
  if (flags & 4) output.reset();
  if (flags & 8) answer.reset();
  static const char* const kNames[] = {"input", "output", "answer"};
  const std::string host_refuses = (flags & 16) ? kNames[(flags >> 5) % 3] : "";

  // Every level of the cell kernel that this processor runs, each in turn,
  // must give what the model gives.
  const KernelLevels levels = RunnableKernelLevels();
  for (int l = 0; l < levels.count; ++l) {
    ChooseKernelLevel(levels.level[l]);
    CheckOnce(input, output, answer, host_refuses, result_mode, data[1]);
  }
  return 0;
}
