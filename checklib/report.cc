#include "checklib/report.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/texts.h"

namespace tablecheck {

NamedFile ResultFileName;

namespace {

VerdictReporter installed_reporter = nullptr;

// Colours of the PC text palette.
enum Colour : std::uint8_t {
  kLightGrey = 7,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kYellow = 14,
};

constexpr unsigned kToneHertz = 100;
constexpr unsigned kToneMilliseconds = 30;

// The state of one FinishCheck call.
struct VerdictReport {
  VerdictCode code;
  ShortString comment;
  bool comment_is_utf8;     // the comment is a message of the checker's own (finish.h)
  ShortString description;  // the latest verdict text; the result file's second line
};

ShortString Literal(const char* text) { return ShortString::FromCString(text); }

// Writes to the console, then acts on a keyboard break noted meanwhile.
void ConsoleWrite(const ShortString& text) {
  platform::WriteConsole(text.data(), text.size());
  if (platform::TakeBreak()) {
    platform::WriteConsole("^C\r\n", 4);
    platform::ExitProcess(kExitBreak);
  }
}

void ShowVerdictText(VerdictReport& report, std::uint8_t colour, const ShortString& text) {
  report.description = text;
  if (ResultFileName.empty()) {
    platform::SetConsoleForeground(colour);
    ConsoleWrite(text);
  }
}

void ReportFailure(VerdictReport& report, const ShortString& text, bool text_is_utf8 = false) {
  // Emptied first, so that the failure itself always reaches the console.
  ResultFileName = NamedFile();
  report.code = VerdictFailure;
  report.comment = text;
  report.comment_is_utf8 = text_is_utf8;
  ShowVerdictText(report, kLightRed, texts::kFailure);
  platform::SoundTone(kToneHertz, kToneMilliseconds);
}

// The decimal form of `value`, with a "-" before a negative one.
ShortString DecimalText(int value) {
  char digits[12];
  size_t start = sizeof digits;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[--start] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--start] = '-';
  return ShortString(digits + start, sizeof digits - start);
}

// Writes the three lines of the result file, whole or not at all; false when
// the file could not be written, or is one of the files being checked.
bool WriteResultFile(const VerdictReport& report) {
  if (NamesACheckedFile(ResultFileName.path())) return false;
  const ShortString lines[3][2] = {
      {Literal(".Result Number = "), DecimalText(report.code)},
      {Literal(".Result Description = "), report.description},
      {Literal(".Check Comments = "), report.comment},
  };
  char contents[3 * (2 * ShortString::kCapacity + 2)];
  size_t size = 0;
  for (const auto& line : lines) {
    for (const ShortString& piece : line) {
      std::memcpy(contents + size, piece.data(), piece.size());
      size += piece.size();
    }
    contents[size++] = '\r';
    contents[size++] = '\n';
  }
  return platform::WriteWholeFile(ResultFileName.path(), contents, size);
}

}  // namespace

void SetVerdictReporter(VerdictReporter reporter) { installed_reporter = reporter; }

// Writing it would destroy what the check reads, or put the verdict where a
// checked file belongs.
bool NamesACheckedFile(const char* name) {
  for (const CheckStream* stream : {&InputStream, &OutputStream, &AnswerStream}) {
    if (std::strcmp(stream->FileName.path(), name) == 0) return true;
    if (platform::WouldReplaceEntry(name, stream->FileName.path())) return true;
    if (stream->Opened && platform::NamesOpenFile(name, stream->TextFile.handle)) return true;
  }
  return false;
}

namespace {

ShortString Quote(const ShortString& text) {
  return ShortString("\"", 1) + text + ShortString("\"", 1);
}

// For the values that no text of the checker's own speaks of: ASCII words
// around the bytes that stood there, shown on the console as every byte of a
// file is.
ShortString NamedValue(const Fault& fault) {
  return fault.name.empty() ? fault.found : fault.name + Literal(" = ") + fault.found;
}

}  // namespace

ShortString CommentOf(const Fault& fault) {
  const CheckStream* stream = fault.stream;
  const bool integer = fault.expected == Expected::kInteger || fault.expected == Expected::kInt16 ||
                       fault.expected == Expected::kInt64;
  ShortString text;
  switch (fault.kind) {
    case FaultKind::kNone:
    case FaultKind::kTask:
      return text;
    case FaultKind::kUsage:
      return ShortString(texts::kUsageIntro) + ShortString("\r\n", 2) + fault.found +
             texts::kUsageArguments;
    case FaultKind::kCannotOpen:
    case FaultKind::kOwnWrite:
      // The name follows the text itself, as the host's fault it is.
      return ShortString(texts::kCannotOpen) + stream->FileName.shown();
    case FaultKind::kReadError:
      text = texts::kReadError;
      break;
    case FaultKind::kMissingFile:
      if (stream->Role == RoleOutput && stream->JuryFile != nullptr) {
        return Literal("the output ") + stream->FileName.shown() + Literal(" is the jury's file ") +
               stream->JuryFile->FileName.shown();
      }
      if (stream->Role == RoleOutput) return ShortString(texts::kMissingFile) + stream->FileName.shown();
      text = texts::kAbsentFile;
      break;
    case FaultKind::kEndOfData:
      text = integer ? ShortString(texts::kIntegerExpectedAtEnd) : ShortString(texts::kUnexpectedEnd);
      break;
    case FaultKind::kMalformed:
      if (integer) {
        text = ShortString(texts::kInsteadOf) + fault.found + texts::kIntegerExpected;
      } else {
        text = Literal("a real number expected, not ") + Quote(fault.found);
      }
      break;
    case FaultKind::kOutOfRange:
      if (fault.expected == Expected::kInt16) {
        text = texts::kIntegerTooBig;
      } else if (fault.expected == Expected::kReal) {
        text = Quote(fault.found) + Literal(" is beyond a double's range");
      } else {
        text = NamedValue(fault) + Literal(" is outside ") +
               Literal(std::to_string(fault.low).c_str()) + Literal(" to ") +
               Literal(std::to_string(fault.high).c_str());
      }
      break;
    case FaultKind::kTooLong:
      text = texts::kTokenTooLong;
      break;
    case FaultKind::kReadPastEnd:
      text = texts::kReadPastEnd;
      break;
    case FaultKind::kTrailingData:
      text = stream == nullptr || stream->Role == RoleOutput
                 ? ShortString(texts::kTrailingData)
                 : Literal("more than blanks after the data");
      break;
    case FaultKind::kCannotWriteResult:
      return ShortString(texts::kCannotWriteResult) + fault.found;
    case FaultKind::kInvalidCode:
      return texts::kInvalidCode;
  }
  // A fault of a jury's file is a failure, whose comment names the file.
  if (stream != nullptr && stream->Role != RoleOutput) {
    text = text + ShortString(" (", 2) + stream->FileName.shown() + ShortString(")", 1);
  }
  return text;
}

namespace {

// Where a bare partial code is a share of 100 for the faces that score.
void SetPartialShare(Verdict& verdict) {
  if (verdict.maximum == 0 && verdict.code >= VerdictPartial && verdict.code <= VerdictPartial + 100) {
    verdict.points = verdict.code - VerdictPartial;
    verdict.maximum = 100;
  }
}

[[noreturn]] void Report(Verdict verdict) {
  if (installed_reporter != nullptr) {
    // The same settling as below, without the console's texts and colours.
    const VerdictCode code = verdict.code;
    SetPartialShare(verdict);
    if (code == VerdictOk && !OnlyBlanksLeft(OutputStream)) {
      verdict = Verdict{};
      verdict.code = VerdictWrongFormat;
      verdict.fault.kind = FaultKind::kTrailingData;
      verdict.fault.stream = &OutputStream;
      verdict.comment = texts::kTrailingData;
    } else if (code != VerdictOk && code != VerdictWrongAnswer && code != VerdictWrongFormat &&
               code != VerdictFailure && verdict.maximum == 0) {
      verdict = Verdict{};
      verdict.code = VerdictFailure;
      verdict.fault.kind = FaultKind::kInvalidCode;
      verdict.comment = texts::kInvalidCode;
    }
    installed_reporter(verdict);
    platform::ExitProcess(kExitFailure);  // a reporter that returned has failed to report
  }

  const VerdictCode code = verdict.code;
  VerdictReport report{code, verdict.comment, verdict.comment_is_utf8, ShortString()};

  switch (code) {
    case VerdictOk:
      if (OnlyBlanksLeft(OutputStream)) {
        ShowVerdictText(report, kLightGreen, texts::kOk);
      } else {
        ShowVerdictText(report, kLightCyan, texts::kWrongFormat);
        report.code = VerdictWrongFormat;
        report.comment = texts::kTrailingData;
        report.comment_is_utf8 = false;
      }
      break;
    case VerdictWrongAnswer:
      ShowVerdictText(report, kLightRed, texts::kWrongAnswer);
      break;
    case VerdictWrongFormat:
      ShowVerdictText(report, kLightRed, texts::kWrongFormat);
      break;
    case 3:
    case 4:
      ReportFailure(report, texts::kInvalidCode);
      break;
    case VerdictFailure:
      ReportFailure(report, report.comment, report.comment_is_utf8);
      break;
    default: {
      const ShortString number =
          code == VerdictPartial ? ShortString() : DecimalText(code - VerdictPartial);
      ShowVerdictText(report, kYellow,
                      ShortString(texts::kPartialPrefix) + number + texts::kPartialSuffix);
      break;
    }
  }

  if (!ResultFileName.empty() && !WriteResultFile(report)) {
    ReportFailure(report, ShortString(texts::kCannotWriteResult) + ResultFileName.shown());
  }
  if (ResultFileName.empty()) {
    if (report.comment_is_utf8) {
      // Written apart from the blanks around it: no piece of it is cut.
      ShowVerdictText(report, kLightGrey, Literal(" "));
      platform::WriteConsoleUtf8(report.comment.data(), report.comment.size());
      ShowVerdictText(report, kLightGrey, Literal(" \r\n"));
    } else {
      ShowVerdictText(report, kLightGrey, Literal(" ") + report.comment + Literal(" \r\n"));
    }
  }

  if (report.code == VerdictFailure) platform::ExitProcess(kExitFailure);
  // Whatever reading is left is not examined, so a failing close changes nothing.
  CloseStream(InputStream);
  CloseStream(OutputStream);
  CloseStream(AnswerStream);
  platform::ExitProcess(ResultFileName.empty() ? static_cast<std::uint8_t>(report.code)
                                               : static_cast<int>(kExitResultWritten));
}

}  // namespace

void FinishCheck(VerdictCode code, ShortString comment) {
  Verdict verdict;
  verdict.code = code;
  verdict.comment = comment;
  Report(std::move(verdict));
}

void FinishVerdict(Verdict verdict) {
  // The console's and the result file's part: the message's first bytes, cut
  // where a character ends, each control byte a blank, so that no line of
  // the result file can break.
  const size_t size = Utf8CutLength(verdict.message.data(), verdict.message.size(),
                                    ShortString::kCapacity);
  verdict.comment = ShortString(verdict.message.data(), size);
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = verdict.comment[i];
    if (c < 0x20 || c == 0x7F) verdict.comment.mutable_data()[i] = ' ';
  }
  verdict.comment_is_utf8 = true;
  Report(std::move(verdict));
}

void FinishCheck(VerdictCode code, const Fault& fault) {
  Verdict verdict;
  verdict.code = code;
  verdict.fault = fault;
  verdict.comment = CommentOf(fault);
  Report(std::move(verdict));
}

}  // namespace tablecheck
