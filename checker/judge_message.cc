#include "checker/judge_message.h"

#include <cstring>

#include "checker/table_check.h"
#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"
#include "checklib/startup.h"
#include "checklib/version.h"

namespace tablecheck {
namespace {

// The front-end's own reason for a failure, when it has one.
std::string front_end_reason;

// The checked files' names, and whether standard input brings one.
const char* checked_names[3] = {nullptr, nullptr, nullptr};
bool checked_standard_input = false;

// Whether writing `name` would write over a checked file.
bool IsCheckedFile(const char* name) {
  if (NamesACheckedFile(name)) return true;
  for (const char* checked : checked_names) {
    if (checked == nullptr) continue;
    if (std::strcmp(name, checked) == 0 || platform::WouldReplaceEntry(name, checked) ||
        platform::NameTheSameFile(name, checked)) {
      return true;
    }
  }
  const platform::FileHandle input = platform::StandardInput();
  return checked_standard_input && input != platform::kNoFile && platform::NamesOpenFile(name, input);
}

// The length of the UTF-8 sequence at `bytes` (at most `size` bytes) and its
// code point, or 0 when it is not a valid, shortest sequence.
size_t DecodeUtf8(const unsigned char* bytes, size_t size, unsigned* code_point) {
  const unsigned lead = bytes[0];
  size_t length;
  unsigned value, least;
  if (lead < 0x80) {
    *code_point = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (length > size) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((bytes[k] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (bytes[k] & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code_point = value;
  return length;
}

// Whether a judge shows `code_point` as a character of the line: not a
// control, not one that CMS refuses, not one that breaks or reorders a line.
bool Printable(unsigned code_point) {
  if (code_point < 0x20 || (code_point >= 0x7F && code_point <= 0xBF)) return false;
  if (code_point == 0x2028 || code_point == 0x2029) return false;  // line and paragraph separators
  if ((code_point >= 0x200B && code_point <= 0x200F) || (code_point >= 0x202A && code_point <= 0x202E) ||
      (code_point >= 0x2066 && code_point <= 0x2069) || code_point == 0xFEFF) {
    return false;  // zero-width and bidirectional marks
  }
  return true;
}

std::string Quoted(const ShortString& token) {
  std::string quoted = "\"";
  AppendShown(token.data(), token.size(), true, &quoted);
  return quoted + "\"";
}

std::string Cell(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

std::string CurrentCell() {
  const TablePosition position = CurrentTablePosition();
  return Cell(position.row, position.column);
}

bool InTable() { return CurrentTablePosition().row > 0; }

// What a stream is, for a message: "input file NAME", "answer file NAME",
// "output file NAME", or "answer" and "output" for one that a judge pipes in
// on standard input, which has no name of its own.
std::string StreamWords(const CheckStream& stream) {
  if (std::strcmp(stream.FileName.path(), kStandardInput) == 0) {
    return stream.Role == RoleAnswer ? "answer" : "output";
  }
  const std::string name = ShownName(stream.FileName.path());
  switch (stream.Role) {
    case RoleInput:
      return "input file " + name;
    case RoleAnswer:
      return "answer file " + name;
    default:
      return "output file " + name;
  }
}

// "the input file NAME" and the like; "a file" where no stream is at fault.
std::string FileNamed(const CheckStream* stream) {
  return stream == nullptr ? std::string("a file") : "the " + StreamWords(*stream);
}

// The cause of a wrong output format or a failure, in English, from the
// fault that made it.
std::string Cause(const Verdict& verdict) {
  const Fault& fault = verdict.fault;
  const CheckStream* stream = fault.stream;
  const bool output = stream == &OutputStream;
  switch (fault.kind) {
    case FaultKind::kCannotOpen:
      return FileNamed(stream) +
             " cannot be opened: the host refused it (no free file handle, no memory, an I/O "
             "error, or no such stream)";
    case FaultKind::kOwnWrite:
      return FileNamed(stream) + " is what the checker itself writes (its standard output or error)";
    case FaultKind::kReadError:
      return FileNamed(stream) + " cannot be read (an I/O error)";
    case FaultKind::kMissingFile:
      if (!output) return FileNamed(stream) + " is missing";
      switch (stream->Kind) {
        case platform::FileKind::kSocket:
          return FileNamed(stream) + " is a socket, not a file to read";
        case platform::FileKind::kDevice:
          return FileNamed(stream) + " is a device, not a file to read";
        case platform::FileKind::kSystemFile:
          return FileNamed(stream) + " is a file that the system makes up (/proc, /sys), not one to read";
        default:
          return "there is no " + StreamWords(*stream);
      }
    case FaultKind::kEndOfData:
      if (fault.expected == Expected::kToken) {
        return FileNamed(stream) + " ends at " + CurrentCell() + ", before the table does";
      }
      return FileNamed(stream) + " ends where the table's size is expected";
    case FaultKind::kTooLong:
      if (output) return "a token of more than 255 bytes at " + CurrentCell();
      return FileNamed(stream) + " holds a token of more than 255 bytes" +
             (InTable() ? " at " + CurrentCell() : std::string(" where the table's size stands"));
    case FaultKind::kMalformed:
      return FileNamed(stream) + " holds " + Quoted(fault.found) +
             " where an integer (the table's size) is expected";
    case FaultKind::kOutOfRange:
      return FileNamed(stream) + " gives a table size outside -32768 to 32767";
    case FaultKind::kTrailingData:
      if (!InTable()) return "more than the table in the output, which is empty";
      return "more than the table in the output, after " + CurrentCell();
    case FaultKind::kTask:
      if (fault.task_fault == kBlanksDifferAfterTable) {
        return "the blanks after the table are not the answer's, byte for byte";
      }
      return "the blanks before " + CurrentCell() + " are not the answer's, byte for byte";
    default:
      if (!front_end_reason.empty()) return front_end_reason;
      std::string text;
      AppendShown(verdict.comment.data(), verdict.comment.size(), false, &text);
      return text;
  }
}

}  // namespace

void AppendShown(const char* bytes, size_t size, bool quoted, std::string* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size;) {
    unsigned code_point = 0;
    const size_t length = DecodeUtf8(p + i, size - i, &code_point);
    if (length > 0 && Printable(code_point)) {
      if (code_point == '\\' || (quoted && code_point == '"')) *out += '\\';
      out->append(bytes + i, length);
      i += length;
      continue;
    }
    *out += "\\x";
    *out += kHex[p[i] >> 4];
    *out += kHex[p[i] & 15];
    ++i;
  }
}

std::string ShownName(const char* name) {
  std::string shown;
  AppendShown(name, std::strlen(name), false, &shown);
  return shown;
}

std::string DescribeFault(const Verdict& verdict) { return Cause(verdict); }

std::string DescribeVerdict(const Verdict& verdict) {
  switch (verdict.code) {
    case VerdictOk:
      return "accepted";
    case VerdictWrongAnswer: {
      const TablePosition position = CurrentTablePosition();
      const ShortString normalised = NormalisedAnswer(*position.answer, *position.output);
      if (position.output->empty()) {
        return "wrong answer: the output ends at " + Cell(position.row, position.column) +
               ", where the answer is " + Quoted(normalised);
      }
      const bool extended = !(normalised == *position.answer);
      return "wrong answer at " + Cell(position.row, position.column) + ": the answer " +
             Quoted(normalised) + (extended ? " (as extended to meet the output)" : "") +
             ", the output " + Quoted(*position.output);
    }
    case VerdictWrongFormat:
      return "wrong output format: " + Cause(verdict);
    default:
      return "failure of the check: " + Cause(verdict);
  }
}

void NoteCheckedNames(const char* input, const char* output, const char* answer) {
  checked_names[0] = input;
  checked_names[1] = output;
  checked_names[2] = answer;
  checked_standard_input = input == nullptr || output == nullptr || answer == nullptr;
}

bool WriteJudgeFile(const std::string& name, const std::string& contents, std::string* problem) {
  if (IsCheckedFile(name.c_str())) {
    *problem = ShownName(name.c_str()) + " is one of the checked files and is never written";
    return false;
  }
  if (!platform::WriteWholeFile(name.c_str(), contents.data(), contents.size())) {
    *problem = ShownName(name.c_str()) + " cannot be written";
    return false;
  }
  return true;
}

std::string ConstraintLines() {
  const TablePosition position = CurrentTablePosition();
  if (!position.size_read) return std::string();
  std::string lines;
  const struct {
    const char* name;
    int value;
  } kBounds[] = {{"rows", position.rows}, {"columns", position.columns}};
  for (const auto& bound : kBounds) {
    const std::string value = std::to_string(bound.value);
    lines += std::string("tablecheck:") + bound.name + " " + bound.name + " " +
             (bound.value == -32768 ? "1" : "0") + " " + (bound.value == 32767 ? "1" : "0") + " " +
             value + " " + value + " -32768 32767\n";
  }
  return lines;
}

void AnswerHelpOrVersion(int count, char** words, const char* program, const char* help) {
  if (count != 2) return;
  std::string text;
  if (std::strcmp(words[1], "--help") == 0) {
    text = help;
  } else if (std::strcmp(words[1], "--version") == 0) {
    text = std::string(program) + " (tablecheck) " TABLECHECK_VERSION "\n";
  } else {
    return;
  }
  platform::ExitProcess(platform::WriteStandardOutput(text.data(), text.size()) ? 0 : 1);
}

void FailFrontEnd(const std::string& reason) {
  front_end_reason = reason;
  FinishCheck(VerdictFailure, ShortString());
}

}  // namespace tablecheck
