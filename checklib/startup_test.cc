/*
 * Runs StartChecker on made-up command lines, each in a child process, and judges it from outside
 * by exit code, console text and result file. Start builds the argument vector and runs
 * StartChecker in the child, then a callback that can look at the opened streams there.
 * UsageConsole builds the console text that a refused command line must give. Since the streams
 * and the result file's name are process-wide, a child for each case keeps one case from reaching
 * the next.
 */
#include "checklib/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checklib/check_stream.h"
#include "checklib/faces/console/console_report.h"
#include "checklib/faces/console/texts.h"
#include "checklib/report.h"
#include "tests/support/bytes.h"
#include "tests/support/child.h"

namespace tablecheck {
namespace {

using testing::Cp866;
using testing::ReadFileOrMissing;
using testing::RunInChild;
using testing::ScratchDir;
using testing::Utf8;

// The words are taken by value, so that argv points at writable copies which outlive the call.
// `after` runs in the child, and only if StartChecker returns.
testing::ChildOutcome Start(
    std::vector<std::string> words, const std::function<void()>& after = [] {}) {
  return RunInChild([&] {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // A C argument vector ends with a null pointer, which the count does not include.
    argv.push_back(nullptr);
    StartChecker(static_cast<int>(words.size()), argv.data());
    after();
  });
}

std::string UsageConsole(const std::string& shown_name) {
  return Utf8(Cp866(texts::kFailure) + " " + Cp866(texts::kUsageIntro) + "\r\n" + shown_name +
              Cp866(texts::kUsageArguments) + " \r\n");
}

TEST(StartCheckerTest, AnArgumentCountOtherThanThreeOrFourIsAUsageFailure) {
  // The program's name is a word too: these are 0, 1, 2, 5 and 7 arguments, on both sides of the
  // accepted three and four.
  const std::vector<std::vector<std::string>> kCommandLines = {
      {"tablecheck"},
      {"tablecheck", "a"},
      {"tablecheck", "a", "b"},
      {"tablecheck", "a", "b", "c", "d", "e"},
      {"tablecheck", "a", "b", "c", "d", "e", "f", "g"},
  };
  for (const auto& words : kCommandLines) {
    const auto outcome = Start(words);
    EXPECT_EQ(outcome.exit_code, 5) << words.size();
    EXPECT_EQ(outcome.console, UsageConsole("tablecheck")) << words.size();
  }
}

TEST(StartCheckerTest, TheUsageShowsTheProgramNameWithoutItsFolders) {
  // Both slashes part folders and the last of either kind counts, so a name that ends in one is
  // shown as empty. A lone word is already a usage failure, which prints the name.
  const struct {
    const char* path;
    const char* shown;
  } kCases[] = {
      {"C:\\judge\\bin\\tablecheck.exe", "tablecheck.exe"},
      {"/usr/local/bin/tablecheck", "tablecheck"},
      {"./bin\\mixed/tc", "tc"},
      {"tablecheck", "tablecheck"},
      {"folder\\", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Start({c.path}).console, UsageConsole(c.shown)) << c.path;
  }
}

TEST(StartCheckerTest, OpensTheThreeStreamsInOrder) {
  ScratchDir scratch;
  // A different digit in each file makes streams opened on the wrong file show up.
  const std::string input = scratch.Write("in", "1");
  const std::string output = scratch.Write("out", "2");
  const std::string answer = scratch.Write("ans", "3");
  const auto outcome = Start({"tc", input, output, answer}, [] {
    const bool ready = InputStream.Role == RoleInput && InputStream.CurrentChar == '1' &&
                       OutputStream.Role == RoleOutput && OutputStream.CurrentChar == '2' &&
                       AnswerStream.Role == RoleAnswer && AnswerStream.CurrentChar == '3' &&
                       ResultFileName.empty();
    // The child's findings reach the parent only as its exit code.
    _exit(ready ? 0 : 1);
  });
  EXPECT_EQ(outcome.exit_code, 0);
}

TEST(StartCheckerTest, AFourthArgumentNamesTheResultFileBeforeTheStreamsOpen) {
  ScratchDir scratch;
  const std::string input = scratch.Write("in", "1");
  // The old text must be gone afterwards: the comparison below is with the whole file.
  const std::string result = scratch.Write("result", "stale");
  const std::string missing = scratch.PathOf("out");
  // The absent output is reported once it is needed, in result-file mode.
  const auto outcome =
      Start({"tc", input, missing, input, result}, [] { RequireOutputFile(OutputStream); });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.console, "");
  EXPECT_EQ(ReadFileOrMissing(result),
            ".Result Number = 2\r\n.Result Description = " + Cp866(texts::kWrongFormat) +
                "\r\n.Check Comments = " + Cp866(texts::kMissingFile) + missing + "\r\n");
}

TEST(StartCheckerTest, ANameLongerThan255BytesOpensTheFileItNames) {
  ScratchDir scratch;
  std::string folder = scratch.path();
  // Three folders of 100 letters each take the path beyond 255 bytes while each single name stays
  // short.
  for (int i = 0; i < 3; ++i) folder += "/" + std::string(100, 'd' + i);
  ASSERT_EQ(std::system(("mkdir -p " + folder).c_str()), 0);
  const std::string input = folder + "/in";
  {
    std::FILE* f = std::fopen(input.c_str(), "w");
    std::fputs("7", f);
    std::fclose(f);
  }
  ASSERT_GT(input.size(), 255u);
  const auto outcome = Start({"tc", input, input, input}, [] {
    // The name kept for showing is cut to 255 bytes, yet the file opened is the one that the full
    // name leads to.
    _exit(InputStream.Opened && InputStream.CurrentChar == '7' &&
                  InputStream.FileName.shown().size() == 255
              ? 0
              : 1);
  });
  EXPECT_EQ(outcome.exit_code, 0);
}

}  // namespace
}  // namespace tablecheck
