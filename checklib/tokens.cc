/*
 * Cuts a stream into tokens and turns tokens into integers. The two paths meet in ReadInt32, which
 * skips blanks, reads a token and hands it to ParseInt32, a pure function that knows nothing of
 * streams; ReadInt16 then narrows that result. What is wrong with the data goes into a Fault and
 * on to StreamFault under VerdictWrongFormat.
 */
#include "checklib/tokens.h"

#include <string>

#include "checklib/report.h"

namespace tablecheck {
namespace {

int HexDigitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

namespace tokens_internal {

void CheckTokenEdges(CheckStream& stream, const CharSet& after, size_t size) {
  // With no character taken there is no length to judge, so the only question left is whether the
  // output file exists at all.
  if (size == 0) {
    RequireOutputFile(stream);
    return;
  }
  // The 256th character is still current: the token does not end here.
  if (!AtEnd(stream) && !after.Contains(stream.CurrentChar)) {
    Fault fault = FaultOf(FaultKind::kTooLong, Expected::kToken);
    fault.limit = ShortString::kCapacity;
    StreamFault(stream, VerdictWrongFormat, fault);
  }
}

}  // namespace tokens_internal

ShortString ReadToken(CheckStream& stream, const CharSet& before, const CharSet& after) {
  ShortString token;
  ReadToken(stream, before, after, &token);
  return token;
}

bool ParseInt32(const ShortString& token, std::int32_t* value) {
  size_t i = 0;
  const size_t size = token.size();
  const bool negative = size > 0 && token[0] == '-';
  if (size > 0 && (token[0] == '-' || token[0] == '+')) ++i;

  // The sign comes before the dollar: "-$ff" gives -255, while "$-1" fails because '-' is no
  // hexadecimal digit.
  if (i < size && token[i] == '$') {
    ++i;
    if (i == size) return false;
    // Any number of leading zeros, then at most eight digits: below 2^32.
    std::uint32_t pattern = 0;
    int significant = 0;
    for (; i < size; ++i) {
      const int digit = HexDigitValue(token[i]);
      if (digit < 0) return false;
      // Zeros count only behind a nonzero digit, so "$0000000000FFFFFFFF" has eight significant
      // digits and passes, while "$100000000" has nine and fails.
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) return false;
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    // Unsigned arithmetic makes the wrap well defined: "-$FFFFFFFF" becomes 1, and "-$80000000"
    // keeps its pattern.
    if (negative) pattern = 0u - pattern;
    *value = static_cast<std::int32_t>(pattern);  // two's complement, as the pattern reads
    return true;
  }

  // Without this test an empty token or a lone sign would pass the loop untouched and count as 0.
  if (i == size) return false;
  // The magnitude may reach 2^31 for "-2147483648"; anything beyond is
  // rejected before the next digit could overflow it.
  constexpr std::uint64_t kLargestMagnitude = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (; i < size; ++i) {
    const unsigned char c = token[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLargestMagnitude) return false;
  }
  if (!negative && magnitude == kLargestMagnitude) return false;
  *value = negative ? static_cast<std::int32_t>(0 - static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
  return true;
}

std::int32_t ReadInt32(CheckStream& stream) {
  SkipChars(stream, BlankChars);
  if (AtEnd(stream)) {
    // The absent file must be reported first, since the fault below ends the run.
    RequireOutputFile(stream);
    StreamFault(stream, VerdictWrongFormat, FaultOf(FaultKind::kEndOfData, Expected::kInt32));
  }
  const ShortString token = ReadToken(stream, CharSet(), BlankChars);
  std::int32_t value = 0;
  if (!ParseInt32(token, &value)) {
    Fault fault = FaultOf(FaultKind::kMalformed, Expected::kInt32);
    fault.found = token;
    StreamFault(stream, VerdictWrongFormat, fault);
  }
  return value;
}

std::int16_t ReadInt16(CheckStream& stream) {
  const std::int32_t value = ReadInt32(stream);
  // The value is judged, not its spelling: "$FFFF" is 65535 and too big, but "$FFFFFFFF" is -1 and
  // fits.
  if (value < -32768 || value > 32767) {
    Fault fault = FaultOf(FaultKind::kOutOfRange, Expected::kInt16);
    fault.found = ShortString::FromCString(std::to_string(value).c_str());
    fault.low = -32768;
    fault.high = 32767;
    StreamFault(stream, VerdictWrongFormat, fault);
    return 0;
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace tablecheck
