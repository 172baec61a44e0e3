#include "checklib/check_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "checklib/faces/console/texts.h"
#include "checklib/report.h"
#include "checklib/tokens.h"
#include "tests/support/bytes.h"
#include "tests/support/child.h"

namespace tablecheck {
namespace {

using testing::Cp866;
using testing::RunInChild;
using testing::ScratchDir;
using testing::Utf8;

// What the console shows for a verdict text and a comment.
std::string ConsoleLine(const std::string& verdict, const std::string& comment) {
  return Utf8(verdict + " " + comment + " \r\n");
}

// Everything the stream delivers through TakeChar, up to its end.
std::string Drain(CheckStream& stream) {
  std::string taken;
  while (!AtEnd(stream)) taken += static_cast<char>(TakeChar(stream));
  return taken;
}

class CheckStreamTest : public ::testing::Test {
 protected:
  // A stream of its own, on the heap: it holds a whole block.
  std::unique_ptr<CheckStream> Open(const std::string& contents, StreamRole role = RoleInput) {
    auto stream = std::make_unique<CheckStream>();
    names_.push_back(scratch_.Write("file" + std::to_string(names_.size()), contents));
    OpenStream(*stream, names_.back().c_str(), role);
    return stream;
  }

  ScratchDir scratch_;
  std::vector<std::string> names_;  // kept alive: a stream keeps the name it was opened by
};

TEST_F(CheckStreamTest, DeliversEveryByteUpToAByte26) {
  const struct {
    const char* name;
    std::string contents;
    std::string delivered;
    std::int32_t size;
  } kCases[] = {
      {"empty", "", "", 0},
      {"byte 26 first",
       std::string("\x1a"
                   "abc",
                   4),
       "", 4},
      {"byte 26 inside",
       std::string("ab\x1a"
                   "cd\n",
                   6),
       "ab", 6},
      {"line ends and a zero byte", std::string("1\r\n2\n\0x", 7), std::string("1\r\n2\n\0x", 7),
       7},
      {"high bytes", "\x80\xff\x1b", "\x80\xff\x1b", 3},
  };
  for (const auto& c : kCases) {
    auto stream = Open(c.contents);
    EXPECT_TRUE(stream->Opened) << c.name;
    EXPECT_EQ(stream->Size, c.size) << c.name;
    EXPECT_EQ(Drain(*stream), c.delivered) << c.name;
    EXPECT_TRUE(AtEnd(*stream)) << c.name;
    CloseStream(*stream);
    EXPECT_FALSE(stream->Opened) << c.name;
  }
}

TEST_F(CheckStreamTest, ReadsAcrossBlocksAndFindsAByte26InALaterBlock) {
  std::string contents;
  std::mt19937 random(7);
  for (size_t i = 0; i < 3 * SequentialFile::kBlockSize + 123; ++i) {
    contents += static_cast<char>('a' + random() % 26);
  }
  EXPECT_EQ(Drain(*Open(contents)), contents);
  std::string cut = contents;
  cut[2 * SequentialFile::kBlockSize + 5] = '\x1a';
  EXPECT_EQ(Drain(*Open(cut)), contents.substr(0, 2 * SequentialFile::kBlockSize + 5));
}

// TakeToken and SkipChars move through the block on their own; they must
// deliver exactly what TakeChar would, wherever a block ends.
TEST_F(CheckStreamTest, RunsAndSkipsAgreeWithTakingOneCharacterAtATime) {
  std::mt19937 random(11);
  const char kAlphabet[] = " \t\n\rab.0\x1a";
  std::string contents;
  for (size_t i = 0; i < SequentialFile::kBlockSize + 5000; ++i) {
    // Byte 26 is rare, so that most of the file is read.
    const size_t pick = random() % 2000 == 0 ? 8 : random() % 8;
    contents += kAlphabet[pick];
  }
  const CharSet kSets[] = {BlankChars, CharSet{'a'}, CharSet(), CharSet{'.', '0', ' '}};
  auto fast = Open(contents);
  auto slow = Open(contents);
  std::string fast_taken, slow_taken;
  while (!AtEnd(*slow)) {
    const CharSet& set = kSets[random() % 4];
    const size_t limit = random() % 300;
    if (random() % 2 == 0) {
      SkipChars(*fast, set);
      while (!AtEnd(*slow) && set.Contains(slow->CurrentChar)) TakeChar(*slow);
    } else {
      char run[300];
      // With nothing to skip, TakeToken takes a run up to a member of `set`.
      const size_t taken = TakeToken(*fast, CharSet(), set, run, limit);
      fast_taken.append(run, taken);
      for (size_t n = 0; n < limit && !AtEnd(*slow) && !set.Contains(slow->CurrentChar); ++n) {
        slow_taken += static_cast<char>(TakeChar(*slow));
      }
    }
    ASSERT_EQ(fast->CurrentChar, slow->CurrentChar);
    ASSERT_EQ(fast_taken, slow_taken);
  }
  EXPECT_TRUE(AtEnd(*fast));
}

TEST_F(CheckStreamTest, OnlyBlanksLeftSkipsBlanksAndStopsAtData) {
  const struct {
    const char* name;
    std::string contents;
    bool only_blanks;
    unsigned char current;
  } kCases[] = {
      {"empty", "", true, EndMarker},
      {"only blanks", " \t\r\n \n", true, EndMarker},
      {"a zero byte", std::string("\0", 1), false, 0},
      {"a form feed amid blanks", " \f ", false, 12},
      {"blanks, byte 26, data",
       std::string(" \n\x1a"
                   "data",
                   7),
       true, EndMarker},
      {"a token after blanks", "\r\n  x ", false, 'x'},
  };
  for (const auto& c : kCases) {
    auto stream = Open(c.contents);
    EXPECT_EQ(OnlyBlanksLeft(*stream), c.only_blanks) << c.name;
    EXPECT_EQ(stream->CurrentChar, c.current) << c.name;
    if (c.only_blanks) {
      EXPECT_TRUE(OnlyBlanksLeft(*stream)) << c.name;
    }
  }
}

TEST_F(CheckStreamTest, SkipCharsWithTheEmptySetConsumesNothing) {
  auto stream = Open(" x");
  SkipChars(*stream, CharSet());
  EXPECT_EQ(stream->CurrentChar, ' ');
  SkipChars(*stream, BlankChars);
  EXPECT_EQ(stream->CurrentChar, 'x');
}

TEST_F(CheckStreamTest, TheSameFileServesTwoStreamsEachFromItsStart) {
  const std::string name = scratch_.Write("shared", "12 34");
  CheckStream first, second;
  OpenStream(first, name.c_str(), RoleInput);
  EXPECT_EQ(TakeChar(first), '1');
  EXPECT_EQ(TakeChar(first), '2');
  OpenStream(second, name.c_str(), RoleAnswer);
  EXPECT_EQ(Drain(second), "12 34");
  EXPECT_EQ(Drain(first), " 34");
}

TEST_F(CheckStreamTest, MissingInputOrAnswerFileIsAnEmptyStream) {
  for (const StreamRole role : {RoleInput, RoleAnswer}) {
    CheckStream stream;
    const std::string missing = scratch_.PathOf("missing");
    OpenStream(stream, missing.c_str(), role);
    EXPECT_FALSE(stream.Opened);
    EXPECT_TRUE(AtEnd(stream));
    EXPECT_EQ(stream.Size, 0);
    CloseStream(stream);  // does nothing
    EXPECT_FALSE(stream.Opened);
  }
  CheckStream directory;
  OpenStream(directory, scratch_.path().c_str(), RoleInput);
  EXPECT_FALSE(directory.Opened);
}

TEST_F(CheckStreamTest, CloseOfANeverOpenedStreamDoesNothing) {
  CheckStream stream;
  CloseStream(stream);
  CloseStream(stream);
  EXPECT_FALSE(stream.Opened);
}

// ---- Faults, which end the process ----------------------------------------

// An absent output is the contestant's fault, but it is reported only where
// the output is first needed, so that a fault of the jury's met before then
// is reported first.
TEST_F(CheckStreamTest, MissingOutputFileIsAWrongOutputFormatOnceItIsNeeded) {
  const std::string missing = scratch_.PathOf("out.txt");
  const std::string expected =
      ConsoleLine(Cp866(texts::kWrongFormat), Cp866(texts::kMissingFile) + missing);
  const struct {
    const char* name;
    std::function<void()> need;
  } kNeeds[] = {
      {"a token", [] { ReadToken(OutputStream, BlankChars, BlankChars); }},
      {"an integer", [] { ReadInt32(OutputStream); }},
      {"the check for blanks", [] { OnlyBlanksLeft(OutputStream); }},
  };
  for (const auto& need : kNeeds) {
    const auto outcome = RunInChild([&] {
      OpenStream(OutputStream, missing.c_str(), RoleOutput);
      EXPECT_TRUE(OutputStream.Missing);
      EXPECT_TRUE(AtEnd(OutputStream));
      need.need();
    });
    EXPECT_EQ(outcome.exit_code, 2) << need.name;
    EXPECT_EQ(outcome.console, expected) << need.name;
  }
  // An empty output that exists is no missing file.
  const std::string empty = scratch_.Write("empty-output", "");
  const auto outcome = RunInChild([&] {
    OpenStream(OutputStream, empty.c_str(), RoleOutput);
    EXPECT_TRUE(ReadToken(OutputStream, BlankChars, BlankChars).empty());
    EXPECT_TRUE(OnlyBlanksLeft(OutputStream));
  });
  EXPECT_EQ(outcome.exit_code, 99);  // the body returned
}

// No free file handle says nothing about the file: that is the host's fault,
// a failure for every role, never a missing file.
TEST_F(CheckStreamTest, AnOpenThatTheHostRefusesIsAFailureForEveryRole) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' own reports at the child's exit need descriptors too.
  GTEST_SKIP() << "not under the sanitizers";
#endif
  const std::string file = scratch_.Write("present", "1 1\n");
  for (const StreamRole role : {RoleInput, RoleOutput, RoleAnswer}) {
    const auto outcome = RunInChild([&] {
      struct rlimit limit = {0, 0};
      getrlimit(RLIMIT_NOFILE, &limit);
      // Every descriptor above the standard three is taken.
      limit.rlim_cur = 3;
      for (int fd = 3; fd < 1024; ++fd) close(fd);
      setrlimit(RLIMIT_NOFILE, &limit);
      CheckStream stream;
      OpenStream(stream, file.c_str(), role);
    });
    EXPECT_EQ(outcome.exit_code, 5) << role;
    EXPECT_EQ(outcome.console,
              ConsoleLine(Cp866(texts::kFailure), Cp866(texts::kCannotOpen) + file))
        << role;
  }
}

TEST_F(CheckStreamTest, TakingAtTheEndIsAFailureNamingJuryFilesOnly) {
  const std::string empty = scratch_.Write("empty", "");
  const std::string failure = Cp866(texts::kFailure);
  const std::string message = Cp866(texts::kReadPastEnd);
  const struct {
    StreamRole role;
    std::string comment;
  } kCases[] = {
      {RoleInput, message + " (" + empty + ")"},
      {RoleOutput, message},
      {RoleAnswer, message + " (" + empty + ")"},
  };
  for (const auto& c : kCases) {
    for (const bool peek : {false, true}) {
      const auto outcome = RunInChild([&] {
        OpenStream(InputStream, empty.c_str(), c.role);
        peek ? PeekChar(InputStream) : TakeChar(InputStream);
      });
      EXPECT_EQ(outcome.exit_code, 5) << c.role;
      EXPECT_EQ(outcome.console, ConsoleLine(failure, c.comment)) << c.role;
    }
  }
}

TEST_F(CheckStreamTest, TheRoleNotTheCodeDecidesTheRouting) {
  const std::string name = scratch_.Write("in.txt", "x");
  const std::string message = "bad";
  const struct {
    StreamRole role;
    int exit_code;
    std::string console;
  } kCases[] = {
      {RoleInput, 5, ConsoleLine(Cp866(texts::kFailure), "bad (" + name + ")")},
      {RoleAnswer, 5, ConsoleLine(Cp866(texts::kFailure), "bad (" + name + ")")},
      {RoleOutput, 2, ConsoleLine(Cp866(texts::kWrongFormat), "bad")},
  };
  for (const auto& c : kCases) {
    const auto outcome = RunInChild([&] {
      OpenStream(OutputStream, name.c_str(), c.role);
      StreamFail(OutputStream, VerdictWrongFormat, ShortString(message.data(), message.size()));
    });
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.role;
    EXPECT_EQ(outcome.console, c.console) << c.role;
  }
}

TEST_F(CheckStreamTest, MessageAndNameAreCutTogetherAt255Bytes) {
  const std::string name = scratch_.Write(std::string(60, 'n'), "x");  // a path of about 80 bytes
  const std::string message(200, 'm');
  const auto outcome = RunInChild([&] {
    OpenStream(InputStream, name.c_str(), RoleInput);
    StreamFail(InputStream, VerdictWrongFormat, ShortString(message.data(), message.size()));
  });
  const std::string comment = (message + " (" + name + ")").substr(0, 255);
  ASSERT_EQ(comment.size(), 255u);
  EXPECT_EQ(outcome.exit_code, 5);
  // The console line itself is a ShortString too: " ", the comment, " \r\n", cut at 255.
  EXPECT_EQ(outcome.console, Utf8(Cp866(texts::kFailure) + (" " + comment).substr(0, 255)));
}

TEST_F(CheckStreamTest, AReadErrorOfAJuryFileIsAFailureNamingIt) {
  // Reading this process's own memory from address 0 fails with EIO.
  const char* const kUnreadable = "/proc/self/mem";
  const std::string comment = Cp866(texts::kReadError) + " (" + kUnreadable + ")";
  for (const StreamRole role : {RoleInput, RoleAnswer}) {
    const auto outcome = RunInChild([&] { OpenStream(InputStream, kUnreadable, role); });
    EXPECT_EQ(outcome.exit_code, 5) << role;
    EXPECT_EQ(outcome.console, ConsoleLine(Cp866(texts::kFailure), comment)) << role;
  }
}

// A program can make its output file something that fails every read or
// never ends: that is its own output's fault, never the host's.
TEST_F(CheckStreamTest, AnOutputThatIsNoFileToReadIsAMissingOutput) {
  const std::string socket_name = scratch_.path() + "/socket";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket_name.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket_name.c_str(), socket_name.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const struct {
    std::string name;
    platform::FileKind kind;
  } kCases[] = {
      {"/proc/self/mem", platform::FileKind::kSystemFile},
      {"/proc/self/attr/current", platform::FileKind::kSystemFile},
      {"/sys/kernel/mm/transparent_hugepage/enabled", platform::FileKind::kSystemFile},
      {"/dev/zero", platform::FileKind::kDevice},
      {"/dev/tty", platform::FileKind::kDevice},
      {socket_name, platform::FileKind::kSocket},
  };
  for (const auto& c : kCases) {
    if (access(c.name.c_str(), F_OK) != 0) continue;  // not on every host
    const auto outcome = RunInChild([&] {
      OpenStream(OutputStream, c.name.c_str(), RoleOutput);
      if (!OutputStream.Missing || OutputStream.Kind != c.kind) _exit(99);
      RequireOutputFile(OutputStream);
      _exit(98);
    });
    EXPECT_EQ(outcome.exit_code, 2) << c.name;
    EXPECT_EQ(outcome.console,
              ConsoleLine(Cp866(texts::kWrongFormat), Cp866(texts::kMissingFile) + c.name))
        << c.name;
  }
  close(listener);
  // The null device is an empty file, as it always was.
  const auto outcome = RunInChild([&] {
    OpenStream(OutputStream, "/dev/null", RoleOutput);
    _exit(OutputStream.Opened && AtEnd(OutputStream) ? 0 : 99);
  });
  EXPECT_EQ(outcome.exit_code, 0);
}

TEST_F(CheckStreamTest, AReadErrorAfterTheFirstBlockEndsTheRunWhereItIsMet) {
  const std::string name = scratch_.Write("in.txt", "ab");
  const auto outcome = RunInChild([&] {
    OpenStream(InputStream, name.c_str(), RoleAnswer);
    TakeChar(InputStream);
    // The next block comes from a descriptor that cannot be read.
    InputStream.TextFile.handle = open("/", O_RDONLY | O_DIRECTORY);
    TakeChar(InputStream);  // delivers 'b', then fetches
    _exit(42);
  });
  EXPECT_EQ(outcome.exit_code, 5);
  EXPECT_EQ(outcome.console,
            ConsoleLine(Cp866(texts::kFailure), Cp866(texts::kReadError) + " (" + name + ")"));
}

}  // namespace
}  // namespace tablecheck
