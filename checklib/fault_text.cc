/*
 * Puts a fault, and a whole verdict, into one English phrase without a line end.
 * DescribeVerdictInEnglish starts with the verdict's own words and adds a cause, which it asks of
 * FaultInEnglish first. That function names the stream through FileNamed and StreamWords, and what
 * the reader wanted through ExpectedWords. Nothing here keeps state or reads a stream, so the
 * words depend only on the fields the caller has filled in.
 */
#include "checklib/fault_text.h"

#include <cstdio>
#include <cstring>

#include "checklib/shown_text.h"
#include "tablecheck/checker.h"

namespace tablecheck {

std::string StreamWords(const CheckStream& stream) {
  // A conversation's stream is named by what it is ("program's output").
  if (stream.Conversation) return ShownName(stream.FileName.path());
  // Standard input is known by its path text, so this test must come before the path is shown as a
  // file name. Roles other than answer and input read as "output".
  if (std::strcmp(stream.FileName.path(), kStandardInput) == 0) {
    return stream.Role == RoleAnswer ? "answer" : stream.Role == RoleInput ? "input" : "output";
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

// A null stream is allowed here, and only here: StreamWords takes a reference.
std::string FileNamed(const CheckStream* stream) {
  return stream == nullptr ? std::string("a file") : "the " + StreamWords(*stream);
}

// The same Fault fields mean different things by what was expected: low and high bound a word's
// length but an integer's value, and limit counts decimals for a strict real but bytes for a text
// that is too long.
std::string ExpectedWords(const Fault& fault) {
  std::string words;
  switch (fault.expected) {
    case Expected::kNothing:
      words = "data";
      break;
    case Expected::kToken:
      words = "a token";
      break;
    case Expected::kWord:
      words = "a word";
      break;
    case Expected::kLine:
      words = "a line";
      break;
    // The two widths share their words; where the bounds matter, the kOutOfRange case of
    // FaultInEnglish adds them.
    case Expected::kInt32:
    case Expected::kInt64:
      words = "an integer";
      break;
    case Expected::kInt16:
      words = "an integer from -32768 to 32767";
      break;
    case Expected::kReal:
      words = "a real number";
      break;
    case Expected::kSpace:
      words = "one space";
      break;
    case Expected::kLineFeed:
      words = "a line feed";
      break;
    case Expected::kFileEnd:
      words = "the end of the file";
      break;
    case Expected::kStrictInt:
      words = "an integer in its one form";
      break;
    case Expected::kStrictReal:
      words = "a real number of at most " + std::to_string(fault.limit) + " decimals";
      break;
    case Expected::kStrictWord:
      words = "a word of " + std::to_string(fault.low) + " to " + std::to_string(fault.high) +
              " bytes of its alphabet";
      break;
  }
  // The name goes through AppendShown like a token from a file, not straight into the message.
  if (!fault.name.empty()) {
    words += " (";
    AppendShown(fault.name.data(), fault.name.size(), false, &words);
    words += ")";
  }
  return words;
}

// Each case returns its whole phrase. The file's words are made before the switch, which is sound
// for a fault without a stream because FileNamed takes null.
std::string FaultInEnglish(const Fault& fault) {
  const CheckStream* stream = fault.stream;
  const std::string file = FileNamed(stream);
  switch (fault.kind) {
    // An empty answer tells DescribeVerdictInEnglish to use the verdict's message instead, which
    // is how the text given to FinishFault gets through.
    case FaultKind::kNone:
    case FaultKind::kTask:
      return std::string();
    case FaultKind::kUsage:
      return "the command line is not one that " + Shown(fault.found) + " takes";
    case FaultKind::kCannotOpen:
      return file +
             " cannot be opened: the host refused it (no free file handle, no memory, an I/O "
             "error, or no such stream)";
    case FaultKind::kOwnWrite:
      return file + " is what the checker itself writes (its standard output or error)";
    case FaultKind::kReadError:
      return file + " cannot be read (an I/O error)";
    case FaultKind::kMissingFile:
      // The closer reasons below are for the contestant's output alone; a jury's file, or a fault
      // with no stream, is just missing. Past this line stream is not null.
      if (stream == nullptr || stream->Role != RoleOutput) return file + " is missing";
      // Asked before the kind of file, so an output that is also one of the jury's files is
      // reported as that whatever its kind.
      if (stream->JuryFile != nullptr) {
        return file + " is " + FileNamed(stream->JuryFile) +
               " of the jury's (the same file, by its name or a link), not an output";
      }
      switch (stream->Kind) {
        case platform::FileKind::kSocket:
          return file + " is a socket, not a file to read";
        case platform::FileKind::kDevice:
          return file + " is a device, not a file to read";
        case platform::FileKind::kSystemFile:
          return file + " is a file that the system makes up (/proc, /sys), not one to read";
        default:
          // StreamWords and not `file`, whose leading "the" would give "there is no the output
          // file".
          return "there is no " + StreamWords(*stream);
      }
    case FaultKind::kEndOfData:
      // A jury's file that is not there reads as empty; it is missing, not short.
      if (stream != nullptr && stream->Missing) return file + " is missing";
      return file + " ends where " + ExpectedWords(fault) + " is expected";
    case FaultKind::kMalformed:
      return file + " holds " + Shown(fault.found) + " where " + ExpectedWords(fault) +
             " is expected";
    case FaultKind::kOutOfRange:
      // A plain real has no bounds of its own to print, only the range of a double. A strict real
      // has real_low and real_high, while the integers below use low and high.
      if (fault.expected == Expected::kReal) {
        return file + " holds " + Shown(fault.found) + ", a real number beyond a double's range";
      }
      if (fault.expected == Expected::kStrictReal) {
        // Room for the longest case: %.17g gives at most 24 characters, as in
        // -1.7976931348623157e+308, so two numbers, the 10 characters of " from " and " to " and
        // the final zero take 59 bytes.
        char bounds[64];
        std::snprintf(bounds, sizeof bounds, " from %.17g to %.17g", fault.real_low,
                      fault.real_high);
        return file + " holds " + Shown(fault.found) + " where " + ExpectedWords(fault) + bounds +
               " is expected";
      }
      // For a token 12 read as n with bounds 1 and 10, this says that the file holds it where an
      // integer (n) from 1 to 10 is expected.
      return file + " holds " + Shown(fault.found) + " where " + ExpectedWords(fault) + " from " +
             std::to_string(fault.low) + " to " + std::to_string(fault.high) + " is expected";
    case FaultKind::kTooLong:
      return file + " holds " + ExpectedWords(fault) + " of more than " +
             std::to_string(fault.limit) + " bytes";
    case FaultKind::kReadPastEnd:
      return file + " was read past its end (a fault of the checker)";
    case FaultKind::kTrailingData:
      return file + " holds more than blanks after its data";
    case FaultKind::kCannotWriteResult:
      return "the result file " + Shown(fault.found) + " cannot be written";
    case FaultKind::kInvalidCode:
      return "the checker gave a verdict code that means nothing";
    case FaultKind::kText: {
      std::string text = file + ": ";
      AppendShown(fault.found.data(), fault.found.size(), false, &text);
      return text;
    }
  }
  // Reached only by a kind outside the enumerators above, since each case returns.
  return std::string();
}

// The detail comes from the first source that has one: the fault, then the checker's message, then
// the code page 866 comment. A verdict of 1 point out of 3 with the message "few" and no fault
// reads "partially correct (1 of 3 points): few".
std::string DescribeVerdictInEnglish(const Verdict& verdict) {
  std::string words;
  switch (verdict.code) {
    case VerdictOk:
      words = "accepted";
      break;
    case VerdictWrongAnswer:
      words = "wrong answer";
      break;
    case VerdictWrongFormat:
      words = "wrong output format";
      break;
    case VerdictFailure:
      words = "failure of the check";
      break;
    // A partial code is VerdictPartial plus a percent, so it has no single value to name in a case
    // label.
    default:
      words = "partially correct (" + std::to_string(verdict.points) + " of " +
              std::to_string(verdict.maximum) + " points)";
      break;
  }
  std::string detail = FaultInEnglish(verdict.fault);
  if (detail.empty()) detail = verdict.message;
  if (detail.empty()) {
    // A comment of the table checker's, in code page 866: its bytes, shown.
    AppendShown(verdict.cp866_comment.data(), verdict.cp866_comment.size(), false, &detail);
  }
  // Without a detail the colon goes too: a bare accept is just "accepted".
  return detail.empty() ? words : words + ": " + detail;
}

}  // namespace tablecheck
