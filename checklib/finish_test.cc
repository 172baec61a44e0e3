/*
 * Checks what the finishing calls make of a verdict: the exit code, the console line and the
 * result file. Those calls end their process, so the fixture runs each in a child and the parent
 * compares the outcome. Expected verdict texts are held in code page 866 and turned into UTF-8 to
 * match the captured console, while messages are UTF-8 from the start. Format, PartialPercent and
 * the contestant's message return normally and are tested in the test's own process.
 */
#include "tablecheck/finish.h"

#include <gtest/gtest.h>

#include <functional>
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

using testing::Bytes;
using testing::Cp866;
using testing::ReadFileOrMissing;
using testing::RunInChild;
using testing::ScratchDir;
using testing::Utf8;

// Still in code page 866, so it is joined to "PC" and the percent before Utf8 converts the whole.
const std::string kPartial = Cp866(texts::kPartialSuffix);

class FinishTest : public ::testing::Test {
 protected:
  // Runs `finish` in a child with OutputStream open on `output`, reporting to
  // `result_file` where one is named.
  testing::ChildOutcome Run(const std::function<void()>& finish, const std::string& output = "",
                            const std::string& result_file = "") {
    // Written by the parent before the child starts. An empty `output` still makes a file, so the
    // stream is empty and not missing.
    const std::string name = scratch_.Write("output", output);
    return RunInChild([&] {
      OpenStream(OutputStream, name.c_str(), RoleOutput);
      // Set inside the child, before `finish` reports, so the name does not carry over to later
      // runs.
      if (!result_file.empty()) ResultFileName = NamedFile(result_file.c_str());
      finish();
    });
  }

  ScratchDir scratch_;
};

// Covers each kind of verdict, with and without a message. A partial verdict exits with 6 plus its
// percent, so 1 of 3 gives 39, while 0 of 5 and 5 of 5 exit as a plain wrong answer and a plain
// accept. In the last case CR, LF, tab and escape each become one blank, none of them merged.
TEST_F(FinishTest, EachVerdictShowsItsTextAndTheMessageInUtf8) {
  const std::string kMessage = "путь 5 ≠ 7";  // UTF-8 as the checker's source holds it
  const struct {
    const char* name;
    std::function<void()> finish;
    int exit_code;
    std::string text;  // the verdict's text, in code page 866
    std::string message;
  } kCases[] = {
      {"ok", [] { FinishOk("путь %d ≠ %d", 5, 7); }, 0, "ok", kMessage},
      {"ok without a message", [] { FinishOk(); }, 0, "ok", ""},
      {"wrong", [] { FinishWrong("путь %d ≠ %s", 5, "7"); }, 1, Cp866(texts::kWrongAnswer), kMessage},
      {"format", [] { FinishFormat("%s", "путь 5 ≠ 7"); }, 2, Cp866(texts::kWrongFormat), kMessage},
      {"fail", [] { FinishFail("путь 5 ≠ %d", 7); }, 5, Cp866(texts::kFailure), kMessage},
      {"partial", [] { FinishPartial(1, 3, "%d of %d", 1, 3); }, 6 + 33, "PC33" + kPartial, "1 of 3"},
      {"partial of almost none", [] { FinishPartial(1, 1000, "few"); }, 6 + 1, "PC1" + kPartial, "few"},
      {"partial of almost all", [] { FinishPartial(999, 1000, "most"); }, 6 + 99, "PC99" + kPartial,
       "most"},
      {"no points", [] { FinishPartial(0, 5, "none"); }, 1, Cp866(texts::kWrongAnswer), "none"},
      {"all points", [] { FinishPartial(5, 5, "all"); }, 0, "ok", "all"},
      {"controls become blanks", [] { FinishWrong("a\r\nb\tc\x1b"); }, 1, Cp866(texts::kWrongAnswer),
       "a  b c "},
  };
  for (const auto& c : kCases) {
    const auto outcome = Run(c.finish);
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.name;
    // The blank before the message and the one before the line end are both there even for an
    // empty message, so a bare accept is "ok" and two blanks.
    EXPECT_EQ(outcome.console, Utf8(c.text) + " " + c.message + " \r\n") << c.name;
  }
}

TEST_F(FinishTest, APartialVerdictThatMeansNothingIsAFailure) {
  // One pair for each way to break the rule: points above the maximum, points below 0, and a
  // maximum below 1 twice. 0 of 0 matters because it would otherwise count as no points and all
  // points at once.
  for (const auto& points : {std::pair<int, int>{4, 3}, {-1, 3}, {0, 0}, {1, -2}}) {
    const auto outcome = Run([&] { FinishPartial(points.first, points.second, "x"); });
    EXPECT_EQ(outcome.exit_code, 5) << points.first << "/" << points.second;
    // The checker's own "x" does not appear: the bounds are checked before its message is used.
    EXPECT_EQ(outcome.console, Utf8(Cp866(texts::kFailure)) +
                                   " the checker gave a partial verdict of " +
                                   std::to_string(points.first) + " points out of " +
                                   std::to_string(points.second) + " \r\n");
  }
}

// The output holds a 7 that nothing has read, so an accept and a partial verdict alike turn into a
// wrong format, and the trailing data's text replaces the checker's message.
TEST_F(FinishTest, AnAcceptedOutputWithDataLeftIsStillAWrongFormat) {
  for (const auto& finish : std::vector<std::function<void()>>{
           [] { FinishOk("fine"); }, [] { FinishPartial(1, 2, "half"); }}) {
    const auto outcome = Run(finish, "\n 7");
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.console, Utf8(Cp866(texts::kWrongFormat) + " " + Cp866(texts::kTrailingData) +
                                    " \r\n"));
  }
  // A missing output is missing, whatever the checker made of its absence.
  const auto outcome = RunInChild([&] {
    // Only a path, with no file behind it. Run() cannot serve here, since it writes the output
    // file first.
    const std::string missing = scratch_.PathOf("none");
    OpenStream(OutputStream, missing.c_str(), RoleOutput);
    FinishPartial(1, 2, "half");
  });
  EXPECT_EQ(outcome.exit_code, 2);
}

TEST_F(FinishTest, TheResultFileGetsTheMessageCutWhereACharacterEnds) {
  std::string long_message;
  // 400 bytes in all, well over the limit for a message.
  for (int i = 0; i < 200; ++i) long_message += "я";  // two bytes each
  const std::string result = scratch_.PathOf("result");
  const auto outcome = Run([&] { FinishWrong("%s\n", long_message.c_str()); }, "", result);
  // With a result file the verdict goes there, and the exit code is 0 even for a wrong answer.
  EXPECT_EQ(outcome.exit_code, 0);
  // The file mixes encodings: the description is in code page 866, the comment in UTF-8. The cut
  // at 254 bytes also drops the line feed of the format.
  EXPECT_EQ(ReadFileOrMissing(result),
            ".Result Number = 1\r\n.Result Description = " + Cp866(texts::kWrongAnswer) +
                "\r\n.Check Comments = " + long_message.substr(0, 254) + "\r\n");

  // On the console too: 127 whole characters, never a broken one.
  const auto shown = Run([&] { FinishPartial(2, 3, "%s", long_message.c_str()); });
  // 2 of 3 is 66.67 percent, rounded down.
  EXPECT_EQ(shown.exit_code, 6 + 66);
  EXPECT_EQ(shown.console, Utf8("PC66" + kPartial) + " " + long_message.substr(0, 254) + " \r\n");
}

TEST_F(FinishTest, ConsoleShowsBrokenUtf8AsItsBytes) {
  // A lone continuation byte and a C1 control: each byte as its code page 866 character.
  const auto outcome = Run([] { FinishWrong("a\x80z\xC2\x85"); });
  EXPECT_EQ(outcome.console, Utf8(Cp866(texts::kWrongAnswer) + " a\x80z\xC2\x85 \r\n"));
}

// A character of three bytes tests the cut at 255: 85 of them fill it exactly, but behind an "x"
// only 84 fit, 253 bytes, as one more would make 256.
TEST(FormatTest, MakesAShortStringCutWhereACharacterEnds) {
  EXPECT_EQ(Bytes(Format("vertex %d", 3)), "vertex 3");
  std::string long_name;
  for (int i = 0; i < 100; ++i) long_name += "€";  // three bytes each
  EXPECT_EQ(Bytes(Format("%s", long_name.c_str())), long_name.substr(0, 255));
  EXPECT_EQ(Bytes(Format("x%s", long_name.c_str())), "x" + long_name.substr(0, 252));
}

// Calls the function directly, so it also covers 0 of 5 and 5 of 5, which FinishPartial settles
// before asking for a percent. The cases near INT64_MAX would overflow if the points were
// multiplied by 100. INT64_MAX / 2 gives 49 and INT64_MAX / 10 * 9 gives 89 because the integer
// divisions leave each just short of the round share.
TEST(PartialPercentTest, FloorsAndIsAtLeastOne) {
  const struct {
    std::int64_t points, maximum;
    int percent;
  } kCases[] = {
      {1, 3, 33}, {2, 3, 66}, {0, 5, 1}, {1, 1000, 1}, {5, 5, 100}, {99, 100, 99},
      {INT64_MAX / 2, INT64_MAX, 49}, {INT64_MAX, INT64_MAX, 100},
      // Short of the whole, however close: never 100.
      {999999999999999999, 1000000000000000000, 99}, {INT64_MAX - 1, INT64_MAX, 99},
      {INT64_MAX / 100 + 1, INT64_MAX, 1}, {INT64_MAX / 10 * 9, INT64_MAX, 89},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PartialPercent(c.points, c.maximum), c.percent) << c.points << "/" << c.maximum;
  }
}

TEST(ContestantMessageTest, TheLastOneHolds) {
  // Holds only while nothing earlier in this process has set the message, which is shared state;
  // the last value set below stays there after the test.
  EXPECT_EQ(ContestantMessage(), "");
  SetContestantMessage("first %d", 1);
  SetContestantMessage("second %s", "два");
  EXPECT_EQ(ContestantMessage(), "second два");
}

}  // namespace
}  // namespace tablecheck
