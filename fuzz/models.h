// Slow, independent models of what the checker decides, written from its
// rules with std::string and no shared code, for the fuzzers to compare
// against.

#ifndef TABLECHECK_FUZZ_MODELS_H_
#define TABLECHECK_FUZZ_MODELS_H_

#include <cstdint>
#include <optional>
#include <string>

namespace tablecheck {
namespace fuzz {

// An integer token: an optional sign, then decimal digits, or "$" and
// hexadecimal digits. Decimal values must lie in the 32-bit range; a
// hexadecimal value must be below 2^32 and is read as a 32-bit pattern,
// negated modulo 2^32 after "-". Leading zeros do not count, so the value of
// any digit string is judged exactly by its length and digits.
inline std::optional<std::int32_t> ModelParseInt32(const std::string& token) {
  size_t i = 0;
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    i = 1;
  }
  const bool hexadecimal = i < token.size() && token[i] == '$';
  if (hexadecimal) ++i;
  std::string digits = token.substr(i);
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    const bool decimal = c >= '0' && c <= '9';
    const bool hex_letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!decimal && !(hexadecimal && hex_letter)) return std::nullopt;
  }
  const size_t first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? "0" : digits.substr(first);
  if (digits.size() > (hexadecimal ? 8u : 10u)) return std::nullopt;
  const std::uint64_t value = std::stoull(digits, nullptr, hexadecimal ? 16 : 10);
  if (hexadecimal) {
    std::uint32_t pattern = static_cast<std::uint32_t>(value);
    if (negative) pattern = ~pattern + 1;
    return static_cast<std::int32_t>(pattern);
  }
  const std::int64_t signed_value =
      negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  if (signed_value < INT32_MIN || signed_value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(signed_value);
}

struct ModelVerdict {
  int code;             // 0 ok, 1 wrong answer, 2 wrong output format, 5 failure
  std::string comment;  // code page 866
};

// The whole check of a table on files that exist or not (nullopt). Texts are
// passed in as code page 866 bytes so that the model holds no copy of them.
struct ModelTexts {
  std::string missing_file, trailing_data, token_too_long, integer_at_end, instead_of,
      integer_expected, integer_too_big, cannot_open, absent_file, unexpected_end;
};

class TableModel {
 public:
  TableModel(const ModelTexts& texts) : texts_(texts) {}

  // After a wrong answer: the cell that differs, from 1, and its two tokens.
  struct Cell {
    int row = 0, column = 0;
    std::string answer, output;
  };
  Cell differing;

  // `host_refuses` names a file whose open the host refuses, or is empty.
  ModelVerdict Check(const std::optional<std::string>& input,
                     const std::optional<std::string>& output,
                     const std::optional<std::string>& answer,
                     const std::string& host_refuses = "") {
    // The files are opened before anything is read, in this order.
    for (const char* name : {"input", "output", "answer"}) {
      if (host_refuses == name) return {5, Cut(texts_.cannot_open + name)};
    }
    // An absent output is the contestant's fault, but only once the output is
    // needed: the jury's faults met before then come first.
    const ModelVerdict missing_output{2, texts_.missing_file + "output"};
    File in{"input", Data(input), 0}, out{"output", Data(output), 0},
        ans{"answer", Data(answer), 0};
    std::optional<ModelVerdict> fault;
    const int rows = ReadSize(in, &fault);
    if (fault) return *fault;
    const int columns = ReadSize(in, &fault);
    if (fault) return *fault;
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        std::string a = Token(ans, &fault);
        if (fault) return *fault;
        // The jury's answer must hold a token for every cell.
        if (a.empty()) return Fault(ans, answer ? texts_.unexpected_end : texts_.absent_file);
        if (!output) return missing_output;
        const std::string o = Token(out, &fault);
        if (fault) return *fault;
        if (!Agree(a, o)) {
          differing = Cell{row, column, a, o};
          // The answer must still hold the rest of the table, as it would
          // for an output that met it here.
          for (long left = static_cast<long>(rows) * columns - ((row - 1L) * columns + column);
               left > 0; --left) {
            if (Token(ans, &fault).empty() && !fault) return Fault(ans, texts_.unexpected_end);
            if (fault) return *fault;
          }
          return {1, ""};
        }
      }
    }
    if (!output) return missing_output;
    SkipBlanks(out);
    if (out.position < out.data.size()) return {2, texts_.trailing_data};
    return {0, ""};
  }

 private:
  struct File {
    std::string name;
    std::string data;  // up to the first byte 26
    size_t position;
  };

  static std::string Data(const std::optional<std::string>& file) {
    if (!file) return "";
    return file->substr(0, file->find('\x1a'));
  }
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static void SkipBlanks(File& f) {
    while (f.position < f.data.size() && IsBlank(f.data[f.position])) ++f.position;
  }
  static std::string Cut(std::string s) { return s.size() > 255 ? s.substr(0, 255) : s; }

  ModelVerdict Fault(const File& f, const std::string& message) const {
    if (f.name == "output") return {2, message};
    return {5, Cut(message + " (" + f.name + ")")};
  }

  std::string Token(File& f, std::optional<ModelVerdict>* fault) const {
    SkipBlanks(f);
    const size_t start = f.position;
    while (f.position < f.data.size() && !IsBlank(f.data[f.position])) ++f.position;
    if (f.position - start > 255) *fault = Fault(f, texts_.token_too_long);
    return f.data.substr(start, f.position - start);
  }

  int ReadSize(File& f, std::optional<ModelVerdict>* fault) const {
    SkipBlanks(f);
    if (f.position == f.data.size()) {
      *fault = Fault(f, texts_.integer_at_end);
      return 0;
    }
    const std::string token = Token(f, fault);
    if (*fault) return 0;
    const std::optional<std::int32_t> value = ModelParseInt32(token);
    if (!value) {
      *fault = Fault(f, Cut(texts_.instead_of + token + texts_.integer_expected));
      return 0;
    }
    if (*value < -32768 || *value > 32767) *fault = Fault(f, texts_.integer_too_big);
    return *value;
  }

  // The answer token, but for a lone "-", may gain a "." if it has none and
  // zeros to the output's length; it then must equal the output token.
  static bool Agree(std::string a, const std::string& o) {
    if (a != "-") {
      if (a.find('.') == std::string::npos && a.size() < 255) a += '.';
      if (a.size() < o.size()) a += std::string(o.size() - a.size(), '0');
    }
    return a == o;
  }

  ModelTexts texts_;
};

}  // namespace fuzz
}  // namespace tablecheck

#endif  // TABLECHECK_FUZZ_MODELS_H_
