// The token reader against a plain model, on the in-memory file service, so
// that every block boundary and every length of read can be set up exactly:
// a token or a blank run that ends one byte before, at, or one byte after the
// end of a block, in a block that a short read left partly filled, with stale
// bytes of an earlier block in the room behind it.

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "checklib/char_set.h"
#include "checklib/check_stream.h"
#include "checklib/tokens.h"
#include "tests/support/fuzz_platform.h"
#include "tests/support/bytes.h"

namespace tablecheck {
namespace {

using testing::Bytes;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The tokens of `contents` as the rules define them, up to the first byte 26.
std::vector<std::string> ModelTokens(const std::string& contents) {
  const std::string data = contents.substr(0, contents.find('\x1a'));
  std::vector<std::string> tokens;
  size_t i = 0;
  while (true) {
    while (i < data.size() && IsBlank(data[i])) ++i;
    if (i == data.size()) break;
    const size_t start = i;
    while (i < data.size() && !IsBlank(data[i])) ++i;
    tokens.push_back(data.substr(start, i - start));
  }
  return tokens;
}

// Reads `contents` through a stream, with reads of the given sizes in turn,
// both with ReadToken and one character at a time, and compares each with
// the model. Tokens must be at most 255 bytes.
void ExpectAgreement(const std::string& contents, const std::vector<size_t>& read_sizes,
                     const std::string& label) {
  fuzz::World& world = fuzz::TheWorld();
  world = fuzz::World();
  world.files["file"] = contents;
  world.read_sizes = read_sizes;
  const std::vector<std::string> expected = ModelTokens(contents);

  static CheckStream fast, slow;  // each holds a whole block
  OpenStream(fast, "file", RoleOutput);
  OpenStream(slow, "file", RoleOutput);
  size_t index = 0;
  while (true) {
    const std::string token = Bytes(ReadToken(fast, BlankChars, BlankChars));
    std::string by_character;
    while (!AtEnd(slow) && BlankChars.Contains(slow.CurrentChar)) TakeChar(slow);
    while (!AtEnd(slow) && !BlankChars.Contains(slow.CurrentChar)) {
      by_character += static_cast<char>(TakeChar(slow));
    }
    ASSERT_EQ(token, by_character) << label << ", token " << index;
    ASSERT_EQ(fast.CurrentChar, slow.CurrentChar) << label << ", token " << index;
    if (token.empty()) break;
    ASSERT_LT(index, expected.size()) << label;
    ASSERT_EQ(token, expected[index]) << label << ", token " << index;
    ++index;
  }
  EXPECT_EQ(index, expected.size()) << label;
  EXPECT_TRUE(OnlyBlanksLeft(fast)) << label;
  CloseStream(fast);
  CloseStream(slow);
}

constexpr size_t kBlock = SequentialFile::kBlockSize;

// Every token length that the fast paths treat differently, ending at every
// place from 24 bytes before to 24 bytes after a block's end, behind one or
// several blanks: at the end of a whole block, of a short read, and of a
// block shorter than the one before it, which leaves stale bytes of the
// earlier block in the room behind its end.
TEST(TokenReaderTest, AgreesAroundEveryEndOfABlock) {
  const size_t kLengths[] = {1, 2, 7, 14, 15, 16, 17, 31, 32, 33, 200, 254, 255};
  const char* const kGaps[] = {" ", "\n", "\r\n", " \t  ", "                 "};
  // `stale`: where the last block's room behind its end holds a byte of the
  // block before, which is made a blank, the byte most easily mistaken.
  const struct {
    std::vector<size_t> reads;
    size_t block_end;
    size_t stale;
  } kBlocks[] = {
      {{kBlock}, kBlock, 0},  {{kBlock, 5000}, kBlock + 5000, 5000}, {{300, 280}, 580, 280},
      {{400, 290}, 690, 290}, {{300, 1 << 16, 15}, 300, 0},          {{290, 20, 1}, 290, 0},
  };
  std::mt19937 random(5);
  for (const auto& [reads, block_end, stale] : kBlocks) {
    for (const size_t length : kLengths) {
      for (int shift = -24; shift <= 24; ++shift) {
        for (const char* const gap : kGaps) {
          // Filler tokens up to the place where the token under test must
          // end, the last one ending just before its gap, so that the reader
          // meets the token with the gap's first blank current.
          const size_t end = block_end + static_cast<size_t>(static_cast<long>(shift));
          const size_t gap_size = std::string(gap).size();
          if (length + gap_size + 40 > end) continue;
          const size_t start = end - length - gap_size;  // where the gap begins
          std::string contents;
          while (start - contents.size() > 256 + gap_size) {
            contents += std::string(1 + random() % 200, static_cast<char>('a' + random() % 26));
            contents += gap;
          }
          if (start - contents.size() > 255) contents += std::string("q") + gap;
          contents += std::string(start - contents.size(), 'p');
          contents += gap;
          contents += std::string(length, 'x');
          // Blanks and short tokens behind it, so that a byte read past the
          // block's deliverable end would look like a plausible neighbour.
          contents += std::string(gap) + "1 22 333" + gap + "4";
          if (stale != 0) contents[stale] = ' ';
          ExpectAgreement(contents, reads,
                          "length " + std::to_string(length) + ", shift " + std::to_string(shift) +
                              ", gap of " + std::to_string(std::string(gap).size()) +
                              ", block end " + std::to_string(block_end));
        }
      }
    }
  }
}

// Random files of blanks, tokens and rare bytes 26, read in random pieces.
TEST(TokenReaderTest, AgreesOnRandomFilesAndReads) {
  std::mt19937 random(17);
  const char kAlphabet[] = " \t\n\r ab.0-\x01\xff";
  for (int round = 0; round < 200; ++round) {
    std::string contents;
    const size_t size = random() % (3 * kBlock);
    size_t run = 0;
    while (contents.size() < size) {
      char c = kAlphabet[random() % (sizeof kAlphabet - 1)];
      if (!IsBlank(c) && ++run > 250) c = ' ';
      if (IsBlank(c)) run = 0;
      contents += c;
    }
    if (random() % 4 == 0 && !contents.empty()) contents[random() % contents.size()] = '\x1a';
    std::vector<size_t> reads;
    for (int i = 0; i < 5; ++i) reads.push_back(1 + random() % (random() % 2 ? 64 : kBlock));
    ExpectAgreement(contents, reads, "round " + std::to_string(round));
  }
}

// Tables as programs print them, tokens of up to seventeen bytes behind a
// single blank of any kind, with now and then a wider gap and bytes that sit
// next to the blanks in value inside the tokens: controls below the space,
// which are token bytes, and bytes from 127 up.
TEST(TokenReaderTest, SingleBlankLayoutsAgree) {
  std::mt19937 random(29);
  const char kTokenBytes[] = "0123456789.-x\x01\x0b\x1f\x19\x7f\x80\xa0\xff";
  const char kBlanks[] = " \t\n\r";
  for (int round = 0; round < 60; ++round) {
    std::string contents;
    const size_t size = kBlock / 2 + random() % (3 * kBlock);
    const int odd_in = 2 + static_cast<int>(random() % 40);  // how rare the unusual bytes are
    while (contents.size() < size) {
      const size_t length = 1 + random() % 17;
      for (size_t i = 0; i < length; ++i) {
        contents += random() % odd_in == 0 ? kTokenBytes[random() % (sizeof kTokenBytes - 1)]
                                           : static_cast<char>('0' + random() % 10);
      }
      contents += kBlanks[random() % 4];
      if (random() % odd_in == 0) contents += kBlanks[random() % 4];
    }
    std::vector<size_t> reads;
    for (int i = 0; i < 3; ++i) reads.push_back(random() % 2 ? kBlock : 1 + random() % kBlock);
    ExpectAgreement(contents, reads, "round " + std::to_string(round));
  }
}

// Long runs of blanks of every kind, which the check for data left and the
// token reader pass sixteen bytes at a time, with a token or a byte 26
// somewhere, at every place around a block's end.
TEST(TokenReaderTest, BlankRunsAgreeAroundEveryEndOfABlock) {
  std::mt19937 random(23);
  for (const std::vector<size_t>& reads :
       {std::vector<size_t>{kBlock}, std::vector<size_t>{300, 280}, std::vector<size_t>{17, 16}}) {
    for (int shift = -40; shift <= 40; ++shift) {
      const size_t block_end = reads[0] == kBlock ? kBlock : reads[0] + reads[1];
      if (static_cast<long>(block_end) + shift < 2) continue;
      std::string contents = "x";
      while (contents.size() < block_end + static_cast<size_t>(shift + 40)) {
        contents += " \t\r\n"[random() % 4];
      }
      contents[block_end + static_cast<size_t>(shift)] = (shift % 3 == 0) ? '\x1a' : 'y';
      contents += std::string(100, ' ');
      const std::vector<std::string> expected = ModelTokens(contents);

      fuzz::World& world = fuzz::TheWorld();
      world = fuzz::World();
      world.files["file"] = contents;
      world.read_sizes = reads;
      static CheckStream stream;
      OpenStream(stream, "file", RoleOutput);
      EXPECT_EQ(Bytes(ReadToken(stream, BlankChars, BlankChars)), "x");
      const bool only_blanks = OnlyBlanksLeft(stream);
      const std::string label =
          "shift " + std::to_string(shift) + ", read " + std::to_string(reads[0]);
      EXPECT_EQ(only_blanks, expected.size() == 1) << label;
      if (!only_blanks) {
        EXPECT_EQ(stream.CurrentChar, 'y') << label;
        EXPECT_EQ(Bytes(ReadToken(stream, BlankChars, BlankChars)), "y") << label;
      }
      CloseStream(stream);
    }
  }
}

}  // namespace
}  // namespace tablecheck
