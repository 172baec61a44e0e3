#include "checker/judge_message.h"

#include <cstring>

#include "checker/table_check.h"

namespace tablecheck {

void AppendEscaped(const ShortString& text, bool quoted, std::string* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = text[i];
    // Code page 866: А to п at 0x80 to 0xAF, р to я at 0xE0 to 0xEF, Ё and ё.
    unsigned code_point = 0;
    if (byte >= 0x80 && byte <= 0xAF) code_point = 0x410 + (byte - 0x80);
    if (byte >= 0xE0 && byte <= 0xEF) code_point = 0x440 + (byte - 0xE0);
    if (byte == 0xF0) code_point = 0x401;
    if (byte == 0xF1) code_point = 0x451;
    if (code_point != 0) {
      *out += static_cast<char>(0xC0 | (code_point >> 6));
      *out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (byte == '\\' || (quoted && byte == '"')) {
      *out += '\\';
      *out += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7F) {
      *out += static_cast<char>(byte);
    } else {
      *out += "\\x";
      *out += kHex[byte >> 4];
      *out += kHex[byte & 15];
    }
  }
}

std::string EscapedName(const char* name) {
  std::string escaped;
  for (const char* rest = name; *rest != '\0';) {
    const ShortString piece = ShortString::FromCString(rest);
    AppendEscaped(piece, false, &escaped);
    rest += piece.size();
  }
  return escaped;
}

namespace {

std::string Quoted(const ShortString& token) {
  std::string quoted = "\"";
  AppendEscaped(token, true, &quoted);
  return quoted + "\"";
}

std::string CellName(const TablePosition& position) {
  return "row " + std::to_string(position.row) + ", column " + std::to_string(position.column);
}

}  // namespace

std::string DescribeVerdict(VerdictCode code, const ShortString& comment) {
  std::string text;
  switch (code) {
    case VerdictOk:
      return "accepted";
    case VerdictWrongAnswer: {
      const TablePosition position = CurrentTablePosition();
      const ShortString normalised = NormalisedAnswer(*position.answer, *position.output);
      if (position.output->empty()) {
        return "wrong answer: the output ends at " + CellName(position) + ", where the answer is " +
               Quoted(normalised);
      }
      return "wrong answer at " + CellName(position) + ": the answer " + Quoted(normalised) +
             " (as extended to meet the output), the output " + Quoted(*position.output);
    }
    case VerdictWrongFormat:
      text = "wrong output format: ";
      break;
    default:
      text = "failure of the check: ";
      break;
  }
  AppendEscaped(comment, false, &text);
  return text;
}

}  // namespace tablecheck
