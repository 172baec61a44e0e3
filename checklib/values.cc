#include <cfloat>
#include <charconv>
#include <cstring>
#include <system_error>

// libc++ has no std::from_chars for a double: there the last resort of the
// real parser is the C library's strtod, in the C locale whatever locale the
// checker has set. Both round to the nearest double, so every build gives the
// same value.
#if defined(_LIBCPP_VERSION)
#define TABLECHECK_REALS_BY_STRTOD 1
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#if defined(__APPLE__)
#include <xlocale.h>
#endif
#endif

#include "checklib/nearest_double.h"
#include "checklib/simd.h"
#include "checklib/tokens.h"
#include "tablecheck/readers.h"

namespace tablecheck {
namespace {

inline constexpr CharSet kLineFeed{'\n'};

// Reports a fault of the value (StreamFault): returns only where the output's
// fault waits, and the reader then returns a value of its own.
void FailWith(CheckStream& stream, FaultKind kind, Expected expected, const ShortString& found,
              const ShortString& name = ShortString()) {
  Fault fault = FaultOf(kind, expected);
  fault.found = found;
  fault.name = name;
  StreamFault(stream, VerdictWrongFormat, fault);
}

// Skips blanks; the end of the stream there is a fault of `expected`, the
// value that `name` names.
void SkipToValue(CheckStream& stream, Expected expected, const ShortString& name = ShortString()) {
  SkipChars(stream, BlankChars);
  if (AtEnd(stream)) {
    RequireOutputFile(stream);
    FailWith(stream, FaultKind::kEndOfData, expected, ShortString(), name);
  }
}

void FailTooLong(CheckStream& stream, Expected expected, size_t limit) {
  Fault fault = FaultOf(FaultKind::kTooLong, expected);
  fault.limit = limit;
  StreamFault(stream, VerdictWrongFormat, fault);
}

// A token of 1 to 31 bytes behind the current blank and up to fifteen more,
// whole in the block with the blank behind it, found with one load, two or
// three, which start from the token's first byte: its end is found the
// same way behind one blank or several. The token starts 16 bytes or more
// before the block's limit. Consumes nothing; false leaves it to the long
// way.
inline bool PeekWord(const CheckStream& stream, const unsigned char** start, size_t* length) {
  const SequentialFile& file = stream.TextFile;
  const unsigned char* from = file.next;
  if (!IsBlankChar(stream.CurrentChar) || file.limit - from < 16) return false;
  unsigned places = simd::BlankPlaces(simd::Load16(from));
  if ((places & 1) != 0) {
    // More blanks (a CRLF line end, spaces, tabs): the sixteen bytes from
    // the token's first, where the first sixteen hold it. The complement's
    // bits above the sixteenth stop the count there.
    const unsigned blanks = simd::FirstPlace(~places);
    if (blanks >= 16) return false;
    from += blanks;
    if (file.limit - from < 16) return false;
    places = simd::BlankPlaces(simd::Load16(from));
  }
  // The usual case, one blank between tokens and a short one.
  if (places != 0) {
    *start = from;
    *length = simd::FirstPlace(places);
    return true;
  }
  // Otherwise the next sixteen bytes too, where the block holds them: a
  // token that the first sixteen do not end is looked at no further where
  // they do not. Its end there is the first byte that is not above the
  // space, which is where that byte is a blank (a control character there
  // belongs to the token, which the long way then reads): one bit of a
  // word tells.
  if (file.limit - from < 32) return false;
  const unsigned more = simd::SpaceOrBelowPlaces(simd::Load16(from + 16));
  if (more == 0) return false;
  const unsigned size = 16 + simd::FirstPlace(more);
  constexpr std::uint64_t kBlankBits =
      std::uint64_t{1} << '\t' | std::uint64_t{1} << '\n' | std::uint64_t{1} << '\r' |
      std::uint64_t{1} << ' ';
  if (((kBlankBits >> from[size]) & 1) == 0) return false;
  *start = from;
  *length = size;
  return true;
}

// The bytes that a reader may copy from the start of a token that PeekWord
// found, whatever its length: it starts 16 bytes or more before the block's
// limit, and the slack holds the 16 beyond it.
inline constexpr size_t kWordCopied = 32;
static_assert(kWordCopied <= 16 + SequentialFile::kBlockSlack, "a word's copy stays in the block");

// Takes the token that PeekWord found, which ends at `end`, as TakeToken
// would: the blank behind it becomes current.
inline void TakeWord(CheckStream& stream, const unsigned char* end) {
  stream.CurrentChar = *end;
  stream.TextFile.next = end + 1;
}

// The word that begins at the current character, 1 to 255 bytes.
ShortString TakeShortWord(CheckStream& stream, Expected expected) {
  ShortString word;
  const size_t size =
      TakeToken(stream, BlankChars, BlankChars, word.mutable_data(), ShortString::kCapacity);
  word.resize(size);
  if (size == ShortString::kCapacity && !AtEnd(stream) && !IsBlankChar(stream.CurrentChar)) {
    FailTooLong(stream, expected, ShortString::kCapacity);
    word.resize(0);
  }
  return word;
}

// Reads up to `limit` + 1 bytes up to a byte of `after` into `*text`, in
// pieces that grow with what has been read, so that a short value costs no
// more than its length and a long one at most twice its length.
void TakeLong(CheckStream& stream, const CharSet& after, size_t limit, std::string* text) {
  text->clear();
  const size_t most = limit < static_cast<size_t>(-2) ? limit + 1 : limit;
  // Almost always the value and the byte that ends it stand in the block, the
  // current character being the byte before `next`: one copy, straight from
  // the block.
  SequentialFile& file = stream.TextFile;
  if (!AtEnd(stream) && file.next > file.block && file.next[-1] == stream.CurrentChar) {
    const unsigned char* const start = file.next - 1;
    const size_t room = static_cast<size_t>(file.limit - start);
    const unsigned char* const stop = start + (room < most ? room : most);
    const unsigned char* end = start;
    if (&after == &BlankChars) {
      // Sixteen bytes at a time: a load from any byte of the block stays in
      // its slack.
      for (;; end += 16) {
        if (end >= stop) {
          end = stop;
          break;
        }
        const unsigned places = simd::BlankPlaces(simd::Load16(end));
        if (places != 0) {
          end += simd::FirstPlace(places);
          if (end > stop) end = stop;
          break;
        }
      }
    } else if (&after == &kLineFeed) {
      const void* feed = std::memchr(start, '\n', static_cast<size_t>(stop - start));
      end = feed != nullptr ? static_cast<const unsigned char*>(feed) : stop;
    } else {
      while (end != stop && !after.Contains(*end)) ++end;
    }
    if (end != file.limit && end != start + most) {
      text->assign(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start));
      stream.CurrentChar = *end;
      file.next = end + 1;
      return;
    }
  }
  for (;;) {
    const size_t have = text->size();
    size_t piece = have < 256 ? 256 : have;
    if (piece > most - have) piece = most - have;
    if (piece == 0) return;
    text->resize(have + piece);
    // A piece that fills up just before a separator ends the value there:
    // the next piece would skip the separator and join the next value on.
    const size_t taken = TakeToken(stream, BlankChars == after ? BlankChars : CharSet(), after,
                                   &(*text)[have], piece);
    text->resize(have + taken);
    if (taken < piece || AtEnd(stream) || after.Contains(stream.CurrentChar)) return;
  }
}

// The decimal exponent of a number that ParseReal's form has accepted, as
// scientific notation writes it (1 for 12.5, -2 for 0.03); 0 for a zero.
// A written exponent is held within 2^40, which no count of digits offsets.
[[maybe_unused]] std::int64_t DecimalExponent(const char* text, size_t size) {
  size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
  std::int64_t exponent = 0;
  std::int64_t place = 0;  // digits of the fraction so far
  bool found = false;      // the first digit other than 0
  bool in_fraction = false;
  for (; i < size && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      in_fraction = true;
    } else if (in_fraction) {
      ++place;
      if (!found && text[i] != '0') {
        found = true;
        exponent = -place;
      }
    } else if (found) {
      ++exponent;
    } else if (text[i] != '0') {
      found = true;
    }
  }
  if (!found) return 0;
  if (i < size) {
    ++i;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    constexpr std::int64_t kBound = std::int64_t{1} << 40;
    std::int64_t written = 0;
    for (; i < size; ++i) {
      if (written < kBound) written = written * 10 + (text[i] - '0');
    }
    exponent += negative ? -written : written;
  }
  return exponent;
}

}  // namespace

ShortString ReadWord(CheckStream& stream) {
  // One string, returned on every way, which the caller's own becomes.
  ShortString word;
  const unsigned char* start = nullptr;
  size_t length = 0;
  if (PeekWord(stream, &start, &length)) {
    // As many bytes as PeekWord looks at, into the string's own room: no
    // branch on the word's length (kWordCopied).
    TakeWord(stream, start + length);
    std::memcpy(word.mutable_data(), start, kWordCopied);
    word.resize(length);
    return word;
  }
  SkipToValue(stream, Expected::kWord);
  word = TakeShortWord(stream, Expected::kWord);
  return word;
}

namespace {

// ReadWord into a string the long way: any word, and every fault. Out of
// line, so that the way of almost every word saves no registers for it.
__attribute__((noinline)) void ReadLongWord(CheckStream& stream, size_t limit, std::string* word) {
  SkipToValue(stream, Expected::kWord);
  TakeLong(stream, BlankChars, limit, word);
  if (word->size() > limit) {
    FailTooLong(stream, Expected::kWord, limit);
    word->clear();
  }
}

}  // namespace

void ReadWord(CheckStream& stream, size_t limit, std::string* word) {
  const unsigned char* start = nullptr;
  size_t length = 0;
  if (PeekWord(stream, &start, &length) && length <= limit) {
    // Appended to the emptied string, which copies and nothing more, where
    // an assignment would first see whether the bytes lie in the string. A
    // copy of the word's own length branches on it, which words of mixed
    // lengths mispredict: as many bytes as PeekWord looks at are copied
    // (kWordCopied), and the string is cut to the word.
    // The word is taken first, so that the next read's way through the
    // block does not wait for the copy.
    TakeWord(stream, start + length);
    word->clear();
    word->append(reinterpret_cast<const char*>(start), kWordCopied);
    word->erase(length);
    return;
  }
  ReadLongWord(stream, limit, word);
}

void ReadWord(CheckStream& stream, size_t limit, std::string_view* word) {
  const unsigned char* start = nullptr;
  size_t length = 0;
  if (PeekWord(stream, &start, &length) && length <= limit) {
    // Taking the word moves to the blank behind it, in the block: nothing is
    // read that would overwrite it.
    TakeWord(stream, start + length);
    *word = std::string_view(reinterpret_cast<const char*>(start), length);
    return;
  }
  ReadLongWord(stream, limit, &stream.ViewCopy);
  *word = stream.ViewCopy;  // ReadLongWord is out of line already
}

namespace {

// The first line feed from `start` on before `stop`, which is no further
// than the block's limit; null where there is none. Thirty-two bytes at a
// time, with no call and no set-up, which lines of the usual lengths want
// (a long one costs a little more than memchr would): a load from any byte
// before the limit stays in the block's slack, and a line feed found at
// `stop` or beyond is none.
inline const unsigned char* FindLineFeed(const unsigned char* start, const unsigned char* stop) {
  for (const unsigned char* piece = start;; piece += 32) {
    const unsigned low = simd::PlacesOf(simd::Load16(piece), '\n');
    // The second half's load stays in the slack only where the first half
    // ends before the limit; beyond `stop` it is not needed, and the first
    // half is loaded again in its place, which adds no line feed.
    const unsigned char* const second = stop - piece > 16 ? piece + 16 : piece;
    const unsigned high = simd::PlacesOf(simd::Load16(second), '\n');
    const std::uint32_t places = low | static_cast<std::uint32_t>(high) << 16;
    if (places != 0) {
      const unsigned char* const feed = piece + simd::FirstPlace(places);
      return feed < stop ? feed : nullptr;
    }
    if (stop - piece <= 32) return nullptr;
  }
}

// A line whose first byte is current, which stands whole in the block with
// its line feed, of at most `limit` bytes without its line end: true, with
// its first byte, its length and its line feed, nothing taken. False for
// any other, which the long way settles.
inline bool FindLineInBlock(const CheckStream& stream, size_t limit, const unsigned char** start,
                            size_t* length, const unsigned char** feed) {
  const SequentialFile& file = stream.TextFile;
  if (stream.AwaitingByte || AtEnd(stream) || file.next <= file.block ||
      file.next[-1] != stream.CurrentChar) {
    return false;
  }
  const unsigned char* const first = file.next - 1;
  const size_t room = static_cast<size_t>(file.limit - first);
  // The longest line that may be taken, its carriage return and line feed.
  const size_t window = limit < room && room - limit > 2 ? limit + 2 : room;
  const unsigned char* const line_feed = FindLineFeed(first, first + window);
  if (line_feed == nullptr) return false;
  size_t size = static_cast<size_t>(line_feed - first);
  if (size > 0 && line_feed[-1] == '\r') --size;
  if (size > limit) return false;
  *start = first;
  *length = size;
  *feed = line_feed;
  return true;
}

// Takes the line that FindLineInBlock found, up to its line feed.
inline void TakeFoundLine(CheckStream& stream, const unsigned char* feed) {
  stream.CurrentChar = '\n';
  stream.TextFile.next = feed + 1;
  PassLastChar(stream);
}

// A line that FindLineInBlock finds, taken into `*line`: one copy, straight
// from the block.
inline bool TakeLineInBlock(CheckStream& stream, size_t limit, std::string* line) {
  const unsigned char* start = nullptr;
  size_t length = 0;
  const unsigned char* feed = nullptr;
  if (!FindLineInBlock(stream, limit, &start, &length, &feed)) return false;
  // A copy of the line's own length branches on it, which lines of mixed
  // lengths mispredict: where the block and its slack hold them, whole
  // pieces of 32 bytes are copied, and the string is cut to the line.
  const size_t copied = (length + 32) & ~size_t{31};
  const bool held = static_cast<size_t>(stream.TextFile.limit + SequentialFile::kBlockSlack -
                                        start) >= copied;
  line->clear();
  line->append(reinterpret_cast<const char*>(start), held ? copied : length);
  line->erase(length);
  TakeFoundLine(stream, feed);
  return true;
}

}  // namespace

void ReadLine(CheckStream& stream, size_t limit, std::string* line) {
  if (TakeLineInBlock(stream, limit, line)) return;
  Resume(stream);
  if (AtEnd(stream)) {
    RequireOutputFile(stream);
    FailWith(stream, FaultKind::kEndOfData, Expected::kLine, ShortString());
  }
  TakeLong(stream, kLineFeed, limit, line);
  if (!line->empty() && line->back() == '\r' && (AtEnd(stream) || stream.CurrentChar == '\n')) {
    line->pop_back();
  }
  if (line->size() > limit) {
    FailTooLong(stream, Expected::kLine, limit);
    line->clear();
  }
  if (!AtEnd(stream)) PassLastChar(stream);  // the line feed
}

namespace {

// ReadLine into a view the long way, through the stream's copy. Out of line,
// so that the way of almost every line saves no registers for it.
__attribute__((noinline)) void ReadLineIntoCopy(CheckStream& stream, size_t limit,
                                                std::string_view* line) {
  ReadLine(stream, limit, &stream.ViewCopy);
  *line = stream.ViewCopy;
}

}  // namespace

void ReadLine(CheckStream& stream, size_t limit, std::string_view* line) {
  const unsigned char* start = nullptr;
  size_t length = 0;
  const unsigned char* feed = nullptr;
  // The byte behind the line feed, which taking the line makes current,
  // must be in the block too: reaching past its end would read the next
  // block over the line.
  if (FindLineInBlock(stream, limit, &start, &length, &feed) && feed + 1 != stream.TextFile.limit) {
    TakeFoundLine(stream, feed);
    *line = std::string_view(reinterpret_cast<const char*>(start), length);
    return;
  }
  ReadLineIntoCopy(stream, limit, line);
}

bool ParseInt64(const char* text, size_t size, std::int64_t* value) {
  size_t i = 0;
  const bool negative = size > 0 && text[0] == '-';
  if (size > 0 && (text[0] == '-' || text[0] == '+')) ++i;
  if (i == size) return false;
  // Leading zeros count for nothing; 18 digits cannot overflow, a 19th is
  // tested once, and a 20th is too many.
  while (i + 1 < size && text[i] == '0') ++i;
  if (size - i > 19) return false;
  std::uint64_t magnitude = 0;
  const size_t last = size - i == 19 ? size - 1 : size;
  for (; i < last; ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (digit > 9) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (last != size) {
    // The magnitude may reach 2^63, for the smallest value.
    constexpr std::uint64_t kLargestMagnitude = std::uint64_t{1} << 63;
    const unsigned digit = static_cast<unsigned char>(text[last]) - static_cast<unsigned>('0');
    if (digit > 9 || magnitude > (kLargestMagnitude - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative && magnitude == std::uint64_t{1} << 63) return false;
  *value =
      negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

namespace {

// The value of a token of 1 to 15 bytes, which cannot overflow; false when
// it is no integer.
inline bool ParseShortInt64(const unsigned char* text, size_t size, std::int64_t* value) {
  size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') i = 1;
  if (i == size) return false;
  std::uint64_t magnitude = 0;
  for (; i < size; ++i) {
    const unsigned digit = text[i] - static_cast<unsigned>('0');
    if (digit > 9) return false;
    magnitude = magnitude * 10 + digit;
  }
  *value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

// The value of a token of 16 to 19 digits behind an optional sign, its last
// sixteen converted at once; false for anything else (a fault, leading zeros
// beyond the nineteenth digit, a shorter integer), which the long way takes.
inline bool ParseLongInt64(const unsigned char* text, size_t size, std::int64_t* value) {
  const bool negative = text[0] == '-';
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (size - i < 16 || size - i > 19) return false;
  const simd::Bytes16 last = simd::Load16(text + size - 16);
  if (simd::DigitPlaces(last) != 0xFFFFu) return false;
  // Nineteen digits stay below 10^19 < 2^64.
  std::uint64_t magnitude = 0;
  for (; i < size - 16; ++i) {
    const unsigned digit = text[i] - static_cast<unsigned>('0');
    if (digit > 9) return false;
    magnitude = magnitude * 10 + digit;
  }
  magnitude = magnitude * 10000000000000000u + simd::DigitsValue(last);
  constexpr std::uint64_t kLargestPositive = (std::uint64_t{1} << 63) - 1;
  // The sign is applied with no branch, which values of random signs would
  // mispredict: the magnitude, or its two's complement under a mask of ones.
  const std::uint64_t sign = 0 - static_cast<std::uint64_t>(negative);
  if (magnitude > kLargestPositive - sign) return false;
  *value = static_cast<std::int64_t>((magnitude ^ sign) - sign);
  return true;
}

// ReadInt64 the long way: any token, and every fault.
std::int64_t ReadInt64Word(CheckStream& stream, const ShortString& name, ShortString* word) {
  SkipToValue(stream, Expected::kInt64, name);
  *word = TakeShortWord(stream, Expected::kInt64);
  std::int64_t value = 0;
  if (!ParseInt64(word->data(), word->size(), &value)) {
    FailWith(stream, FaultKind::kMalformed, Expected::kInt64, *word, name);
  }
  return value;
}

// Almost every integer is a token behind one or a few blanks, whole in the
// block: it is parsed where it stands, and not yet taken; `*end` is the blank
// behind it.
inline bool PeekInt64(const CheckStream& stream, const unsigned char** end, std::int64_t* value) {
  const unsigned char* start = nullptr;
  size_t length = 0;
  if (!PeekWord(stream, &start, &length)) return false;
  *end = start + length;
  return length < 16 ? ParseShortInt64(start, length, value) : ParseLongInt64(start, length, value);
}

}  // namespace

namespace {

// ReadInt64 the long way. Out of line, so that the way of almost every value
// keeps no frame for the word.
__attribute__((noinline)) std::int64_t ReadLongInt64(CheckStream& stream) {
  ShortString word;
  return ReadInt64Word(stream, ShortString(), &word);
}

}  // namespace

std::int64_t ReadInt64(CheckStream& stream) {
  const unsigned char* end = nullptr;
  std::int64_t value = 0;
  if (PeekInt64(stream, &end, &value)) {
    TakeWord(stream, end);
    return value;
  }
  return ReadLongInt64(stream);
}

namespace {

// A value that stands whole in the block within its bounds, taken: true,
// with `*taken` set. False, with nothing taken, for any other, which the
// long way settles.
bool TakeIntInBlock(CheckStream& stream, std::int64_t low, std::int64_t high,
                    std::int64_t* taken) {
  const unsigned char* end = nullptr;
  std::int64_t value = 0;
  if (PeekInt64(stream, &end, &value) && value >= low && value <= high) {
    TakeWord(stream, end);
    *taken = value;
    return true;
  }
  return false;
}

}  // namespace

std::int64_t ReadInt(CheckStream& stream, std::int64_t low, std::int64_t high,
                     const ShortString& name) {
  std::int64_t value = 0;
  if (TakeIntInBlock(stream, low, high, &value)) return value;
  // The long way, where the word that stood there is kept for the message.
  ShortString word;
  value = ReadInt64Word(stream, name, &word);
  if (value >= low && value <= high) return value;
  Fault fault = FaultOf(FaultKind::kOutOfRange, Expected::kInt64);
  fault.found = word;
  fault.name = name;
  fault.low = low;
  fault.high = high;
  StreamFault(stream, VerdictWrongFormat, fault);
  return low;
}

std::int64_t ReadInt(CheckStream& stream, std::int64_t low, std::int64_t high, const char* name) {
  // The name becomes a ShortString only on the long way, where a fault may
  // need it: a value that stands whole in the block within its bounds names
  // nothing.
  std::int64_t value = 0;
  if (TakeIntInBlock(stream, low, high, &value)) return value;
  return ReadInt(stream, low, high, ShortString::FromCString(name));
}

namespace {

// 10^0 to 10^22, each a double exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits from `p` on, up to the first other byte or `end`, appended to
// `*digits` (modulo 2^64): eight at a time while eight bytes stand before
// `end`, then one at a time. Returns the byte behind them. It reads nothing
// at or beyond `end`.
template <bool kEightAtATime>
inline const unsigned char* TakeDigits(const unsigned char* p, const unsigned char* end,
                                       std::uint64_t* digits) {
  std::uint64_t value = *digits;
  while (kEightAtATime && end - p >= 8) {
    const std::uint64_t word = simd::Load8(p);
    if (!simd::AreEightDigits(word)) break;
    value = value * 100000000u + simd::EightDigitsValue(word);
    p += 8;
  }
  for (; p != end; ++p) {
    const unsigned digit = *p - static_cast<unsigned>('0');
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  *digits = value;
  return p;
}

enum class RealForm : std::uint8_t {
  kMalformed,  // not a real of the form
  kExact,      // a real of the form, its value found
  kOther,      // a real of the form, for ConvertReal
};

// Checks the form of a real, [+-]? (digits [. digits*] | . digits)
// ([eE] [+-]? digits)?, in one pass that collects its digits, where there
// are at most 19, as an integer and its decimal exponent on the way, and
// finds its value where it can (kExact, `*value` set). Where that integer
// is at most 2^53 and the exponent at most 22 either way, both are doubles
// exactly, and one multiplication or division rounds as the exact value
// would (where doubles are computed with no more precision than they hold);
// other reals of at most 19 digits are rounded by NearestDouble. Those that
// it cannot settle, and those of more digits, are left to ConvertReal.
//
// It assumes the default rounding mode, to nearest. A checker that changes
// it (fesetround) gets, for the reals of the one-operation way and those left
// to the C++ library, the value rounded in its mode, up to one unit in the
// last place from the nearest; those that NearestDouble rounds stay nearest.
// So the value of a real would depend on its digits' way here: keep the
// rounding mode at its default while reading.
//
// It reads from `text` up to the first byte that does not go on with the
// form, or `end`, and sets `*stop` there: the real is of the form only where
// that is the real's end, which the caller judges (a blank behind it, or the
// end of its text). The form and the value are as above up to `*stop`.
template <bool kEightAtATime>
inline RealForm ScanRealFrom(const unsigned char* text, const unsigned char* end,
                             const unsigned char** stop, double* value) {
  const unsigned char* p = text;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;
  // The digits as one integer, modulo 2^64: it is used only where there
  // are at most 19 of them.
  std::uint64_t digits = 0;
  std::int64_t exponent = 0;
  const unsigned char* const integer_start = p;
  for (; p != end; ++p) {
    const unsigned digit = *p - static_cast<unsigned>('0');
    if (digit > 9) break;
    digits = digits * 10 + digit;
  }
  size_t count = static_cast<size_t>(p - integer_start);
  if (p != end && *p == '.') {
    const unsigned char* const fraction_start = ++p;
    p = TakeDigits<kEightAtATime>(p, end, &digits);
    exponent = -static_cast<std::int64_t>(p - fraction_start);
    count += static_cast<size_t>(p - fraction_start);
  }
  *stop = p;
  if (count == 0) return RealForm::kMalformed;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negative_exponent = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const unsigned char* const exponent_start = p;
    int written = 0;  // held below 10^6, far beyond any exponent of the fast case
    for (; p != end; ++p) {
      const unsigned digit = *p - static_cast<unsigned>('0');
      if (digit > 9) break;
      if (written < 100000) written = written * 10 + static_cast<int>(digit);
    }
    *stop = p;
    if (p == exponent_start) return RealForm::kMalformed;
    exponent += negative_exponent ? -written : written;
  }
  // Leading zeros among more than 19 digits are left to ConvertReal too.
  if (count > 19) return RealForm::kOther;
  if (digits == 0) {
    *value = negative ? -0.0 : 0.0;
    return RealForm::kExact;
  }
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
  if (digits <= std::uint64_t{1} << 53 && exponent >= -22 && exponent <= 22) {
    const auto whole = static_cast<double>(digits);
    const double magnitude =
        exponent < 0 ? whole / kExactPowersOfTen[-exponent] : whole * kExactPowersOfTen[exponent];
    *value = negative ? -magnitude : magnitude;
    return RealForm::kExact;
  }
#endif
  // Far enough beyond either end of the doubles to be zero or too large.
  const int power = exponent < -1000 ? -1000 : exponent > 1000 ? 1000 : static_cast<int>(exponent);
  return NearestDouble(digits, power, negative, value) == DecimalValue::kFound ? RealForm::kExact
                                                                               : RealForm::kOther;
}

// ScanRealFrom of a whole text: a real of the form only where the form goes
// on to its end.
template <bool kEightAtATime>
inline RealForm ScanReal(const unsigned char* text, size_t size, double* value) {
  const unsigned char* stop = nullptr;
  const RealForm form = ScanRealFrom<kEightAtATime>(text, text + size, &stop, value);
  return stop == text + size ? form : RealForm::kMalformed;
}

#if defined(TABLECHECK_REALS_BY_STRTOD)
// strtod_l in the C locale, made once for the run.
#if defined(_WIN32)
double StrtodInTheCLocale(const char* text, char** end) {
  static const _locale_t c_locale = _create_locale(LC_ALL, "C");
  return _strtod_l(text, end, c_locale);
}
#else
double StrtodInTheCLocale(const char* text, char** end) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // Without it (no memory for it) the process's own locale, the C locale
  // unless the checker has set another.
  if (c_locale == static_cast<locale_t>(0)) return std::strtod(text, end);
  return strtod_l(text, end, c_locale);
}
#endif
#endif

// The nearest double to a real of ScanReal's form; false, with
// `*out_of_range` set, for one beyond a double's range.
bool ConvertReal(const char* text, size_t size, double* value, bool* out_of_range) {
#if defined(TABLECHECK_REALS_BY_STRTOD)
  // strtod reads a string that ends in a zero byte.
  const std::string copy(text, size);
  char* end = nullptr;
  errno = 0;
  const double parsed = StrtodInTheCLocale(copy.c_str(), &end);
  if (end != copy.c_str() + size) return false;
  // Out of range: too large is HUGE_VAL; too small is the zero of its sign or
  // the nearest denormal, which strtod gives as it is.
  if (errno == ERANGE && std::fabs(parsed) == HUGE_VAL) {
    *out_of_range = true;
    return false;
  }
  *value = parsed;
  return true;
#else
  // from_chars reads the form in the C locale's terms whatever locale the
  // checker has set, and takes no "+".
  const char* first = text[0] == '+' ? text + 1 : text;
  double parsed = 0;
  const std::from_chars_result result = std::from_chars(first, text + size, parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double; the value's decimal exponent
    // tells which, and a value too small is the zero of its sign.
    if (DecimalExponent(text, size) >= 0) {
      *out_of_range = true;
      return false;
    }
    parsed = text[0] == '-' ? -0.0 : 0.0;
  } else if (result.ec != std::errc() || result.ptr != text + size) {
    return false;
  }
  *value = parsed;
  return true;
#endif
}

// ParseReal, inline for the reader's way through the block; a short real's
// digits are taken one at a time there, where eight at a time gains nothing.
template <bool kEightAtATime>
inline bool ParseRealHere(const char* text, size_t size, double* value, bool* out_of_range) {
  *out_of_range = false;
  switch (ScanReal<kEightAtATime>(reinterpret_cast<const unsigned char*>(text), size, value)) {
    case RealForm::kMalformed:
      return false;
    case RealForm::kExact:
      return true;
    case RealForm::kOther:
      break;
  }
  return ConvertReal(text, size, value, out_of_range);
}

}  // namespace

bool ParseReal(const char* text, size_t size, double* value, bool* out_of_range) {
  return ParseRealHere<true>(text, size, value, out_of_range);
}

namespace {

// ReadReal the long way: any word, and every fault; out of line as
// ReadLongWord is.
__attribute__((noinline)) double ReadLongReal(CheckStream& stream) {
  SkipToValue(stream, Expected::kReal);
  const ShortString word = TakeShortWord(stream, Expected::kReal);
  double value = 0;
  bool out_of_range = false;
  if (!ParseReal(word.data(), word.size(), &value, &out_of_range)) {
    FailWith(stream, out_of_range ? FaultKind::kOutOfRange : FaultKind::kMalformed, Expected::kReal,
             word);
  }
  return value;
}

}  // namespace

double ReadReal(CheckStream& stream) {
  // Almost always a real behind a blank or a few, whole in the block with the
  // blank behind it: its form is followed where it stands, and it is the
  // whole word where a blank ends the form, no word of 256 bytes or more
  // being a value.
  if (IsBlankChar(stream.CurrentChar)) {
    const SequentialFile& file = stream.TextFile;
    const unsigned char* const limit = file.limit;
    const unsigned char* start = file.next;
    if (limit - start >= 16) {
      // The usual case, one blank between reals and a short one, ends where
      // sixteen bytes show: its digits are taken up to its known end.
      const unsigned places = simd::BlankPlaces(simd::Load16(start));
      if ((places & 1) == 0 && places != 0) {
        const size_t length = simd::FirstPlace(places);
        double value = 0;
        bool out_of_range = false;
        if (!ParseRealHere<false>(reinterpret_cast<const char*>(start), length, &value,
                                  &out_of_range)) {
          return ReadLongReal(stream);
        }
        TakeWord(stream, start + length);
        return value;
      }
    }
    while (start != limit && IsBlankChar(*start)) ++start;
    const unsigned char* stop = nullptr;
    double value = 0;
    const RealForm form = ScanRealFrom<true>(start, limit, &stop, &value);
    if (stop != limit && IsBlankChar(*stop) && form != RealForm::kMalformed &&
        stop - start <= static_cast<std::ptrdiff_t>(ShortString::kCapacity)) {
      bool out_of_range = false;
      if (form == RealForm::kExact ||
          ConvertReal(reinterpret_cast<const char*>(start), static_cast<size_t>(stop - start),
                      &value, &out_of_range)) {
        TakeWord(stream, stop);
        return value;
      }
    }
  }
  return ReadLongReal(stream);
}

void RequireEnd(CheckStream& stream) {
  if (!OnlyBlanksLeft(stream)) {
    Fault fault = FaultOf(FaultKind::kTrailingData);
    StreamFault(stream, VerdictWrongFormat, fault);
  }
}

}  // namespace tablecheck
