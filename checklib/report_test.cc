/*
 * Checks how a run ends by calling FinishCheck in child processes, since it never returns, and
 * comparing exit code, console bytes and result file with what is expected. One table of verdicts
 * drives the tests of the plain console, the terminal and the result file; the rest cover failing
 * writes and reads, long comments and a keyboard break. Expected texts are kept in code page 866:
 * comparisons with the console pass them through Utf8, those with the result file take them raw.
 */
#include "checklib/report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>

#include "checklib/check_stream.h"
#include "checklib/faces/console/console_report.h"
#include "checklib/faces/console/texts.h"
#include "tests/support/bytes.h"
#include "tests/support/child.h"

namespace tablecheck {
namespace {

using testing::ChildOptions;
using testing::Cp866;
using testing::Of;
using testing::ReadFileOrMissing;
using testing::RunInChild;
using testing::ScratchDir;
using testing::Utf8;

// These are built at run time and kReportCases copies them. Within one source file such objects
// are initialised in order of definition, so they must stay above the table.
const std::string kWrongFormat = Cp866(texts::kWrongFormat);
const std::string kFailure = Cp866(texts::kFailure);
const std::string kPartial = Cp866(texts::kPartialSuffix);
const std::string kTrailing = Cp866(texts::kTrailingData);
const std::string kInvalid = Cp866(texts::kInvalidCode);

struct ReportCase {
  const char* name;
  int code;
  const char* output;   // what the output file holds; only read for code 0
  std::string text;     // the verdict text
  const char* colour;   // its SGR sequence on a terminal
  std::string comment;  // the comment reported
  int final_code;       // the code written to the result file
};

// Tests pick rows by index, 2 for a wrong answer and 6 for a failure, so a new row belongs after
// those. A partial code is its points plus 6: 7 shows PC1 and 106 shows PC100, while 6 itself
// shows PC with no number.
const ReportCase kReportCases[] = {
    {"ok", 0, " \r\n\t ", "ok", "\x1b[92m", "c", 0},
    {"ok with data left", 0, "\n 7\n", kWrongFormat, "\x1b[96m", kTrailing, 2},
    {"wrong answer", 1, "", Cp866(texts::kWrongAnswer), "\x1b[91m", "c", 1},
    {"wrong format", 2, "", kWrongFormat, "\x1b[91m", "c", 2},
    {"code 3", 3, "", kFailure, "\x1b[91m", kInvalid, 5},
    {"code 4", 4, "", kFailure, "\x1b[91m", kInvalid, 5},
    {"failure", 5, "", kFailure, "\x1b[91m", "c", 5},
    {"partial", 6, "", "PC" + kPartial, "\x1b[93m", "c", 6},
    {"partial 1", 7, "", "PC1" + kPartial, "\x1b[93m", "c", 7},
    {"partial 100", 106, "", "PC100" + kPartial, "\x1b[93m", "c", 106},
    // No share of 100: meaningless to every judge that scores, and -1 would
    // leave with the keyboard break's exit code.
    {"code 107", 107, "", kFailure, "\x1b[91m", kInvalid, 5},
    {"code 127", 127, "", kFailure, "\x1b[91m", kInvalid, 5},
    {"code -1", -1, "", kFailure, "\x1b[91m", kInvalid, 5},
    {"code -128", -128, "", kFailure, "\x1b[91m", kInvalid, 5},
};

class ReportTest : public ::testing::Test {
 protected:
  // Runs FinishCheck in a child, with OutputStream open on `output`.
  testing::ChildOutcome Finish(const ReportCase& c, const std::string& result_file,
                               ChildOptions options = {}) {
    const std::string output = scratch_.Write("output", c.output);
    return RunInChild(
        [&] {
          OpenStream(OutputStream, output.c_str(), RoleOutput);
          if (!result_file.empty()) {
            ResultFileName = NamedFile(result_file.c_str());
          }
          // Every row passes the comment "c", so a row that expects kTrailing or kInvalid shows
          // that settling the verdict replaced it.
          FinishCheck(static_cast<VerdictCode>(c.code), Of("c"));
        },
        options);
  }

  ScratchDir scratch_;
};

TEST_F(ReportTest, ConsoleModeShowsTheVerdictAndExitsWithItsCode) {
  for (const auto& c : kReportCases) {
    const auto outcome = Finish(c, "");
    const int exit_code = c.final_code == 5 ? 5 : (c.final_code & 0xFF);
    EXPECT_EQ(outcome.exit_code, exit_code) << c.name;
    EXPECT_EQ(outcome.console, Utf8(c.text + " " + c.comment + " \r\n")) << c.name;
    EXPECT_EQ(outcome.standard_output, "") << c.name;
  }
}

TEST_F(ReportTest, OnATerminalTheVerdictIsColouredAndTheCommentInTheDefaultColour) {
  for (const auto& c : kReportCases) {
    const auto outcome = Finish(c, "", ChildOptions{true});
    EXPECT_EQ(outcome.console,
              c.colour + Utf8(c.text) + "\x1b[39m" + Utf8(" " + c.comment + " \r\n"))
        << c.name;
  }
}

TEST_F(ReportTest, ResultFileModeWritesThreeLinesAndExitsWithZero) {
  for (const auto& c : kReportCases) {
    // Known old contents let one file show both outcomes: replaced whole by a verdict, or left
    // alone by a failure.
    const std::string result = scratch_.Write("result", "old contents that must go");
    const auto outcome = Finish(c, result);
    if (c.final_code == 5) {
      // A failure never touches the result file and always reaches the console.
      EXPECT_EQ(outcome.exit_code, 5) << c.name;
      EXPECT_EQ(outcome.console, Utf8(kFailure + " " + c.comment + " \r\n")) << c.name;
      EXPECT_EQ(ReadFileOrMissing(result), "old contents that must go") << c.name;
      continue;
    }
    EXPECT_EQ(outcome.exit_code, 0) << c.name;
    EXPECT_EQ(outcome.console, "") << c.name;
    EXPECT_EQ(ReadFileOrMissing(result), ".Result Number = " + std::to_string(c.final_code) +
                                             "\r\n.Result Description = " + c.text +
                                             "\r\n.Check Comments = " + c.comment + "\r\n")
        << c.name;
  }
}

TEST_F(ReportTest, AFailureLeavesAMissingResultFileUncreated) {
  const std::string result = scratch_.PathOf("never");
  const auto outcome = Finish(kReportCases[6], result);
  EXPECT_EQ(outcome.exit_code, 5);
  EXPECT_EQ(ReadFileOrMissing(result), "<missing>");
}

TEST_F(ReportTest, AResultFileThatCannotBeWrittenIsAFailure) {
  mkdir(scratch_.PathOf("folder").c_str(), 0755);
  const std::string long_name =
      scratch_.PathOf(std::string(300, 'r'));  // a name too long to create
  const std::string kNames[] = {
      scratch_.PathOf("no such folder/result"),
      scratch_.PathOf("folder"),
      "/dev/full",  // every write fails: a full device
      long_name,
  };
  for (const std::string& name : kNames) {
    // A wrong answer exits with 0 once its result file is written, so 5 here comes from the write
    // that failed.
    const auto outcome = Finish(kReportCases[2], name);
    EXPECT_EQ(outcome.exit_code, 5) << name;
    // Cut twice: the comment at 255 bytes, then the line built round it. With the 300-byte name
    // the comment fills all 255, so the line holds the leading blank and 254 bytes of it, and no
    // line end.
    const std::string comment = (Cp866(texts::kCannotWriteResult) + name).substr(0, 255);
    EXPECT_EQ(outcome.console, Utf8(kFailure + (" " + comment + " \r\n").substr(0, 255))) << name;
  }
}

TEST_F(ReportTest, TheConsoleLineIsCutAt255Bytes) {
  for (size_t length = 250; length <= 255; ++length) {
    const std::string comment(length, 'k');
    const auto outcome = RunInChild([&] { FinishCheck(VerdictWrongAnswer, Of(comment)); });
    // The blank before the comment and the three bytes after it count towards the 255, the
    // verdict's words do not: a comment of 250 bytes makes a line of 254.
    const std::string line = (" " + comment + " \r\n").substr(0, 255);
    EXPECT_EQ(outcome.console, Utf8(Cp866(texts::kWrongAnswer) + line)) << length;
    EXPECT_EQ(outcome.exit_code, 1) << length;
  }
  // 251 bytes still make a whole line; 252 lose the line feed, 255 also the comment's last byte.
  EXPECT_EQ((" " + std::string(251, 'k') + " \r\n").substr(0, 255).back(), '\n');
}

TEST_F(ReportTest, ACommentWithALineEndShowsOnTwoLines) {
  const auto outcome = RunInChild([&] { FinishCheck(VerdictWrongAnswer, Of("one\r\ntwo")); });
  EXPECT_EQ(outcome.console, Utf8(Cp866(texts::kWrongAnswer) + " one\r\ntwo \r\n"));
}

TEST_F(ReportTest, AReadErrorWhileLookingForTrailingDataIsAFailure) {
  const std::string output = scratch_.Write("output", "  ");
  const auto outcome = RunInChild([&] {
    OpenStream(OutputStream, output.c_str(), RoleOutput);
    // The output's next block comes from a descriptor that cannot be read.
    OutputStream.TextFile.next = OutputStream.TextFile.limit;
    // A folder opens without error but read() on it fails, so the fault arises only when
    // FinishCheck looks past the emptied buffer.
    OutputStream.TextFile.handle = open("/", O_RDONLY | O_DIRECTORY);
    FinishCheck(VerdictOk, ShortString());
  });
  EXPECT_EQ(outcome.exit_code, 5);
  // Only the inner call's verdict is shown: the fault ends the process before the outer accept
  // reaches the console.
  EXPECT_EQ(outcome.console, Utf8(kFailure + " " + Cp866(texts::kReadError) + " \r\n"));
}

TEST_F(ReportTest, AKeyboardBreakIsActedOnAfterTheNextConsoleWrite) {
  const std::string result = scratch_.PathOf("result");
  const struct {
    const char* name;
    int code;
    bool result_file;
    int exit_code;
    // The verdict's words are the first write and the break ends the run right after it, so the
    // comment "c" is missing from the expected texts.
    std::string console;
  } kCases[] = {
      {"console mode", VerdictWrongAnswer, false, 255, Utf8(Cp866(texts::kWrongAnswer)) + "^C\r\n"},
      {"failure", VerdictFailure, true, 255, Utf8(kFailure) + "^C\r\n"},
      {"result file, nothing shown", VerdictWrongAnswer, true, 0, ""},
  };
  for (const auto& c : kCases) {
    const auto outcome = RunInChild([&] {
      if (c.result_file) {
        ResultFileName = NamedFile(result.c_str());
      }
      // Raised before the report starts: the signal must be noted and not kill the child, or the
      // last case could not exit with 0.
      raise(SIGINT);
      FinishCheck(static_cast<VerdictCode>(c.code), Of("c"));
    });
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(outcome.console, c.console) << c.name;
  }
}

}  // namespace
}  // namespace tablecheck
