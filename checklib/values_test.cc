#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "checklib/faces/console/texts.h"
#include "checklib/report.h"
#include "checklib/tokens.h"
#include "tablecheck/readers.h"
#include "tablecheck/validate.h"
#include "tests/support/bytes.h"
#include "tests/support/child.h"
#include "tests/support/stream_child.h"

namespace tablecheck {
namespace {

using testing::Bytes;
using testing::Cp866;
using testing::RunInChild;
using testing::ScratchDir;
using testing::Utf8;

TEST(ParseInt64Test, AcceptsSignedDecimalsInRangeOnly) {
  const struct {
    std::string text;
    bool accepted;
    std::int64_t value;
  } kCases[] = {
      {"0", true, 0},
      {"-0", true, 0},
      {"+17", true, 17},
      {"0009", true, 9},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      // Nineteen digits whose last, tested apart, is a 9.
      {"9223372036854775799", true, 9223372036854775799},
      {"1000000000000000009", true, 1000000000000000009},
      {"-1999999999999999999", true, -1999999999999999999},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"18446744073709551617", false, 0},  // 2^64 + 1 would wrap to 1
      {std::string(254, '0') + "7", true, 7},
      {std::string(255, '9'), false, 0},
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"$ff", false, 0},
      {"1.0", false, 0},
      {"1e5", false, 0},
      {"12a", false, 0},
      {std::string("1\0", 2), false, 0},
  };
  for (const auto& c : kCases) {
    std::int64_t value = 12345;
    EXPECT_EQ(ParseInt64(c.text.data(), c.text.size(), &value), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ParseRealTest, AcceptsTheDecimalFormOnly) {
  const struct {
    std::string text;
    bool accepted;
    double value;
    bool out_of_range;
  } kCases[] = {
      {"1", true, 1, false},
      {"-1.5", true, -1.5, false},
      {"+.5", true, 0.5, false},
      {"5.", true, 5, false},
      {"1e5", true, 1e5, false},
      {"1E-5", true, 1e-5, false},
      {"1.5e+3", true, 1500, false},
      {".5e1", true, 5, false},
      {"-0", true, 0, false},
      {"0.1", true, 0.1, false},
      {"1e-400", true, 0, false},  // below a double's least: zero, as a double holds it
      {"1.7976931348623157e308", true, 1.7976931348623157e308, false},
      {"1e309", false, 0, true},
      {"-1e999", false, 0, true},
      {"", false, 0, false},
      {".", false, 0, false},
      {"-.", false, 0, false},
      {"e5", false, 0, false},
      {"1e", false, 0, false},
      {"1e+", false, 0, false},
      {"1.2.3", false, 0, false},
      {"--1", false, 0, false},
      {"nan", false, 0, false},
      {"inf", false, 0, false},
      {"-infinity", false, 0, false},
      {"0x1p3", false, 0, false},
      {"1,5", false, 0, false},
      {"1f", false, 0, false},
      {"1e5.0", false, 0, false},
      // A fraction of eight digits and more, with a byte other than a digit
      // among the eight that are taken at once: the bytes around the digits
      // and a second point.
      {"0.12345678", true, 0.12345678, false},
      {"2.1234567812345678e-3", true, 2.1234567812345678e-3, false},
      {"0.1234567e1", true, 1.234567, false},
      {"1.1234567:", false, 0, false},
      {"1.1234567/", false, 0, false},
      {"1.1234567.8", false, 0, false},
      {"1.12345678e", false, 0, false},
      {"1.123456789012345:", false, 0, false},
      // Around a double's ends: the least denormal, what rounds to it and to
      // zero, and exponents that the digits before them offset.
      {"4.9406564584124654e-324", true, 4.9406564584124654e-324, false},
      {"3e-324", true, 4.9406564584124654e-324, false},
      {"2e-324", true, 0, false},
      {"1000e-321", true, 1e-318, false},
      {"0.0000001e315", true, 1e308, false},
      {"0.0000001e316", false, 0, true},
      {"0e99999999999999999999", true, 0, false},
      {"1e-99999999999999999999", true, 0, false},
      {"1e99999999999999999999", false, 0, true},
      {"0.000000000000000000000000000001e-290", true, 1e-320, false},
  };
  for (const auto& c : kCases) {
    double value = 12345;
    bool out_of_range = false;
    EXPECT_EQ(ParseReal(c.text.data(), c.text.size(), &value, &out_of_range), c.accepted) << c.text;
    EXPECT_EQ(out_of_range, c.out_of_range) << c.text;
    if (c.accepted) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Reals where a fast way to the nearest double goes wrong, and random ones
// of every length and exponent that the fast ways take or leave: each value
// bit for bit as strtod gives it in the C locale, or beyond a double's range
// where strtod's is infinite.
TEST(ParseRealTest, AgreesWithStrtodBitForBit) {
  std::vector<std::string> texts = {
      "9007199254740992",     // 2^53, the largest integer that a double holds with every one below
      "9007199254740993",     // halfway between two doubles
      "9007199254740995",     // and another, rounding up to even
      "9007199254740993e22",  // 2^53 + 1 with the largest exact power of ten
      "9007199254740992e22",  // 2^53 with it, the last product of the fast case
      "9007199254740992e-22",
      "1e22",
      "1e23",
      "-1e-22",
      "1e-23",
      "8.98846567431158e307",
      "2.2250738585072011e-308",  // just below the least normal double
      "2.2250738585072014e-308",  // the least normal double
      "4.9406564584124654e-324",
      "2.4703282292062328e-324",
      "2.4703282292062327e-324",
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "0.1",
      "0.3",
      "123456789012345678",
      "12345678901234567890",
      "1234567890123456789",
      "0.000000000000000000000000000000000000001",
      "1000000000000000000000000000000",
      "3.14159265358979323846264338327950288419716939937510",
      "-0",
      "-0.0e10",
      "+0.",
      "00000000000000000000000000000000000001.5",
      "7.2057594037927933e16",  // 2^56 + 1, at one significant digit past the fast case
      "1.00000000000000011102230246251565404236316680908203125",  // 1 + 2^-53, halfway
      "1.00000000000000011102230246251565404236316680908203126",  // just above halfway
      "-123.456789",
      "2.669011e-07",
      "999999999999999999e-22",
      "9999999999999999999e-343",
      "1e-342",
      "2.4703282292062328e-324",
      "9999999999999999999e308",
      "1e308",
      "17976931348623157e292",
      "17976931348623159e292",
      "2.2250738585072012e-308",  // rounds up to the least normal double
      "7.4109846876186982e-323",  // a denormal of a few bits
      "1.00000000000000004440892098500626161694526672363281e55",
      "9007199254740993e-4",
      "9007199254740993e23",
      "123e-27",
      "123e-28",
      "123e55",
      "123e56",
  };
  std::mt19937_64 random(7);
  for (int round = 0; round < 100000; ++round) {
    const int digits = 1 + static_cast<int>(random() % 20);
    std::string text = random() % 4 == 0 ? "-" : "";
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
    if (random() % 2 == 0) text.insert(text.size() - random() % (digits + 1), ".");
    // Exponents near 0, where the fast ways are exact, and across the doubles' range.
    const int exponent = round % 3 == 0 ? static_cast<int>(random() % 81) - 40
                                        : static_cast<int>(random() % 701) - 360;
    if (random() % 4 != 0) text += "e" + std::to_string(exponent);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double value = 0;
    bool out_of_range = false;
    const bool accepted = ParseReal(text.data(), text.size(), &value, &out_of_range);
    const double expected = std::strtod(text.c_str(), nullptr);
    if (std::isinf(expected)) {
      ASSERT_TRUE(!accepted && out_of_range) << text;
      continue;
    }
    ASSERT_TRUE(accepted && !out_of_range) << text;
    char shown[2][40];
    std::snprintf(shown[0], sizeof shown[0], "%a", value);
    std::snprintf(shown[1], sizeof shown[1], "%a", expected);
    ASSERT_STREQ(shown[0], shown[1]) << text;
  }
}

// A checker that sets a locale of its own (setlocale(LC_ALL, "")) gets the
// same values: the point is the point, the comma no part of a number.
TEST(ParseRealTest, TheLocaleChangesNothing) {
  const ScratchDir locales;
  const std::string locale = locales.PathOf("de_DE.UTF-8");
  const std::string make =
      "localedef -c -i de_DE -f UTF-8 '" + locale + "' >/dev/null 2>&1; test -d '" + locale + "'";
  if (std::system(make.c_str()) != 0) {
    GTEST_SKIP() << "localedef cannot make a locale with a decimal comma here";
  }
  const auto outcome = RunInChild([&] {
    setenv("LOCPATH", locales.PathOf("").c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) _exit(3);
    if (std::string(std::localeconv()->decimal_point) != ",") _exit(4);
    double value = 0;
    bool out_of_range = false;
    const bool point = ParseReal("2.5", 3, &value, &out_of_range) && value == 2.5;
    const bool comma = ParseReal("2,5", 3, &value, &out_of_range);
    const bool exponent = ParseReal("-1.25e-3", 8, &value, &out_of_range) && value == -1.25e-3;
    // More digits than the fast paths take: the last resort, in the C locale too.
    const char kLong[] = "2.50000000000000000000000001";
    const bool long_digits =
        ParseReal(kLong, sizeof kLong - 1, &value, &out_of_range) && value == 2.5;
    _exit(point && !comma && exponent && long_digits ? 0 : 1);
  });
  EXPECT_EQ(outcome.exit_code, 0) << outcome.console;
}

TEST(WithinToleranceTest, AbsoluteOrRelativeAsTheDefaultValidator) {
  const struct {
    double answer, value, absolute, relative;
    bool agrees;
  } kCases[] = {
      {1.0, 1.0000009, 1e-6, 1e-6, true},
      {1.0, 1.0000011, 1e-6, 1e-6, false},
      {1e9, 1e9 + 900, 1e-6, 1e-6, true},  // relative
      {1e9, 1e9 + 1100, 1e-6, 1e-6, false},
      {0, 1e-6, 1e-6, 1e-6, true},  // absolute, where relative means nothing
      {0, 2e-6, 1e-6, 1e-6, false},
      {-5, -5.000004, 1e-6, 1e-6, true},
      {-5, 5, 1e-6, 1e-6, false},
      {100, 100.5, 1, 0, true},
      {100, 101.5, 1, 0, false},
      {100, 101.5, 0, 0.02, true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(WithinTolerance(c.answer, c.value, c.absolute, c.relative), c.agrees)
        << c.answer << " " << c.value;
  }
  EXPECT_TRUE(WithinTolerance(2.0, 2.000001, 1e-6));
}

using ValuesTest = testing::StreamInChildTest;

TEST_F(ValuesTest, ReadersTakeConsecutiveValues) {
  const std::string kContents =
      "  abc\r\n12 -9223372036854775808 3.25\nline two\r\n\n  last \x1a ignored";
  for (const StreamRole role : {RoleInput, RoleOutput, RoleAnswer}) {
    const auto outcome = InChild(kContents, role, [] {
      std::string line;
      bool ok = Bytes(ReadWord(InputStream)) == "abc" && ReadInt(InputStream, 1, 12, "n") == 12 &&
                ReadInt64(InputStream) == INT64_MIN && ReadReal(InputStream) == 3.25;
      ReadLine(InputStream, 100, &line);
      ok = ok && line.empty();  // the rest of the line that held 3.25
      ReadLine(InputStream, 8, &line);
      ok = ok && line == "line two";
      ReadLine(InputStream, 0, &line);
      ok = ok && line.empty();
      ReadLine(InputStream, 10, &line);
      ok = ok && line == "  last ";  // a byte 26 ends the data
      return ok && AtEnd(InputStream);
    });
    EXPECT_EQ(outcome.exit_code, 0) << role << outcome.console;
  }
}

TEST_F(ValuesTest, AnOutputsFaultWaitsForTheChecksVerdictWhereTheRunDefersIt) {
  // The first fault is held; every reader returns at once from the spent
  // output, with a value of its own; the check's accept becomes that fault.
  const auto outcome = InChild("1 x 3 4", RoleOutput, [] {
    DeferOutputFaults(true);
    std::string text = "old";
    bool ok = ReadInt64(InputStream) == 1 && ReadInt64(InputStream) == 0 && AtEnd(InputStream);
    ok = ok && ReadInt(InputStream, 5, 9, "n") == 5 && ReadReal(InputStream) == 0 &&
         ReadWord(InputStream).size() == 0 && ReadInt32(InputStream) == 0;
    ReadWord(InputStream, 10, &text);
    ok = ok && text.empty();
    ReadLine(InputStream, 10, &text);
    RequireEnd(InputStream);
    VerdictCode code = VerdictOk;
    Fault fault;
    ok = ok && text.empty() && HeldOutputFault(&code, &fault) && code == VerdictWrongFormat &&
         fault.kind == FaultKind::kMalformed && Bytes(fault.found) == "x";
    if (ok) FinishCheck(VerdictOk, ShortString());
    return false;
  });
  EXPECT_EQ(outcome.exit_code, 2) << outcome.console;
  EXPECT_EQ(outcome.console, FaultConsole(RoleOutput, Cp866(texts::kInsteadOf) + "x" +
                                                          Cp866(texts::kIntegerExpected)));
  // A jury's stream faults at once, deferred or not.
  const auto answer = InChild("x", RoleAnswer, [] {
    DeferOutputFaults(true);
    ReadInt64(InputStream);
    return true;
  });
  EXPECT_EQ(answer.exit_code, 5) << answer.console;
  // A check that only reads on from the spent output comes to its end.
  const auto endless = InChild("", RoleOutput, [] {
    alarm(60);  // a bound that does not hold ends the child, and fails the test, at once
    DeferOutputFaults(true);
    for (;;) ReadInt64(InputStream);
    return true;
  });
  EXPECT_EQ(endless.exit_code, 2) << endless.console;
}

TEST_F(ValuesTest, StrictReadersTakeOnlyTheOneFormOfAValue) {
  using Reader = std::function<bool()>;
  const Reader real2 = [] { return ReadStrictReal(InputStream, -10, 10, 2, "x") == 1.25; };
  const Reader zero = [] { return ReadStrictReal(InputStream, -10, 10, 2, "x") == 0; };
  const Reader half = [] { return ReadStrictReal(InputStream, -1, 1, 3, "x") == -0.5; };
  const Reader wide = [] { return ReadStrictReal(InputStream, -1e6, 1e6, 3, "x") > 0; };
  const Reader word = [] {
    std::string w;
    ReadStrictWord(InputStream, "abc", 2, 4, "w", &w);
    return w == "abca" && AtEnd(InputStream);
  };
  const Reader integer = [] { return ReadStrictInt(InputStream, -5, 5, "n") == -5; };
  const Reader line = [] {
    ReadSpace(InputStream);
    ReadNewline(InputStream);
    ReadEndOfFile(InputStream);
    return true;
  };
  // As a validator's face reads its file, where a byte 26 is a byte.
  const Reader every_byte = [&line] {
    InputStream.EveryByteCounts = true;
    return line();
  };
  const Reader number_then_end = [] {
    InputStream.EveryByteCounts = true;
    ReadStrictInt(InputStream, -5, 5, "n");
    ReadEndOfFile(InputStream);
    return true;
  };
  const struct {
    const char* contents;
    const Reader* reader;
    bool valid;
  } kCases[] = {
      {"1.25", &real2, true},   {"1.250", &real2, false}, {"1.2500", &real2, false},
      {"01.25", &real2, false}, {"+1.25", &real2, false}, {"1.25e0", &real2, false},
      {"1.", &real2, false},    {".25", &real2, false},   {"10.01", &real2, false},
      {"0", &zero, true},       {"0.0", &zero, true},     {"-0", &zero, false},
      {"-0.00", &zero, false},  {"-0.5", &half, true},    {"-.5", &half, false},
      {"12.345", &wide, true},  {"1.e5", &wide, false},   {"1.5e5", &wide, false},
      {"1.+5", &wide, false},
      {"abca", &word, true},    {"abcab", &word, false},  {"a", &word, false},
      {"dab", &word, false},    {"", &word, false},       {"-5", &integer, true},
      {"-05", &integer, false}, {"-6", &integer, false},  {"- 5", &integer, false},
      {" \n", &line, true},     {"\n", &line, false},     {"  \n", &line, false},
      {" \r\n", &line, false},  {" \n ", &line, false},
      // A byte 26 ends a checker's file, and is a byte that no strict reader takes in a
      // validator's.
      {" \n\x1aJUNK", &line, true}, {" \n\x1aJUNK", &every_byte, false},
      {" \n\x1a", &every_byte, false}, {" \x1a\n", &every_byte, false},
      {" \n", &every_byte, true},       {"5\x1a", &number_then_end, false},
      {"\x1a" "5", &number_then_end, false}, {"5", &number_then_end, true},
  };
  for (const auto& c : kCases) {
    const Reader& reader = *c.reader;
    const auto outcome = InChild(c.contents, RoleOutput, [&] { return reader(); });
    EXPECT_EQ(outcome.exit_code, c.valid ? 0 : 2) << c.contents << outcome.console;
  }
}

// Where every byte counts, a fault at a byte 26 shows the byte (a "→" on
// the console), not the end of the data.
TEST_F(ValuesTest, AByteTwentySixIsShownWhereEveryByteCounts) {
  const auto outcome = InChild(" \x1a\n", RoleOutput, [] {
    InputStream.EveryByteCounts = true;
    ReadSpace(InputStream);
    ReadNewline(InputStream);
    return true;
  });
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_NE(outcome.console.find("\xE2\x86\x92"), std::string::npos) << outcome.console;
  EXPECT_EQ(outcome.console.find(Utf8(Cp866(texts::kUnexpectedEnd))), std::string::npos)
      << outcome.console;
}

TEST_F(ValuesTest, LongWordsAndLinesUpToTheirLimit) {
  const size_t kLimit = 100000;
  const std::string kWord(kLimit, 'w');
  const auto outcome = InChild(kWord + "\n" + kWord + "\r\n" + kWord + "w", RoleOutput, [&] {
    std::string word, line;
    ReadWord(InputStream, kLimit, &word);
    if (word != kWord || word.capacity() > 2 * (kLimit + 1)) return false;
    SkipChars(InputStream, BlankChars);
    ReadLine(InputStream, kLimit, &line);
    if (line != kWord) return false;
    ReadWord(InputStream, kLimit, &word);  // one byte too many
    return true;
  });
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.console, FaultConsole(RoleOutput, Cp866(texts::kTokenTooLong)));
}

TEST_F(ValuesTest, FaultsNameWhatWasExpected) {
  using Reader = std::function<void()>;
  std::string text;
  const Reader word = [] { ReadWord(InputStream); };
  const Reader long_word = [&] { ReadWord(InputStream, 300, &text); };
  const Reader line = [&] { ReadLine(InputStream, 3, &text); };
  const Reader int64 = [] { ReadInt64(InputStream); };
  const Reader bounded = [] { ReadInt(InputStream, 1, 3, "n"); };
  const Reader real = [] { ReadReal(InputStream); };
  const Reader end = [] { RequireEnd(InputStream); };
  const std::string kEnd = Cp866(texts::kUnexpectedEnd);
  const std::string kIntegerAtEnd = Cp866(texts::kIntegerExpectedAtEnd);
  const std::string kTooLong = Cp866(texts::kTokenTooLong);
  const auto instead = [](const std::string& token) {
    return Cp866(texts::kInsteadOf) + token + Cp866(texts::kIntegerExpected);
  };
  const struct {
    const char* name;
    Reader reader;
    std::string contents;
    std::string output_message;  // on a jury's file: the same and the file's name
    std::string jury_message;    // where it differs
  } kCases[] = {
      {"word at the end", word, " \r\n", kEnd, ""},
      {"word of 256 bytes", word, std::string(256, 'z'), kTooLong, ""},
      {"word of 301 bytes", long_word, " " + std::string(301, 'z'), kTooLong, ""},
      {"line too long", line, "abcd\n", kTooLong, ""},
      {"line with its CR too long", line, "abc\rd\n", kTooLong, ""},
      {"no line left", line, "", kEnd, ""},
      {"int64 at the end", int64, "\t", kIntegerAtEnd, ""},
      {"int64 malformed", int64, "12a", instead("12a"), ""},
      {"int64 too large", int64, "9223372036854775808", instead("9223372036854775808"), ""},
      {"bounded above", bounded, "04",
       "n = 04" + Cp866(texts::kOutside) + "1" + Cp866(texts::kRuTo) + "3", ""},
      {"bounded below", bounded, "-1",
       "n = -1" + Cp866(texts::kOutside) + "1" + Cp866(texts::kRuTo) + "3", ""},
      {"bounded malformed", bounded, "x", instead("x"), ""},
      {"real malformed", real, "nan",
       Cp866(texts::kInsteadOf) + "nan\" " + Cp866(texts::kRuExpectedNeuter) +
           Cp866(texts::kRuReal),
       ""},
      {"real too large", real, "1e999", "\"1e999\"" + Cp866(texts::kBeyondDouble), ""},
      {"real at the end", real, "", kEnd, ""},
      {"more than blanks", end, " \n x", Cp866(texts::kTrailingData),
       Cp866(texts::kTrailingAfterData)},
  };
  for (const auto& c : kCases) {
    for (const StreamRole role : {RoleOutput, RoleAnswer}) {
      const auto outcome = InChild(c.contents, role, [&] {
        c.reader();
        return true;
      });
      const std::string message =
          role == RoleOutput || c.jury_message.empty() ? c.output_message : c.jury_message;
      EXPECT_EQ(outcome.exit_code, FaultExit(role)) << c.name << " role " << role;
      EXPECT_EQ(outcome.console, FaultConsole(role, message)) << c.name << " role " << role;
    }
  }
}

TEST_F(ValuesTest, AMissingOutputIsReportedAsMissing) {
  const std::string missing = scratch_.PathOf("none.txt");
  const auto outcome = RunInChild([&] {
    OpenStream(InputStream, missing.c_str(), RoleOutput);
    ReadReal(InputStream);
  });
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.console, Utf8(Cp866(texts::kWrongFormat) + " " + Cp866(texts::kMissingFile) +
                                  missing + " \r\n"));
}

}  // namespace
}  // namespace tablecheck
