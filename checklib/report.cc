#include "checklib/report.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "checklib/check_stream.h"
#include "checklib/fault_text.h"
#include "checklib/platform/platform.h"
#include "checklib/shown_text.h"
#include "checklib/texts.h"

namespace tablecheck {

NamedFile ResultFileName;

namespace {

VerdictReporter installed_reporter = nullptr;
VerdictReporter default_reporter = nullptr;
CheckStream* (*conversation_end)() = nullptr;

[[noreturn]] void ReportStreamFault(VerdictCode code, const Fault& fault) {
  FinishCheck(code, fault);
}

// The streams' faults come here, to the report, which the streams never
// call: connected before main() runs.
[[maybe_unused]] const bool kStreamFaultsReported = (SetStreamFaultSink(ReportStreamFault), true);

ShortString Literal(const char* text) { return ShortString::FromCString(text); }

}  // namespace

void SetVerdictReporter(VerdictReporter reporter) { installed_reporter = reporter; }

void SetDefaultVerdictReporter(VerdictReporter reporter) { default_reporter = reporter; }

void SetConversationEnd(CheckStream* (*end)()) { conversation_end = end; }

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

// A value that tablecheck's old texts do not speak of: its name, where it has
// one, and the bytes that stood there, shown on the console as every byte of
// a file is.
ShortString NamedValue(const Fault& fault) {
  return fault.name.empty() ? fault.found : fault.name + Literal(" = ") + fault.found;
}

}  // namespace

ShortString CommentOf(const Fault& fault) {
  const CheckStream* stream = fault.stream;
  const bool integer = fault.expected == Expected::kInt32 || fault.expected == Expected::kInt16 ||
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
        return ShortString(texts::kRuOutputFile) + stream->FileName.shown() + texts::kRuIsJuryFile +
               stream->JuryFile->FileName.shown() + texts::kRuNotAnOutput;
      }
      if (stream->Role == RoleOutput)
        return ShortString(texts::kMissingFile) + stream->FileName.shown();
      text = texts::kAbsentFile;
      break;
    case FaultKind::kEndOfData:
      text =
          integer ? ShortString(texts::kIntegerExpectedAtEnd) : ShortString(texts::kUnexpectedEnd);
      break;
    case FaultKind::kMalformed:
      if (integer) {
        text = ShortString(texts::kInsteadOf) + fault.found + texts::kIntegerExpected;
      } else {
        text = ShortString(texts::kInsteadOf) + fault.found + Literal("\" ") +
               Literal(ExpectedInRussian(fault, false).c_str());
      }
      break;
    case FaultKind::kOutOfRange:
      if (fault.expected == Expected::kInt16) {
        text = texts::kIntegerTooBig;
      } else if (fault.expected == Expected::kReal) {
        text = Quote(fault.found) + texts::kBeyondDouble;
      } else if (fault.expected == Expected::kStrictReal) {
        char bounds[64];
        std::snprintf(bounds, sizeof bounds, "%.17g", fault.real_low);
        text = NamedValue(fault) + texts::kOutside + Literal(bounds) + texts::kRuTo;
        std::snprintf(bounds, sizeof bounds, "%.17g", fault.real_high);
        text = text + Literal(bounds);
      } else {
        text = NamedValue(fault) + texts::kOutside + Literal(std::to_string(fault.low).c_str()) +
               texts::kRuTo + Literal(std::to_string(fault.high).c_str());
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
                 : ShortString(texts::kTrailingAfterData);
      break;
    case FaultKind::kCannotWriteResult:
      return ShortString(texts::kCannotWriteResult) + fault.found;
    case FaultKind::kInvalidCode:
      return texts::kInvalidCode;
    case FaultKind::kText:
      text = fault.found;
      break;
  }
  // A fault of a jury's file is a failure, whose comment names the file.
  if (stream != nullptr && stream->Role != RoleOutput) {
    text = text + ShortString(" (", 2) + stream->FileName.shown() + ShortString(")", 1);
  }
  return text;
}

namespace {

// The one settling of a verdict, before any face renders it: a code that
// means nothing is a failure; a bare partial code of 6 to 106 is a share of
// 100; an accept, or a partial verdict that FinishPartial gave, with more than
// blanks left in the output is a wrong output format, which drops the
// checker's message and the contestant's. May end the run itself: a read
// fault while it looks for data left in the output is a failure from there.
Verdict Settle(Verdict verdict) {
  const VerdictCode code = verdict.code;
  const bool partial = code >= VerdictPartial && code <= VerdictPartial + 100;
  if (code != VerdictOk && code != VerdictWrongAnswer && code != VerdictWrongFormat &&
      code != VerdictFailure && !partial) {
    verdict = Verdict{};
    verdict.code = VerdictFailure;
    verdict.fault.kind = FaultKind::kInvalidCode;
    verdict.comment = texts::kInvalidCode;
    return verdict;
  }
  const bool scored = partial && verdict.maximum > 0;
  if (partial && verdict.maximum == 0) {
    verdict.points = code - VerdictPartial;
    verdict.maximum = 100;
  }
  // A conversation's accept waits for the program's last words, after the
  // channel to it is closed.
  CheckStream* trailing = nullptr;
  if (code == VerdictOk || scored) {
    if (OutputStream.Conversation && conversation_end != nullptr) {
      trailing = conversation_end();
    } else if (!OnlyBlanksLeft(OutputStream)) {
      trailing = &OutputStream;
    }
  }
  if (trailing != nullptr) {
    verdict = Verdict{};
    verdict.code = VerdictWrongFormat;
    verdict.fault.kind = FaultKind::kTrailingData;
    verdict.fault.stream = trailing;
    verdict.comment = texts::kTrailingData;
    verdict.accept_turned = true;
  }
  if (verdict.code == VerdictFailure) verdict.contestant_message.clear();
  return verdict;
}

// Where the output's fault was held (StreamFault), it is the verdict of any
// run that does not fail, whatever verdict the check gave of its own.
Verdict WithHeldOutputFault(Verdict settled) {
  VerdictCode code = VerdictWrongFormat;
  Fault fault;
  if (settled.code == VerdictFailure || !HeldOutputFault(&code, &fault)) return settled;
  Verdict held;
  held.code = code;
  held.fault = fault;
  held.comment = CommentOf(fault);
  return Settle(std::move(held));
}

[[noreturn]] void Report(Verdict verdict) {
  const Verdict settled = WithHeldOutputFault(Settle(std::move(verdict)));
  const VerdictReporter reporter =
      installed_reporter != nullptr ? installed_reporter : default_reporter;
  if (reporter != nullptr) reporter(settled);
  platform::ExitProcess(kExitFailure);  // a reporter that returned has failed to report
}

}  // namespace

void FinishCheck(VerdictCode code, ShortString comment) {
  Verdict verdict;
  verdict.code = code;
  verdict.comment = comment;
  Report(std::move(verdict));
}

ShortString CommentOfMessage(const std::string& message) {
  const size_t size = Utf8CutLength(message.data(), message.size(), ShortString::kCapacity);
  ShortString comment(message.data(), size);
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = comment[i];
    if (c < 0x20 || c == 0x7F) comment.mutable_data()[i] = ' ';
  }
  return comment;
}

void FinishVerdict(Verdict verdict) {
  verdict.comment = CommentOfMessage(verdict.message);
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
