// Reading a stream as blank-separated tokens and as signed integers.
//
// Every malformed, over-long or missing value is handed to StreamFail with
// the code VerdictWrongFormat, so the stream's role decides whose fault it is;
// none of these operations returns after a fault. Each leaves current the
// first character that it did not consume.

#ifndef TABLECHECK_CHECKLIB_TOKENS_H_
#define TABLECHECK_CHECKLIB_TOKENS_H_

#include <cstdint>

#include "checklib/char_set.h"
#include "checklib/check_stream.h"
#include "tablecheck/short_string.h"

namespace tablecheck {

// Skips characters of `before`, then returns the characters up to the first
// one in `after` (left unconsumed) or the end of the stream: 0 to 255 bytes,
// empty at the end. A 256th character ends the run with "Слишком длинная
// строка во входном файле" while it is still current. An empty token from an
// absent output file ends the run as RequireOutputFile says.
ShortString ReadToken(CheckStream& stream, const CharSet& before, const CharSet& after);
// The same, read straight into `*token`, for callers that keep their tokens.
inline void ReadToken(CheckStream& stream, const CharSet& before, const CharSet& after,
                      ShortString* token);

// Accepts a decimal integer, or "$" and a hexadecimal one, with at most one
// leading sign, and stores its value; false when `token` is anything else or
// out of range. A hexadecimal value is a 32-bit pattern read as two's
// complement, and its negation wraps modulo 2^32.
bool ParseInt32(const ShortString& token, std::int32_t* value);

// Skips blanks and reads one integer token, ending the run when the stream
// ends first or the token is not an integer.
std::int32_t ReadInt32(CheckStream& stream);

// ReadInt32, limited to -32768 to 32767.
std::int16_t ReadInt16(CheckStream& stream);

namespace tokens_internal {
// For a token of 0 or 255 bytes: reports an absent output file behind an
// empty token, and ends the run when a token of 255 bytes is followed by a
// further character.
void CheckTokenEdges(CheckStream& stream, const CharSet& after, size_t size);
}  // namespace tokens_internal

inline void ReadToken(CheckStream& stream, const CharSet& before, const CharSet& after,
                      ShortString* token) {
  const size_t size =
      TakeToken(stream, before, after, token->mutable_data(), ShortString::kCapacity);
  token->resize(size);
  // One test for both edges: size - 1 wraps to the largest value for 0.
  if (size - 1 >= ShortString::kCapacity - 1) tokens_internal::CheckTokenEdges(stream, after, size);
}

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_TOKENS_H_
