// The readers that a checker of any task reads its three files with: words,
// lines, 64-bit and bounded integers, real numbers, and the end.
//
// Each reader skips the blanks in front of its value (a line reader skips
// nothing) and routes every fault by the stream's role: in the input or the
// answer it is a failure of the check that names the file, and the reader
// never returns, so that a value read from a jury's file is always one that
// the checker can rely on (a read past its end is never an empty value, but
// the jury's fault). In the contestant's output a missing, malformed,
// over-long or out-of-range value is a wrong output format whose message
// says what was expected and what stood there; it waits for the check's own
// verdict, which it then becomes, so that a jury's fault met later is still
// the verdict: the output is spent from there on, and each reader of it
// returns at once a value of its own (0, the low bound, nothing), which
// means nothing.
//
// They read from the stream's block, with no system call and no allocation
// per value (a word or line goes into a string that the caller keeps, which
// grows only as far as the longest value it has held).

#ifndef TABLECHECK_READERS_H_
#define TABLECHECK_READERS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tablecheck/short_string.h"
#include "tablecheck/streams.h"

namespace tablecheck {

// The next word: the bytes up to the next blank or the end, 1 to 255 of them
// (a longer word is a fault, kTooLong). The end of the stream is a fault
// (kEndOfData).
ShortString ReadWord(CheckStream& stream);

// The same for a word of up to `limit` bytes, any limit, stored to `*word`.
// Its memory grows with the longest word read, never beyond twice `limit`
// and a little.
void ReadWord(CheckStream& stream, size_t limit, std::string* word);

// The next line, with its line feed consumed and not stored, and a carriage
// return at its end (before the line feed, or the end of the stream)
// dropped: the bytes up to the line feed or the end, of which there may be
// none. Nothing is skipped before it. A line of
// more than `limit` bytes is a fault (kTooLong); so is the end of the
// stream where a line should begin (after the last line feed, or in an empty
// stream).
void ReadLine(CheckStream& stream, size_t limit, std::string* line);

// ReadWord and ReadLine with no copy: the same value, limit and faults, as a
// view of the stream's own bytes, which stays valid until the next read of
// the same stream (by any reader) or its close, and no longer. A read of
// another stream leaves it alone, so that an answer's word and the output's
// can be compared where they stand:
//   std::string_view expected, found;
//   ReadWord(AnswerStream, 20, &expected);
//   ReadWord(OutputStream, 20, &found);
//   if (found != expected) FinishWrong(...);
void ReadWord(CheckStream& stream, size_t limit, std::string_view* word);
void ReadLine(CheckStream& stream, size_t limit, std::string_view* line);

// Accepts an optional sign and one or more decimal digits whose value lies
// in the signed 64-bit range, leading zeros allowed; nothing else (no "$",
// no point, no exponent, no other character).
bool ParseInt64(const char* text, size_t size, std::int64_t* value);

// The next word as a signed 64-bit decimal integer, as ParseInt64 accepts it.
std::int64_t ReadInt64(CheckStream& stream);

// ReadInt64, limited to `low` to `high`; `name` says in messages what the
// value is to the task ("n", "vertex 3", made with Format). A value outside
// is a fault (kOutOfRange) on any stream.
std::int64_t ReadInt(CheckStream& stream, std::int64_t low, std::int64_t high,
                     const ShortString& name);
std::int64_t ReadInt(CheckStream& stream, std::int64_t low, std::int64_t high, const char* name);

// Accepts a real number written as
//   [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?
// and nothing else: no nan, no inf, no hexadecimal, no comma, no blank. The
// value is the double nearest to it; one too large for a double is rejected
// (`*out_of_range` then true), one too small becomes 0 or the nearest
// denormal, as a double holds it.
bool ParseReal(const char* text, size_t size, double* value, bool* out_of_range);

// The next word as a real number, as ParseReal accepts it: a word that does
// not match is kMalformed, one beyond double's range kOutOfRange.
double ReadReal(CheckStream& stream);

// Whether `value` agrees with `answer` as the problem package format's
// default validator compares reals: within `absolute` of it, or within
// `relative` times its magnitude.
inline bool WithinTolerance(double answer, double value, double absolute, double relative) {
  const double difference = value > answer ? value - answer : answer - value;
  const double magnitude = answer < 0 ? -answer : answer;
  return difference <= absolute || difference <= relative * magnitude;
}

// The same with one tolerance for both.
inline bool WithinTolerance(double answer, double value, double tolerance) {
  return WithinTolerance(answer, value, tolerance, tolerance);
}

// Skips blanks and requires the end of the stream there: anything else is a
// fault (kTrailingData). On the output the final report already requires it
// of an accepted output; this is for the checker that wants it earlier, or of
// a jury's file.
void RequireEnd(CheckStream& stream);

}  // namespace tablecheck

#endif  // TABLECHECK_READERS_H_
