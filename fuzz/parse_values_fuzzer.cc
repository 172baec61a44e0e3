// Fuzzes the syntax of the readers' 64-bit integers and reals against
// independent models: ParseInt64 must accept exactly the signed decimals of
// the 64-bit range, with their values (std::from_chars decides), and
// ParseReal exactly the words of its form (a model of the grammar) that lie
// within a double's range, with strtod's value. A word without blanks is
// then read from a stream, where the readers parse it in the block, behind
// as many blanks as its length chooses: ReadInt64 and ReadReal must agree
// with the same models, and ReadWord with a limit of 20 must give the word
// where it is no longer, and then the word behind it, into a string or a
// view alike; so must ReadWord into a ShortString. The same bytes, where
// they hold no line feed, are read as a line, into a string and a view.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "checklib/check_stream.h"
#include "checklib/faces/console/console_report.h"
#include "checklib/report.h"
#include "tablecheck/readers.h"
#include "tests/support/fuzz_platform.h"

namespace {

bool IsDigits(const std::string& text, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// [+-]? digits, its value as std::from_chars gives it.
bool ModelInt64(const std::string& text, std::int64_t* value) {
  size_t start = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) start = 1;
  if (!IsDigits(text, start, text.size())) return false;
  // from_chars takes a "-" but not a "+".
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const auto parsed = std::from_chars(first, text.data() + text.size(), *value);
  return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

// [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?, split the other way round from
// the reader: find the exponent first, then check the mantissa.
bool ModelRealForm(const std::string& text) {
  std::string mantissa = text;
  const size_t e = text.find_first_of("eE");
  if (e != std::string::npos) {
    mantissa = text.substr(0, e);
    size_t start = e + 1;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) ++start;
    if (!IsDigits(text, start, text.size())) return false;
  }
  size_t start = 0;
  if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) start = 1;
  const size_t point = mantissa.find('.', start);
  if (point == std::string::npos) return IsDigits(mantissa, start, mantissa.size());
  const bool before = IsDigits(mantissa, start, point);
  const bool after = IsDigits(mantissa, point + 1, mantissa.size());
  const bool nothing_after = point + 1 == mantissa.size();
  return (before && (after || nothing_after)) || (start == point && after);
}

void Disagree(const char* reader, const std::string& text, const std::string& found,
              const std::string& expected) {
  std::fprintf(stderr, "%s disagrees on \"%s\": %s, model %s\n", reader, text.c_str(),
               found.c_str(), expected.c_str());
  std::abort();
}

// Reads `text` (no blanks, at most 40 bytes) as the output with `read`,
// which gives the value as text; "fault" where the run ended.
std::string ReadFromStream(const std::string& text, std::string (*read)()) {
  tablecheck::fuzz::World& world = tablecheck::fuzz::TheWorld();
  world = tablecheck::fuzz::World();
  // Before it a run of blanks of every kind, as long as its length chooses.
  std::string gap;
  for (size_t i = 0; i < 1 + text.size() % 17; ++i) gap += " \t\r\n"[(i + text.size() / 17) % 4];
  world.files["output"] = gap + text + " next" + std::string(40, ' ');
  static std::string value;
  value = "fault";
  std::jmp_buf exit_target;
  world.exit_target = &exit_target;
  if (setjmp(exit_target) == 0) {
    tablecheck::SetVerdictReporter(tablecheck::ReportOnConsole);
    tablecheck::OpenStream(tablecheck::OutputStream, "output", tablecheck::RoleOutput);
    value = read();
  }
  world.exit_target = nullptr;
  tablecheck::CloseStream(tablecheck::OutputStream);
  return value;
}

// Reads `text` as the second line of the output, and the line behind it;
// "fault" where the run ended.
std::string ReadLineFromStream(const std::string& text, bool view) {
  tablecheck::fuzz::World& world = tablecheck::fuzz::TheWorld();
  world = tablecheck::fuzz::World();
  world.files["output"] =
      std::string(text.size() % 23, 'x') + "\n" + text + "\r\nnext\n" + std::string(40, ' ');
  static std::string lines;
  lines = "fault";
  std::jmp_buf exit_target;
  world.exit_target = &exit_target;
  if (setjmp(exit_target) == 0) {
    tablecheck::SetVerdictReporter(tablecheck::ReportOnConsole);
    tablecheck::OpenStream(tablecheck::OutputStream, "output", tablecheck::RoleOutput);
    if (view) {
      // Each view is read after the next line is taken, which only the
      // line's own stream may not outlast.
      std::string_view line;
      tablecheck::ReadLine(tablecheck::OutputStream, 40, &line);
      tablecheck::ReadLine(tablecheck::OutputStream, 40, &line);
      std::string both = std::string(line) + "|";
      tablecheck::ReadLine(tablecheck::OutputStream, 40, &line);
      lines = both + std::string(line);
    } else {
      static std::string line;  // kept from run to run: it held a line of another length
      tablecheck::ReadLine(tablecheck::OutputStream, 40, &line);
      tablecheck::ReadLine(tablecheck::OutputStream, 40, &line);
      std::string both = line + "|";
      tablecheck::ReadLine(tablecheck::OutputStream, 40, &line);
      lines = both + line;
    }
  }
  world.exit_target = nullptr;
  tablecheck::CloseStream(tablecheck::OutputStream);
  return lines;
}

std::string RealText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size < 300 ? size : 300);

  std::int64_t value = 0, expected = 0;
  const bool accepted = tablecheck::ParseInt64(text.data(), text.size(), &value);
  const bool model = ModelInt64(text, &expected);
  if (accepted != model || (accepted && value != expected)) {
    std::fprintf(stderr, "ParseInt64 disagrees on \"%s\": %s %lld, model %s %lld\n", text.c_str(),
                 accepted ? "accepted" : "rejected", static_cast<long long>(value),
                 model ? "accepted" : "rejected", static_cast<long long>(expected));
    std::abort();
  }

  double real = 0;
  bool out_of_range = false;
  const bool real_accepted = tablecheck::ParseReal(text.data(), text.size(), &real, &out_of_range);
  const bool form = ModelRealForm(text);
  const double model_real = form ? std::strtod(text.c_str(), nullptr) : 0;
  const bool model_accepted = form && !std::isinf(model_real);
  if (real_accepted != model_accepted || out_of_range != (form && std::isinf(model_real)) ||
      (real_accepted && std::memcmp(&real, &model_real, sizeof real) != 0)) {
    std::fprintf(stderr, "ParseReal disagrees on \"%s\": %s %.17g, model %s %.17g\n", text.c_str(),
                 real_accepted ? "accepted" : "rejected", real, model_accepted ? "accepted" : "rejected",
                 model_real);
    std::abort();
  }

  if (text.find_first_of("\n\x1a") == std::string::npos) {
    // The same bytes as a line behind a line, ended by a carriage return and
    // a line feed: ReadLine with a limit of 40 gives them where they are no
    // longer, and then the line behind it.
    const std::string model_lines = text.size() <= 40 ? text + "|next" : "fault";
    const std::string read_lines = ReadLineFromStream(text, false);
    if (read_lines != model_lines) Disagree("ReadLine", text, read_lines, model_lines);
    const std::string viewed_lines = ReadLineFromStream(text, true);
    if (viewed_lines != model_lines) Disagree("ReadLine into a view", text, viewed_lines, model_lines);
  }
  if (text.empty() || text.size() > 40 || text.find_first_of(" \t\r\n\x1a") != std::string::npos) {
    return 0;
  }
  const std::string read_integer = ReadFromStream(
      text, [] { return std::to_string(tablecheck::ReadInt64(tablecheck::OutputStream)); });
  const std::string model_integer = model ? std::to_string(expected) : "fault";
  if (read_integer != model_integer) Disagree("ReadInt64", text, read_integer, model_integer);
  const std::string read_real =
      ReadFromStream(text, [] { return RealText(tablecheck::ReadReal(tablecheck::OutputStream)); });
  const std::string model_text = model_accepted ? RealText(model_real) : "fault";
  if (read_real != model_text) Disagree("ReadReal", text, read_real, model_text);
  const std::string read_words = ReadFromStream(text, [] {
    static std::string word;  // kept from run to run: it held a word of another length
    tablecheck::ReadWord(tablecheck::OutputStream, 20, &word);
    const std::string first = word;
    tablecheck::ReadWord(tablecheck::OutputStream, 20, &word);
    return first + " " + word;
  });
  const std::string model_words = text.size() <= 20 ? text + " next" : "fault";
  if (read_words != model_words) Disagree("ReadWord", text, read_words, model_words);
  const std::string viewed_words = ReadFromStream(text, [] {
    std::string_view word;
    tablecheck::ReadWord(tablecheck::OutputStream, 20, &word);
    const std::string first(word);
    tablecheck::ReadWord(tablecheck::OutputStream, 20, &word);
    return first + " " + std::string(word);
  });
  if (viewed_words != model_words) Disagree("ReadWord into a view", text, viewed_words, model_words);
  const std::string short_words = ReadFromStream(text, [] {
    const tablecheck::ShortString first = tablecheck::ReadWord(tablecheck::OutputStream);
    const tablecheck::ShortString second = tablecheck::ReadWord(tablecheck::OutputStream);
    return std::string(first.data(), first.size()) + " " + std::string(second.data(), second.size());
  });
  const std::string model_short = text + " next";
  if (short_words != model_short) Disagree("ReadWord", text, short_words, model_short);
  return 0;
}
