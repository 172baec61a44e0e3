// Fuzzes the token reader on its own: the fuzzer's bytes are a file, read
// through a stream in reads of sizes that the first bytes choose, token by
// token, both with PeekShortToken and TakeShortToken where they apply (as the
// table check reads its cells) and with TakeToken, with OnlyBlanksLeft now
// and then in between, against tokens split by a plain model. Every difference in a token, in the
// character left current or in where the stream ends aborts.

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "checklib/char_set.h"
#include "checklib/check_stream.h"
#include "checklib/faces/console/console_report.h"
#include "checklib/report.h"
#include "checklib/tokens.h"
#include "tests/support/fuzz_platform.h"

namespace tablecheck {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

CheckStream stream;

}  // namespace
}  // namespace tablecheck

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tablecheck;
  if (size < 3) return 0;
  fuzz::World& world = fuzz::TheWorld();
  world = fuzz::World();
  const size_t kSizes[] = {1, 2, 3, 15, 16, 17, 31, 64, 100, 4096, 1 << 17};
  world.read_sizes = {kSizes[data[0] % 11], kSizes[data[1] % 11], kSizes[data[2] % 11]};
  // Long runs of the same byte reach past blocks cheaply: byte 0x80 + n
  // stands for n + 1 copies of the byte after it.
  std::string contents;
  for (size_t i = 3; i < size; ++i) {
    if (data[i] >= 0x80 && data[i] < 0xC0 && i + 1 < size) {
      contents.append(static_cast<size_t>(data[i] - 0x80) * 64 + 1, static_cast<char>(data[i + 1]));
      ++i;
    } else {
      contents += static_cast<char>(data[i]);
    }
  }
  world.files["file"] = contents;
  const std::string text = contents.substr(0, contents.find('\x1a'));

  // Nothing with a destructor lives between the setjmp and the end of the
  // run, which jumps back over it.
  static size_t position;  // the model's place in `text`, behind the token being read
  static size_t token_start;
  static bool peek;
  static std::string expected, token;
  position = 0;
  peek = true;
  std::jmp_buf exit_target;
  world.exit_target = &exit_target;
  if (setjmp(exit_target) == 0) {
    SetVerdictReporter(ReportOnConsole);
    OpenStream(stream, "file", RoleOutput);
    while (true) {
      while (position < text.size() && IsBlank(text[position])) ++position;
      // Now and then the blanks are skipped by the check for data left,
      // which moves sixteen bytes at a time too.
      if (peek && position % 7 == 3) {
        Require(OnlyBlanksLeft(stream) == (position == text.size()), "only blanks left");
        if (!AtEnd(stream))
          Require(stream.CurrentChar == static_cast<unsigned char>(text[position]),
                  "the first byte left");
      }
      token_start = position;
      while (position < text.size() && !IsBlank(text[position])) ++position;
      expected.assign(text, token_start, position - token_start);
      ShortToken found;
      if (peek && PeekShortToken(stream, &found)) {
        token.assign(reinterpret_cast<const char*>(found.start), found.length);
        TakeShortToken(stream, found);
      } else {
        static ShortString read;
        read = ReadToken(stream, BlankChars, BlankChars);
        token.assign(read.data(), read.size());
      }
      peek = !peek || (expected.size() % 3 != 0);  // both ways, in an order the data decides
      Require(token == expected, "the token");
      if (expected.empty()) break;
      Require(AtEnd(stream) == (position == text.size()), "where the stream ends");
      if (!AtEnd(stream))
        Require(stream.CurrentChar == static_cast<unsigned char>(text[position]),
                "the character left current");
    }
    Require(AtEnd(stream), "the end");
  } else {
    // The run ended: only a token of 256 or more bytes may end it, as a wrong
    // output format.
    Require(world.exit_code == VerdictWrongFormat, "only an over-long token ends the run");
    Require(position - token_start > 255, "an over-long token");
  }
  if (stream.Opened) CloseStream(stream);
  return 0;
}
