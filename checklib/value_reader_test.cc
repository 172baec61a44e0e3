// The value readers against their pure parsers, on the in-memory file
// service: each value at every place around the end of a block and of a
// read, behind one or several blanks, with a neighbour behind it that a
// reader which went one byte too far would join or take for its own, in a
// stream opened by name and in one that standard input brings, as the
// problem package format's face opens it.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "checklib/check_stream.h"
#include "checklib/faces/console/console_report.h"
#include "checklib/report.h"
#include "tablecheck/readers.h"
#include "tests/support/bytes.h"
#include "tests/support/fuzz_platform.h"

namespace tablecheck {
namespace {

using testing::Bytes;

constexpr size_t kBlock = SequentialFile::kBlockSize;

// What a reader handed back, or that it ended the run.
struct Outcome {
  bool ended = false;
  int exit_code = -1;
  std::string value;  // the value, as text
  bool operator==(const Outcome& other) const {
    return ended == other.ended && exit_code == other.exit_code && value == other.value;
  }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  if (outcome.ended) return out << "the run ended with " << outcome.exit_code;
  return out << "\"" << outcome.value << "\"";
}

Outcome Value(const std::string& value) {
  Outcome outcome;
  outcome.value = value;
  return outcome;
}

// A fault of the contestant's output.
Outcome Fault() {
  Outcome outcome;
  outcome.ended = true;
  outcome.exit_code = VerdictWrongFormat;
  return outcome;
}

struct Reader {
  const char* name;
  // Reads one value from OutputStream and gives it as text.
  std::function<std::string()> read;
  // What it must hand back for `token`, a whole word behind blanks.
  std::function<Outcome(const std::string& token)> model;
};

std::string RealText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::vector<Reader> Readers() {
  static std::string word;
  std::vector<Reader> readers = {
      {"ReadWord", [] { return Bytes(ReadWord(OutputStream)); },
       [](const std::string& token) { return token.size() <= 255 ? Value(token) : Fault(); }},
      {"ReadInt64", [] { return std::to_string(ReadInt64(OutputStream)); },
       [](const std::string& token) {
         std::int64_t value = 0;
         return ParseInt64(token.data(), token.size(), &value) ? Value(std::to_string(value))
                                                               : Fault();
       }},
      {"ReadInt -5 to 99", [] { return std::to_string(ReadInt(OutputStream, -5, 99, "v")); },
       [](const std::string& token) {
         std::int64_t value = 0;
         return ParseInt64(token.data(), token.size(), &value) && value >= -5 && value <= 99
                    ? Value(std::to_string(value))
                    : Fault();
       }},
      {"ReadReal", [] { return RealText(ReadReal(OutputStream)); },
       [](const std::string& token) {
         double value = 0;
         bool out_of_range = false;
         return token.size() <= 255 && ParseReal(token.data(), token.size(), &value, &out_of_range)
                    ? Value(RealText(value))
                    : Fault();
       }},
  };
  for (const size_t limit : {1, 15, 16, 17, 254, 255, 256, 257, 510, 511, 512, 513, 1000}) {
    readers.push_back({"ReadWord with a limit",
                       [limit] {
                         ReadWord(OutputStream, limit, &word);
                         return word;
                       },
                       [limit](const std::string& token) {
                         return token.size() <= limit ? Value(token) : Fault();
                       }});
    // The view is read only once the reader has returned, when all that it
    // moved past is behind it.
    readers.push_back({"ReadWord into a view with a limit",
                       [limit] {
                         std::string_view view;
                         ReadWord(OutputStream, limit, &view);
                         return std::string(view);
                       },
                       [limit](const std::string& token) {
                         return token.size() <= limit ? Value(token) : Fault();
                       }});
  }
  return readers;
}

// Runs `body` with ExitProcess leading back here, and a fault reported as
// the console face reports it.
Outcome RunReader(const std::function<std::string()>& body) {
  SetVerdictReporter(ReportOnConsole);
  fuzz::World& world = fuzz::TheWorld();
  std::jmp_buf target;
  world.exit_target = &target;
  Outcome outcome;
  if (setjmp(target) == 0) {
    outcome.value = body();
  } else {
    outcome.ended = true;
    outcome.exit_code = world.exit_code;
  }
  world.exit_target = nullptr;
  return outcome;
}

// Opens the world's "output" as the output, by name or on standard input,
// with reads of the world's sizes in turn from the first.
void OpenOutput(bool standard_input) {
  fuzz::World& world = fuzz::TheWorld();
  world.reads_made = 0;
  world.standard_input_handle = -1;
  CloseStream(OutputStream);
  if (standard_input) {
    world.standard_input = "output";
    OpenStandardInput(OutputStream, "standard input", RoleOutput);
  } else {
    world.standard_input.clear();
    OpenStream(OutputStream, "output", RoleOutput);
  }
}

const std::vector<std::string>& Tokens() {
  static const std::vector<std::string> tokens = {
      "0",
      "-",
      "+",
      "-0",
      "7",
      "99",
      "100",
      "-5",
      "-6",
      "009",
      "123456789012345",   // fifteen bytes, the short path's longest
      "1234567890123456",  // sixteen
      "9223372036854775807",
      "9223372036854775808",
      "-9223372036854775808",
      "9223372036854775799",
      "1000000000000000009",  // a long integer that ends in 9
      "00000000000000000000000000099",
      "+9223372036854775807",
      "-9223372036854775809",
      "9999999999999999999",  // nineteen digits beyond the range
      "18446744073709551616",
      "-0000000000000000001",                 // nineteen digits, one of them significant
      "12345678901234567",                    // seventeen digits
      "-1234567890123456789",                 // nineteen behind a sign
      "-123456789012345",                     // sixteen bytes, fifteen digits
      "1234567890123456x",                    // a letter behind sixteen digits
      "123x5678901234567",                    // and among the last sixteen
      "12x4567890123456789",                  // and before them
      "-9:234567890123456",                   // a byte just above the digits, before them
      "123456789012345678901234",             // too many digits
      "12345678901234567890123456789012345",  // a token longer than two loads
      // A control character is no blank: it belongs to the token.
      "1234567890123456789\x01",
      "12\x0b"
      "5",
      std::string("12345678901234567\0", 18),
      "2.5",
      "-123.456789",
      "2.669011e-07",
      "9007199254740993",  // halfway between two doubles
      "1e23",
      "-0.000000000000000000000000000001e-300",
      "1.00000000000000011102230246251565404236316680908203125",
      "1.5e+",
      "-0.125",
      "1e5",
      ".5",
      "5.",
      "1e400",
      "1e-400",
      "1,5",
      "nan",
      "12a",
      std::string(255, 'w'),
      std::string(256, 'w'),
      std::string(257, 'w'),
      std::string(511, 'w'),
      std::string(512, 'w'),
      std::string(513, 'w'),
      "1" + std::string(254, '0'),
      "1" + std::string(255, '0'),    // a real of 256 bytes: a word too long all the same
      "0." + std::string(254, '1'),  // and another, its digits in the fraction
      "123456789.123456789",         // long reals, followed where they stand
      "-543210.12345678901",
      "1234567890.12345678x",  // and one with a byte behind its form
      "1234567890.1234567e",
      "1234567890123456.5e-3",
  };
  return tokens;
}

// Each token at every place from 20 bytes before to 20 bytes after the end
// of a read, for reads that fill whole blocks and short ones, behind one
// blank and behind several, followed by a blank and a neighbour.
TEST(ValueReaderTest, AgreesWithItsParserAroundEveryEndOfARead) {
  const std::vector<Reader> readers = Readers();
  const struct {
    std::vector<size_t> reads;
    size_t read_end;
    bool standard_input;
  } kLayouts[] = {
      {{kBlock}, kBlock, false},
      {{600, 300}, 600, false},
      {{600, 300}, 900, true},
      {{1 << 11, 17}, 1 << 11, true},
  };
  const char* const kGaps[] = {" ", "\r\n", "   \t              "};
  for (const auto& layout : kLayouts) {
    for (const std::string& token : Tokens()) {
      for (int shift = -20; shift <= 20; ++shift) {
        for (const char* const gap : kGaps) {
          // The token ends `shift` bytes after the read's end, behind the
          // gap; before the gap a word "x", a run of blanks that the check
          // for data left passes quickly, and a word "y".
          const size_t end = layout.read_end + static_cast<size_t>(static_cast<long>(shift));
          const std::string gap_text = gap;
          if (token.size() + gap_text.size() + 4 > end) continue;
          const size_t start = end - token.size() - gap_text.size();
          fuzz::World& world = fuzz::TheWorld();
          world = fuzz::World();
          world.read_sizes = layout.reads;
          world.files["output"] = "x" + std::string(start - 2, ' ') + "y" + gap_text + token +
                                  gap_text + "next 1 22" + std::string(20, ' ');
          for (const Reader& reader : readers) {
            const std::string label =
                std::string(reader.name) + " on \"" + token.substr(0, 20) + "\" (" +
                std::to_string(token.size()) + " bytes), shift " + std::to_string(shift) +
                ", gap of " + std::to_string(gap_text.size()) + ", read end " +
                std::to_string(layout.read_end) + (layout.standard_input ? ", standard input" : "");
            OpenOutput(layout.standard_input);
            ReadWord(OutputStream);
            OnlyBlanksLeft(OutputStream);
            ReadWord(OutputStream);
            const Outcome expected = reader.model(token);
            const Outcome outcome = RunReader(reader.read);
            ASSERT_EQ(outcome, expected) << label;
            if (!outcome.ended) {
              // The neighbour is whole: the reader took no byte of it.
              ASSERT_EQ(RunReader([] { return Bytes(ReadWord(OutputStream)); }), Value("next"))
                  << label;
            }
          }
        }
      }
    }
  }
  CloseStream(OutputStream);
}

// Many random values in a row, behind gaps of one to three blanks, read in
// pieces of a size that moves each value's place against the block's end:
// every integer as std::from_chars gives it, every real as strtod does, so
// each of the readers' ways (the short token, two loads, the long way across
// a block's end) meets values of every length at every offset.
TEST(ValueReaderTest, RandomValuesAgreeWithTheCLibrary) {
  std::mt19937_64 random(11);
  const auto random_integer = [&] {
    // Every length, from both ends of the range and all between.
    const auto value = static_cast<std::int64_t>(random()) >> (random() % 64);
    if (random() % 64 == 0)
      return std::string(random() % 2 ? "-9223372036854775808" : "9223372036854775807");
    return (random() % 16 == 0 && value >= 0 ? "+" : "") + std::to_string(value);
  };
  const auto random_real = [&] {
    char text[64];
    const double value = static_cast<double>(random() >> 11) / 9007199254740992.0;
    const int exponent = static_cast<int>(random() % 601) - 300;
    switch (random() % 4) {
      case 0:
        std::snprintf(text, sizeof text, "%.6f", value * 2000 - 1000);
        break;
      case 1:
        std::snprintf(text, sizeof text, "%.6e", value * std::pow(10.0, exponent));
        break;
      case 2:
        std::snprintf(text, sizeof text, "%.17g", -value * std::pow(10.0, exponent));
        break;
      default:
        std::snprintf(text, sizeof text, "%.3f", value * 1e6);
    }
    return std::string(text);
  };
  for (const bool reals : {false, true}) {
    std::vector<std::string> values;
    std::string file;
    for (int i = 0; i < 6000; ++i) {
      values.push_back(reals ? random_real() : random_integer());
      file += std::string(1 + random() % 3, random() % 5 == 0 ? '\n' : ' ') + values.back();
    }
    file += "\n";
    for (const size_t read_size : {size_t{997}, size_t{4093}, kBlock}) {
      fuzz::World& world = fuzz::TheWorld();
      world = fuzz::World();
      world.read_size = read_size;
      world.files["output"] = file;
      OpenOutput(false);
      for (const std::string& text : values) {
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        std::string expected;
        if (reals) {
          expected = RealText(std::strtod(text.c_str(), nullptr));
        } else {
          std::int64_t value = 0;
          ASSERT_EQ(std::from_chars(first, text.data() + text.size(), value).ec, std::errc());
          expected = std::to_string(value);
        }
        const Outcome outcome = RunReader([reals] {
          return reals ? RealText(ReadReal(OutputStream)) : std::to_string(ReadInt64(OutputStream));
        });
        ASSERT_EQ(outcome, Value(expected)) << text << ", reads of " << read_size;
      }
      ASSERT_TRUE(OnlyBlanksLeft(OutputStream));
    }
  }
  CloseStream(OutputStream);
}

// Lines of every length that a piece or a block treats differently, ended
// by a line feed, a carriage return and a line feed, or a carriage return at
// the end of the data, at every place around the end of a read, with limits
// around their length; the word behind a line is whole.
TEST(ValueReaderTest, LinesAgreeAroundEveryEndOfARead) {
  const struct {
    std::vector<size_t> reads;
    size_t read_end;
    bool standard_input;
  } kLayouts[] = {{{kBlock}, kBlock, false}, {{700, 300}, 1000, true}};
  const char* const kEnds[] = {"\n", "\r\n", "\r"};
  std::string line;
  for (const auto& layout : kLayouts) {
    for (const size_t length : {0, 1, 15, 16, 17, 254, 255, 256, 257, 511, 512, 513}) {
      for (const char* const end_text : kEnds) {
        const std::string end = end_text;
        const bool last = end == "\r";  // a carriage return that ends the data
        for (int shift = -20; shift <= 20; ++shift) {
          // The line's end stands `shift` bytes after the read's end.
          const size_t at = layout.read_end + static_cast<size_t>(static_cast<long>(shift));
          if (length + end.size() + 4 > at) continue;
          const size_t start = at - length - end.size();
          const std::string text(length, 'l');
          fuzz::World& world = fuzz::TheWorld();
          world = fuzz::World();
          world.read_sizes = layout.reads;
          // The next line is as long as a read: a block read over the
          // line's bytes would show in a view of it.
          world.files["output"] =
              "x" + std::string(start - 2, ' ') + "\n" + text + end +
              (last ? "" : "next 1" + std::string(20, ' ') + "\n" + std::string(layout.read_end, 'z'));
          // A limit far above the line's length looks on past its line feed,
          // to the next one.
          for (const size_t limit : {length == 0 ? 0 : length - 1, length, length + 1, length + 64}) {
            const std::string label = std::to_string(length) + "-byte line, end of " +
                                      std::to_string(end.size()) + ", limit " +
                                      std::to_string(limit) + ", shift " + std::to_string(shift) +
                                      (layout.standard_input ? ", standard input" : "");
            // Into a string, and into a view that is read once the reader
            // has taken the line's end, as far as the next line's start.
            for (const bool view : {false, true}) {
              const std::string where = label + (view ? ", a view" : "");
              OpenOutput(layout.standard_input);
              ReadWord(OutputStream);
              SkipChars(OutputStream, CharSet{' '});
              ReadLine(OutputStream, 100, &line);  // the line feed before the line
              const Outcome outcome = RunReader([&] {
                if (!view) {
                  ReadLine(OutputStream, limit, &line);
                  return line;
                }
                std::string_view line_view;
                ReadLine(OutputStream, limit, &line_view);
                return std::string(line_view);
              });
              ASSERT_EQ(outcome, length <= limit ? Value(text) : Fault()) << where;
              if (outcome.ended) continue;
              if (last) {
                ASSERT_TRUE(AtEnd(OutputStream)) << where;
              } else {
                ASSERT_EQ(RunReader([] { return Bytes(ReadWord(OutputStream)); }), Value("next"))
                    << where;
              }
            }
          }
        }
      }
    }
  }
  CloseStream(OutputStream);
}

// The block's bytes beyond the data are an earlier file's: a last line
// without a line feed ends at the data's end, whatever stands behind it.
TEST(ValueReaderTest, ALastLineEndsWhereTheDataEnds) {
  fuzz::World& world = fuzz::TheWorld();
  std::string line;
  std::string_view view;
  for (size_t length = 0; length <= 40; ++length) {
    world = fuzz::World();
    world.files["output"] = std::string(200, '\n');
    OpenOutput(false);
    ReadLine(OutputStream, 100, &line);
    world.files["output"] = "x\n" + std::string(length, 'l');
    for (const bool into_view : {false, true}) {
      OpenOutput(false);
      ReadLine(OutputStream, 100, &line);
      if (length == 0) continue;  // no line stands there
      if (into_view) {
        ReadLine(OutputStream, 100, &view);
        line = std::string(view);
      } else {
        ReadLine(OutputStream, 100, &line);
      }
      ASSERT_EQ(line, std::string(length, 'l')) << length << " bytes" << (into_view ? ", a view" : "");
      ASSERT_TRUE(AtEnd(OutputStream));
    }
  }
  CloseStream(OutputStream);
}

// A view shows the stream's own bytes until that stream is read again: the
// answer's views, one in the block and one that crossed the block's end into
// the stream's copy, outlast the output's reads through several blocks, and
// the next read of the answer moves on.
TEST(ValueReaderTest, AViewLastsUntilItsOwnStreamIsReadAgain) {
  fuzz::World& world = fuzz::TheWorld();
  world = fuzz::World();
  const std::string crossing(40, 'c');
  world.files["answer"] = "first line\nword " + std::string(kBlock - 40, ' ') + crossing + "\nlast\n";
  std::string output;
  while (output.size() < 3 * kBlock) output += "filler" + std::to_string(output.size()) + " ";
  world.files["output"] = output;
  CloseStream(AnswerStream);
  OpenStream(AnswerStream, "answer", RoleAnswer);
  OpenOutput(false);
  std::string_view line, word, long_word;
  ReadLine(AnswerStream, 100, &line);
  ReadWord(AnswerStream, 100, &word);
  std::string_view filler;
  size_t fillers = 0;
  while (!OnlyBlanksLeft(OutputStream)) {
    ReadWord(OutputStream, 100, &filler);
    ++fillers;
  }
  EXPECT_GT(fillers, 3 * kBlock / 16);
  EXPECT_EQ(line, "first line");
  EXPECT_EQ(word, "word");
  ReadWord(AnswerStream, 100, &long_word);
  OpenOutput(false);
  while (!OnlyBlanksLeft(OutputStream)) ReadWord(OutputStream, 100, &filler);
  EXPECT_EQ(long_word, crossing);
  ReadWord(AnswerStream, 100, &word);
  EXPECT_EQ(word, "last");
  CloseStream(AnswerStream);
  CloseStream(OutputStream);
}

}  // namespace
}  // namespace tablecheck
