/*
 * Checks the integer parser by direct calls and the stream readers in a child process, since a
 * fault ends the run that meets it. A child's body reads from InputStream and returns whether it
 * saw what it should; the parent then compares the exit code and, for faults, the console text
 * with what the stream's role calls for.
 */
#include "checklib/tokens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checklib/faces/console/texts.h"
#include "tests/support/bytes.h"
#include "tests/support/child.h"
#include "tests/support/stream_child.h"

namespace tablecheck {
namespace {

using testing::Bytes;
using testing::Cp866;
using testing::Of;
using testing::RunInChild;
using testing::ScratchDir;
using testing::Utf8;

TEST(ParseInt32Test, AcceptsDecimalAndDollarHexadecimalOnly) {
  // Leading zeros alone must not count against the range: with these the token has thirty digits
  // and is still 2147483647.
  const std::string kTwentyZeros(20, '0');
  const struct {
    std::string token;
    bool accepted;
    std::int32_t value;
  } kCases[] = {
      {"0", true, 0},
      {"+0", true, 0},
      {"-0", true, 0},
      {"000", true, 0},
      {"007", true, 7},
      {"+7", true, 7},
      {"2147483647", true, 2147483647},
      {kTwentyZeros + "2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, INT32_MIN},
      {"-2147483649", false, 0},
      {"99999999999", false, 0},
      {"$ff", true, 255},
      {"$FF", true, 255},
      {"$fF", true, 255},
      {"-$ff", true, -255},
      {"+$10", true, 16},
      {"$7FFFFFFF", true, 2147483647},
      {"$80000000", true, INT32_MIN},
      {"$FFFFFFFF", true, -1},
      {"$0000000000FFFFFFFF", true, -1},
      {"-$FFFFFFFF", true, 1},
      {"-$80000000", true, INT32_MIN},
      {"$100000000", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"-$", false, 0},
      {"+-1", false, 0},
      {"--1", false, 0},
      {"$-1", false, 0},
      {"1$", false, 0},
      {"$1g", false, 0},
      {"12a", false, 0},
      {"1.0", false, 0},
      {"1e5", false, 0},
      {"1,5", false, 0},
      {"0x10", false, 0},
      {"", false, 0},
      {std::string("1\0", 2), false, 0},
      {"\xB1", false, 0},
      // Digit strings of every length up to a token's limit, without wrap-around.
      {std::string(254, '0') + "1", true, 1},
      {std::string(255, '9'), false, 0},
      {"18446744073709551617", false, 0},  // 2^64 + 1 would wrap a 64-bit accumulator to 1
      {"4294967297", false, 0},            // 2^32 + 1 would wrap a 32-bit one
      {"$" + std::string(254, '0'), true, 0},
  };
  for (const auto& c : kCases) {
    // No accepted case expects 12345, so a parser that returned true without storing a value would
    // be caught.
    std::int32_t value = 12345;
    EXPECT_EQ(ParseInt32(Of(c.token), &value), c.accepted) << c.token;
    // The stored value is compared only on success; a rejected token promises nothing about it.
    if (c.accepted) {
      EXPECT_EQ(value, c.value) << c.token;
    }
  }
}

using TokensTest = testing::StreamInChildTest;

// An empty string that closes a list reads once more at the end of the data, which must give an
// empty token and no fault. The case of 255 bytes and a line feed stops earlier, to show that the
// longest token is accepted and the character behind it stays current.
TEST_F(TokensTest, ReadTokenReturnsConsecutiveTokens) {
  const struct {
    const char* name;
    std::string contents;
    std::vector<std::string> tokens;  // successive ReadToken results, blanks as both sets
    unsigned char current_after;
  } kCases[] = {
      {"empty", "", {"", ""}, EndMarker},
      {"only blanks", " \t\r\n ", {"", ""}, EndMarker},
      {"a zero byte", std::string("\0", 1), {std::string("\0", 1), ""}, EndMarker},
      {"a form feed", "\f", {"\f", ""}, EndMarker},
      {"five and a form feed", "5\f ", {"5\f", ""}, EndMarker},
      {"tokens", "  ab\r\ncd\t-\n", {"ab", "cd", "-", ""}, EndMarker},
      {"255 bytes", std::string(255, 'z') + "\nq", {std::string(255, 'z')}, '\n'},
      {"255 bytes at the end", std::string(255, 'z'), {std::string(255, 'z'), ""}, EndMarker},
      {"byte 26 ends the token",
       std::string("ab\x1a"
                   "cd",
                   5),
       {"ab", ""},
       EndMarker},
  };
  for (const auto& c : kCases) {
    const auto outcome = InChild(c.contents, RoleOutput, [&] {
      for (const std::string& expected : c.tokens) {
        if (Bytes(ReadToken(InputStream, BlankChars, BlankChars)) != expected) return false;
      }
      return InputStream.CurrentChar == c.current_after;
    });
    EXPECT_EQ(outcome.exit_code, 0) << c.name;
  }
}

// Nothing is skipped, and the blank belongs to the `after` set, so the token ends before it
// begins. ReadInt32 passes the same two sets, which is why it has to skip the blanks itself first.
TEST_F(TokensTest, ReadTokenWithAnEmptyBeforeSetKeepsACurrentBlank) {
  const auto outcome = InChild(" x", RoleInput, [] {
    return ReadToken(InputStream, CharSet(), BlankChars).empty() && InputStream.CurrentChar == ' ';
  });
  EXPECT_EQ(outcome.exit_code, 0);
}

TEST_F(TokensTest, The256thCharacterIsAFaultOnEveryRole) {
  for (const StreamRole role : {RoleInput, RoleOutput, RoleAnswer}) {
    // The leading blank is skipped and does not count towards the length, so the fault comes from
    // the 256 letters alone.
    const auto outcome = InChild(" " + std::string(256, 'z'), role, [] {
      ReadToken(InputStream, BlankChars, BlankChars);
      return true;
    });
    EXPECT_EQ(outcome.exit_code, FaultExit(role)) << role;
    EXPECT_EQ(outcome.console, FaultConsole(role, Cp866(texts::kTokenTooLong))) << role;
  }
}

TEST_F(TokensTest, ReadIntegersAcrossLineEnds) {
  // The && operators run the reads from left to right, in the order of the file. "$FFFFFFFF" and
  // "-$8000" fit sixteen bits because they stand for -1 and -32768, and 99 has no blank behind it,
  // so the end of the data must end a number too.
  const auto outcome = InChild("3\r\n4 -32768\t32767 $7FFF $FFFFFFFF -$8000 99", RoleInput, [] {
    return ReadInt32(InputStream) == 3 && ReadInt16(InputStream) == 4 &&
           ReadInt16(InputStream) == -32768 && ReadInt16(InputStream) == 32767 &&
           ReadInt16(InputStream) == 32767 && ReadInt16(InputStream) == -1 &&
           ReadInt16(InputStream) == -32768 && ReadInt32(InputStream) == 99 && AtEnd(InputStream);
  });
  EXPECT_EQ(outcome.exit_code, 0);
}

TEST_F(TokensTest, IntegerFaultsCarryTheirMessages) {
  const std::string kAtEnd = Cp866(texts::kIntegerExpectedAtEnd);
  const std::string kTooBig = Cp866(texts::kIntegerTooBig);
  // Builds the expected message around the offending token and cuts it to 255 bytes, the most that
  // a ShortString holds.
  const auto instead = [](const std::string& token) {
    return (Cp866(texts::kInsteadOf) + token + Cp866(texts::kIntegerExpected)).substr(0, 255);
  };
  // The kind of message shows which step failed. "2147483648" is refused by the 32-bit parser, so
  // even ReadInt16 says that an integer was expected, while "-2147483648" parses and fails only
  // the 16-bit range. The 256 ones fail earlier still, as a token too long, before any parsing.
  const struct {
    std::string contents;
    bool sixteen_bits;
    std::string message;
  } kCases[] = {
      {"", false, kAtEnd},
      {" \r\n\t", true, kAtEnd},
      {"12a", false, instead("12a")},
      {"3-4", true, instead("3-4")},
      {"\f", false, instead("\f")},
      {"2147483648", true, instead("2147483648")},
      {"32768", true, kTooBig},
      {"-32769", true, kTooBig},
      {"-2147483648", true, kTooBig},
      {"$8000", true, kTooBig},
      {"$FFFF", true, kTooBig},
      {std::string(256, '1'), false, Cp866(texts::kTokenTooLong)},
      {std::string(224, 'x'), false, instead(std::string(224, 'x'))},
      {std::string(225, 'x'), false, instead(std::string(225, 'x'))},
      {std::string(255, 'x'), false, instead(std::string(255, 'x'))},
  };
  // The fixed parts take 8 and 23 bytes in code page 866, so a token of 224 fills the message
  // exactly. One of 225 loses the last byte of the text, and one of 255 keeps only 247 of its own
  // letters and nothing behind them.
  ASSERT_EQ(instead(std::string(224, 'x')).size(), 255u);
  for (const auto& c : kCases) {
    for (const StreamRole role : {RoleInput, RoleOutput}) {
      const auto outcome = InChild(c.contents, role, [&] {
        // The value is dropped, since the reader is expected to end the run here and the line
        // below is reached only if it did not.
        c.sixteen_bits ? ReadInt16(InputStream) : ReadInt32(InputStream);
        return true;
      });
      EXPECT_EQ(outcome.exit_code, FaultExit(role)) << c.contents << " role " << role;
      EXPECT_EQ(outcome.console, FaultConsole(role, c.message)) << c.contents << " role " << role;
    }
  }
}

}  // namespace
}  // namespace tablecheck
