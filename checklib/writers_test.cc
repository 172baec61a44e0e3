// A generator's writers: the bytes of each kind of value, a named file beside
// standard output, and every write that cannot be made a failure.

#include "checklib/writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tablecheck/generate.h"
#include "tests/support/child.h"

namespace tablecheck {
namespace {

using testing::ReadFileOrMissing;
using testing::RunInChild;
using testing::ScratchDir;

TEST(WritersTest, EachValueInItsOneForm) {
  const auto outcome = RunInChild([] {
    WriteInt(INT64_MIN);
    WriteSpace();
    WriteInt(0);
    WriteNewline();
    WriteReal(2.675, 2);  // a little below 2.675 as a double
    WriteSpace();
    WriteReal(0.5, 0);  // the even one of 0 and 1
    WriteSpace();
    WriteReal(-1e-9, 3);
    WriteSpace();
    WriteReal(1e21, 1);
    WriteNewline();
    WriteShortestReal(0.1 + 0.2);
    WriteSpace();
    WriteShortestReal(1e21);
    WriteSpace();
    WriteShortestReal(1e-7);
    WriteSpace();
    WriteShortestReal(-0.0);
    WriteNewline();
    WriteLine({3, -1, 2});
    WriteLine({});
    WriteText(std::string("a\0b", 3));
    WriteChar('\n');
    FinishWrites();
    _exit(0);
  });
  EXPECT_EQ(outcome.exit_code, 0) << outcome.console;
  const char kExpected[] =
      "-9223372036854775808 0\n2.67 0 -0.000 1000000000000000000000.0\n"
      "0.30000000000000004 1e+21 1e-07 -0\n3 -1 2\n\na\0b\n";
  EXPECT_EQ(outcome.standard_output, std::string(kExpected, sizeof kExpected - 1));
}

TEST(WritersTest, ANamedFileAndStandardOutputEachGetTheirOwn) {
  const ScratchDir scratch;
  const std::string path = scratch.PathOf("case.ans");
  const auto outcome = RunInChild([&] {
    WriteText("before\n");
    WriteToFile(path);
    for (int i = 0; i < 20000; ++i) WriteInt(i), WriteNewline();  // past the buffer
    WriteToStandardOutput();
    WriteText("after\n");
    FinishWrites();
    _exit(0);
  });
  EXPECT_EQ(outcome.exit_code, 0) << outcome.console;
  EXPECT_EQ(outcome.standard_output, "before\nafter\n");
  std::string expected;
  for (int i = 0; i < 20000; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(ReadFileOrMissing(path), expected);
}

TEST(WritersTest, AWriteThatCannotBeMadeIsAFailure) {
  const struct {
    const char* name;
    void (*write)();
    const char* says;
  } kCases[] = {
      {"no folder", [] { WriteToFile("/nonexistent-folder/case.in"); }, "cannot be made"},
      {"full disk",
       [] {
         WriteToFile("/dev/full");
         WriteText("x");
         FinishWrites();
       },
       "the file /dev/full"},
      {"not finite", [] { WriteReal(std::nan(""), 2); }, "not finite"},
      {"shortest infinity", [] { WriteShortestReal(HUGE_VAL); }, "not finite"},
      {"decimals", [] { WriteReal(1.0, 61); }, "0 to 60"},
  };
  for (const auto& c : kCases) {
    const auto outcome = RunInChild(c.write);
    EXPECT_EQ(outcome.exit_code, 5) << c.name;
    EXPECT_NE(outcome.console.find(c.says), std::string::npos) << c.name << ": " << outcome.console;
  }
}

}  // namespace
}  // namespace tablecheck
