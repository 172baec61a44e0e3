#include "checklib/faces/console/console_report.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "checklib/check_stream.h"
#include "checklib/faces/console/comment.h"
#include "checklib/faces/console/cp866_utf8.h"
#include "checklib/faces/console/texts.h"
#include "checklib/fault_text.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"
#include "checklib/shown_text.h"
#include "checklib/startup.h"

namespace tablecheck {

NamedFile ResultFileName;

namespace {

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

// What the face keeps of one run beside its result file's name: the
// language of its own words, Russian until it is set.
struct ConsoleRun {
  ConsoleLanguage language = ConsoleLanguage::kRussianShort;
} run;

bool InEnglish() { return run.language == ConsoleLanguage::kEnglish; }

// A verdict's text in the report's language.
ShortString VerdictText(const ShortString& russian, const char* english) {
  return InEnglish() ? Literal(english) : russian;
}

// The words of a UTF-8 text, cut where a character ends to fit a comment.
ShortString Utf8Comment(const std::string& text) {
  return ShortString(text.data(), Utf8CutLength(text.data(), text.size(), ShortString::kCapacity));
}

// Acts on a keyboard break noted before the console write that just ended.
void ActOnBreak() {
  if (platform::TakeBreak()) {
    platform::WriteConsole("^C\r\n", 4);
    platform::ExitProcess(kExitBreak);
  }
}

// Writes code page 866 bytes to the console, each as the character that the
// PC screen shows for it, then acts on a keyboard break noted meanwhile.
void ConsoleWrite(const ShortString& text) {
  char rendered[ShortString::kCapacity * kMaxUtf8PerByte];
  platform::WriteConsole(rendered, Cp866ToUtf8(text.data(), text.size(), rendered));
  ActOnBreak();
}

// The same for a UTF-8 text of the checker's own, of up to 255 bytes: each
// character that a terminal shows as one as it stands, every other byte as
// its code page 866 character.
void ConsoleWriteUtf8(const ShortString& text) {
  char rendered[ShortString::kCapacity * kMaxUtf8PerByte];
  platform::WriteConsole(rendered, Utf8ForConsole(text.data(), text.size(), rendered));
  ActOnBreak();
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
  ShowVerdictText(report, kLightRed, VerdictText(texts::kFailure, "FAIL failure of the check"));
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
__attribute__((noinline)) bool WriteResultFile(const VerdictReport& report) {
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

// The program's name as the usage text shows it: what follows the last "\"
// or "/" of the path it was started by, or the whole path where it has none.
ShortString ProgramName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  return ShortString::FromCString(name);
}

[[noreturn]] void ReportUsage(const char* program_path) {
  Fault fault = FaultOf(FaultKind::kUsage);
  fault.found = ProgramName(program_path);
  FinishCheck(VerdictFailure, fault);
}

}  // namespace

void StartChecker(int argc, char** argv) {
  const int arguments = argc - 1;
  if (arguments != 3 && arguments != 4) ReportUsage(argc > 0 && argv[0] != nullptr ? argv[0] : "");

  ResultFileName = NamedFile();
  NoteFileWrittenByTheChecker(nullptr);
  if (arguments == 4) {
    // An empty name asks for a result file and names none: the judge would
    // read the silence of the console mode's success as a verdict.
    if (argv[4][0] == '\0') {
      FinishCheck(VerdictFailure, FaultOf(FaultKind::kCannotWriteResult));
    }
    ResultFileName = NamedFile(argv[4]);
    NoteFileWrittenByTheChecker(argv[4]);
  }
  OpenCheckedFiles(argv[1], argv[2], argv[3]);
}

void SetConsoleLanguage(ConsoleLanguage chosen) { run.language = chosen; }

// The report's steps, each a function of its own, so that the stack of a
// run that ends at once stays shallow: no step's temporaries lie under
// another's console write.
namespace {

// A verdict of the checker's own carries its comment: a message's start, or
// the table checker's code page 866 text. A fault's words are the library's,
// in the console's language: in English those that the other judges' faces
// give, in Russian the ones that name the stream and the value as those do,
// and in tablecheck's short texts its comments as they always were.
__attribute__((noinline)) void ChooseComment(const Verdict& verdict, VerdictReport& report) {
  const FaultKind kind = verdict.fault.kind;
  const bool worded = kind != FaultKind::kNone && kind != FaultKind::kTask;
  if (InEnglish() && kind == FaultKind::kUsage) {
    report.comment = Literal("usage: ") + verdict.fault.found + texts::kUsageArguments;
    report.comment_is_utf8 = true;
  } else if (InEnglish() && worded) {
    report.comment = Utf8Comment(FaultInEnglish(verdict.fault));
    report.comment_is_utf8 = true;
  } else if (run.language == ConsoleLanguage::kRussian && worded) {
    const std::string words = FaultInRussian(verdict.fault);
    report.comment = ShortString(words.data(), words.size());
  } else if (worded) {
    report.comment = CommentOf(verdict.fault);
  } else if (!verdict.message.empty()) {
    report.comment = CommentOfMessage(verdict.message);
    report.comment_is_utf8 = true;
  } else {
    report.comment = verdict.cp866_comment;
  }
}

__attribute__((noinline)) void ShowVerdict(const Verdict& verdict, VerdictReport& report) {
  const VerdictCode code = verdict.code;
  switch (code) {
    case VerdictOk:
      ShowVerdictText(report, kLightGreen, texts::kOk);
      break;
    case VerdictWrongAnswer:
      ShowVerdictText(report, kLightRed, VerdictText(texts::kWrongAnswer, "WA wrong answer"));
      break;
    case VerdictWrongFormat:
      // Cyan where data left after an accepted output made it so.
      ShowVerdictText(report, verdict.accept_turned ? kLightCyan : kLightRed,
                      VerdictText(texts::kWrongFormat, "PE wrong output format"));
      break;
    case VerdictFailure:
      ReportFailure(report, report.comment, report.comment_is_utf8);
      break;
    default: {
      const ShortString number =
          code == VerdictPartial ? ShortString() : DecimalText(code - VerdictPartial);
      ShowVerdictText(report, kYellow,
                      ShortString(texts::kPartialPrefix) + number +
                          VerdictText(texts::kPartialSuffix, " partially correct"));
      break;
    }
  }
}

__attribute__((noinline)) void FailForTheResultFile(VerdictReport& report) {
  if (InEnglish()) {
    ReportFailure(report, Literal("the result file cannot be written: ") + ResultFileName.shown(),
                  true);
  } else {
    ReportFailure(report, ShortString(texts::kCannotWriteResult) + ResultFileName.shown());
  }
}

__attribute__((noinline)) void ShowComment(VerdictReport& report) {
  if (report.comment_is_utf8) {
    // Written apart from the blanks around it: no piece of it is cut.
    ShowVerdictText(report, kLightGrey, Literal(" "));
    ConsoleWriteUtf8(report.comment);
    ShowVerdictText(report, kLightGrey, Literal(" \r\n"));
  } else {
    // The line is one string of at most 255 bytes, as every text is.
    ShortString line(" ", 1);
    line.Append(report.comment).Append(" \r\n", 3);
    ShowVerdictText(report, kLightGrey, line);
  }
}

}  // namespace

void ReportOnConsole(const Verdict& verdict) {
  VerdictReport report{verdict.code, ShortString(), false, ShortString()};
  ChooseComment(verdict, report);
  ShowVerdict(verdict, report);
  if (!ResultFileName.empty() && !WriteResultFile(report)) FailForTheResultFile(report);
  if (ResultFileName.empty()) ShowComment(report);

  if (report.code == VerdictFailure) platform::ExitProcess(kExitFailure);
  // Whatever reading is left is not examined, so a failing close changes nothing.
  CloseStream(InputStream);
  CloseStream(OutputStream);
  CloseStream(AnswerStream);
  platform::ExitProcess(ResultFileName.empty() ? static_cast<std::uint8_t>(report.code)
                                               : static_cast<int>(kExitResultWritten));
}

}  // namespace tablecheck
