/*
 * Turns a fault into code page 866 words in one of two styles, each a switch over the fault's
 * kind. FaultInRussian starts from the stream's own description and adds what went wrong, while
 * CommentOf picks a short table text and names a jury's file at its end. Both take the words for
 * an expected value from WhatInRussian by way of ExpectedInRussian, so a malformed value is worded
 * alike in both. CommentOfMessage stands apart: it takes the checker's own UTF-8 text and only
 * cuts and blanks it. Nothing is kept between calls.
 */
#include "checklib/faces/console/comment.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "checklib/check_stream.h"
#include "checklib/faces/console/texts.h"
#include "checklib/shown_text.h"

namespace tablecheck {

namespace {

// The length comes from the text's own size, not from a terminating zero.
template <size_t N>
std::string Ru(const Cp866Text<N>& text) {
  return std::string(text.bytes, text.size);
}

std::string Bytes(const ShortString& text) { return std::string(text.data(), text.size()); }

// The stream, as a sentence starts with it: "Выходной файл out.txt".
std::string StreamInRussian(const CheckStream* stream) {
  // A fault may come without a stream; this is what lets FaultInRussian describe one before it
  // looks at the kind.
  if (stream == nullptr) return Ru(texts::kRuSomeFile);
  // Tested before name and role, so a conversation's stream is called the program's output
  // whatever its name is.
  if (stream->Conversation) return Ru(texts::kRuProgramOutput);
  // Standard input has no file name worth showing, so the role alone picks the words.
  if (std::strcmp(stream->FileName.path(), kStandardInput) == 0) {
    if (stream->Role == RoleAnswer) return Ru(texts::kRuPipedAnswer);
    return stream->Role == RoleInput ? Ru(texts::kRuPipedInput) : Ru(texts::kRuPipedOutput);
  }
  const std::string name = Bytes(stream->FileName.shown());
  switch (stream->Role) {
    case RoleInput:
      return Ru(texts::kRuInputFile) + name;
    case RoleAnswer:
      return Ru(texts::kRuAnswerFile) + name;
    default:
      return Ru(texts::kRuOutputFile) + name;
  }
}

// What a reader was after, and in `verb` the form of "ожидалось" that agrees
// with it.
std::string WhatInRussian(const Fault& fault, bool named, std::string* verb) {
  *verb = Ru(texts::kRuExpectedNeuter);
  // The neuter form set above stands for each case below that leaves the verb alone, such as a
  // word or a number; a noun of another gender or a plural has to overwrite it.
  std::string words;
  switch (fault.expected) {
    case Expected::kNothing:
      *verb = Ru(texts::kRuExpectedPlural);
      words = Ru(texts::kRuData);
      break;
    case Expected::kToken:
      *verb = Ru(texts::kRuExpectedFeminine);
      words = Ru(texts::kRuToken);
      break;
    case Expected::kWord:
      words = Ru(texts::kRuWord);
      break;
    case Expected::kLine:
      *verb = Ru(texts::kRuExpectedFeminine);
      words = Ru(texts::kRuLine);
      break;
    // The width is not told: both get the plain words for an integer, and only the 16-bit kind has
    // words of its own.
    case Expected::kInt32:
    case Expected::kInt64:
      words = Ru(texts::kRuInteger);
      break;
    case Expected::kInt16:
      words = Ru(texts::kRuInt16);
      break;
    case Expected::kReal:
      words = Ru(texts::kRuReal);
      break;
    case Expected::kSpace:
      *verb = Ru(texts::kRuExpectedMasculine);
      words = Ru(texts::kRuSpace);
      break;
    case Expected::kLineFeed:
      *verb = Ru(texts::kRuExpectedMasculine);
      words = Ru(texts::kRuLineFeed);
      break;
    case Expected::kFileEnd:
      *verb = Ru(texts::kRuExpectedMasculine);
      words = Ru(texts::kRuFileEnd);
      break;
    case Expected::kStrictInt:
      words = Ru(texts::kRuStrictInt);
      break;
    case Expected::kStrictReal:
      words =
          Ru(texts::kRuStrictRealStart) + std::to_string(fault.limit) + Ru(texts::kRuStrictRealEnd);
      break;
    // Here low and high are part of the words themselves, whereas for an integer they are added by
    // the out-of-range case of the caller.
    case Expected::kStrictWord:
      words = Ru(texts::kRuStrictWordStart) + std::to_string(fault.low) + Ru(texts::kRuTo) +
              std::to_string(fault.high) + Ru(texts::kRuStrictWordEnd);
      break;
  }
  // An unnamed value adds nothing, so no empty parentheses appear.
  if (named && !fault.name.empty()) words += " (" + Bytes(fault.name) + ")";
  return words;
}

}  // namespace

std::string ExpectedInRussian(const Fault& fault, bool named) {
  std::string verb;
  const std::string words = WhatInRussian(fault, named, &verb);
  // Joined with nothing between, so a blank between verb and noun has to come from the table's
  // texts.
  return verb + words;
}

std::string FaultInRussian(const Fault& fault) {
  const CheckStream* stream = fault.stream;
  const std::string file = StreamInRussian(stream);
  const std::string found = Bytes(fault.found);
  switch (fault.kind) {
    case FaultKind::kNone:
    case FaultKind::kTask:
      return std::string();
    case FaultKind::kUsage:
      return Ru(texts::kUsageIntro) + " " + found + Ru(texts::kUsageArguments);
    case FaultKind::kCannotOpen:
      return file + Ru(texts::kRuCannotOpen);
    case FaultKind::kOwnWrite:
      return file + Ru(texts::kRuOwnWrite);
    case FaultKind::kReadError:
      return file + Ru(texts::kRuReadError);
    case FaultKind::kMissingFile:
      // This test also takes the null stream, so the lines after it may read the stream freely.
      if (stream == nullptr || stream->Role != RoleOutput) return file + Ru(texts::kRuMissing);
      // Asked before the file's kind: an output that is one of the jury's files is told with both
      // names.
      if (stream->JuryFile != nullptr) {
        return file + Ru(texts::kRuIsJuryFile) + Bytes(stream->JuryFile->FileName.shown()) +
               Ru(texts::kRuNotAnOutput);
      }
      switch (stream->Kind) {
        case platform::FileKind::kSocket:
          return file + Ru(texts::kRuSocket);
        case platform::FileKind::kDevice:
          return file + Ru(texts::kRuDevice);
        case platform::FileKind::kSystemFile:
          return file + Ru(texts::kRuSystemFile);
        default:
          return file + Ru(texts::kRuMissing);
      }
    case FaultKind::kEndOfData:
      // A stream marked Missing can be open as an empty one, so a read of it meets the end of
      // data; the text then says that it is missing, not that it ended early.
      if (stream != nullptr && stream->Missing) return file + Ru(texts::kRuMissing);
      return file + Ru(texts::kRuEndOfFile) + ExpectedInRussian(fault, true);
    case FaultKind::kMalformed:
      return file + Ru(texts::kRuInsteadOf) + found + "\" " + ExpectedInRussian(fault, true);
    case FaultKind::kOutOfRange:
      // No bounds are shown for a plain real, since the limit it broke is that of a double.
      if (fault.expected == Expected::kReal) {
        return file + ": \"" + found + Ru(texts::kRuBeyondDouble);
      }
      if (fault.expected == Expected::kStrictReal) {
        // Seventeen significant digits tell any two doubles apart, so 0.1 shows as
        // 0.10000000000000001. The longest such form, as in -1.7976931348623157e+308, has 24
        // characters and fits with room to spare.
        char bounds[64];
        std::snprintf(bounds, sizeof bounds, "%.17g", fault.real_low);
        // The low bound is copied out here because the next call overwrites the buffer.
        std::string range = Ru(texts::kRuFrom) + bounds;
        std::snprintf(bounds, sizeof bounds, "%.17g", fault.real_high);
        return file + Ru(texts::kRuInsteadOf) + found + "\" " + ExpectedInRussian(fault, true) +
               range + Ru(texts::kRuTo) + bounds;
      }
      return file + Ru(texts::kRuInsteadOf) + found + "\" " + ExpectedInRussian(fault, true) +
             Ru(texts::kRuFrom) + std::to_string(fault.low) + Ru(texts::kRuTo) +
             std::to_string(fault.high);
    case FaultKind::kTooLong: {
      // Filled but not used: the sentence says that the value is too long, not that it was
      // expected.
      std::string verb;
      return file + ": " + WhatInRussian(fault, true, &verb) + Ru(texts::kRuTooLongEnd) +
             std::to_string(fault.limit) + Ru(texts::kRuBytes);
    }
    case FaultKind::kReadPastEnd:
      return file + Ru(texts::kRuReadPastEnd);
    case FaultKind::kTrailingData:
      return file + Ru(texts::kRuTrailingData);
    case FaultKind::kCannotWriteResult:
      return Ru(texts::kCannotWriteResult) + found;
    case FaultKind::kInvalidCode:
      return Ru(texts::kInvalidCode);
    case FaultKind::kText:
      return file + ": " + found;
  }
  return std::string();
}

namespace {

ShortString Literal(const char* text) { return ShortString::FromCString(text); }

ShortString Quote(const ShortString& text) {
  return ShortString("\"", 1) + text + ShortString("\"", 1);
}

// A value that tablecheck's old texts do not speak of: its name, where it has
// one, and the bytes that stood there, shown on the console as every byte of
// a file is.
ShortString NamedValue(const Fault& fault) {
  // With the name n and the bytes 7 this gives "n = 7", without a name just "7".
  return fault.name.empty() ? fault.found : fault.name + Literal(" = ") + fault.found;
}

}  // namespace

ShortString CommentOf(const Fault& fault) {
  const CheckStream* stream = fault.stream;
  // Strict integers are not among these, so a malformed one takes the general wording below.
  const bool integer = fault.expected == Expected::kInt32 || fault.expected == Expected::kInt16 ||
                       fault.expected == Expected::kInt64;
  ShortString text;
  // A case that returns gives its text as it is; one that breaks goes on to the end, where a
  // jury's file gets its name added. A new case has to choose between them, or the name is lost or
  // told twice.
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
      // The stream is read without a test, so a fault of this kind must carry one.
      if (stream->Role == RoleOutput && stream->JuryFile != nullptr) {
        return ShortString(texts::kRuOutputFile) + stream->FileName.shown() + texts::kRuIsJuryFile +
               stream->JuryFile->FileName.shown() + texts::kRuNotAnOutput;
      }
      if (stream->Role == RoleOutput)
        return ShortString(texts::kMissingFile) + stream->FileName.shown();
      // This text has no name in it; the end of the function adds it.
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
        // The value's name is left out here, so the words hold no bytes from the fault that could
        // end the C string early.
        text = ShortString(texts::kInsteadOf) + fault.found + Literal("\" ") +
               Literal(ExpectedInRussian(fault, false).c_str());
      }
      break;
    case FaultKind::kOutOfRange:
      // The 16-bit text gives neither value nor bounds, so it has to be picked before the general
      // case at the end.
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
        // For n = 7 with bounds 1 and 5, the pieces are "n = 7", the outside text, "1", the text
        // for "to" and "5".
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
      // Without a stream the fault is worded as one of the output.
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

ShortString CommentOfMessage(const std::string& message) {
  // The cut never splits a character: if a two-byte one starts at the last byte of the capacity,
  // it is dropped whole and the comment is one byte shorter.
  const size_t size = Utf8CutLength(message.data(), message.size(), ShortString::kCapacity);
  ShortString comment(message.data(), size);
  for (size_t i = 0; i < size; ++i) {
    // Unsigned, because where char is signed the bytes from 0x80 up would be negative, pass the
    // test below and turn each non-ASCII letter into blanks.
    const unsigned char c = comment[i];
    // One byte replaces one byte, so the size found above still holds: a CR LF between two words
    // becomes two blanks.
    if (c < 0x20 || c == 0x7F) comment.mutable_data()[i] = ' ';
  }
  return comment;
}

}  // namespace tablecheck
