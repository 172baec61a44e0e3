// The strict readers of a validator, which checks that a file is exactly in
// the format that the task asks for: every byte is read by a reader, no blank
// is skipped, and each value has one way to be written.
//
//   void Validate() {
//     const std::int64_t n = tablecheck::ReadStrictInt(tablecheck::InputStream, 1, 100000, "n");
//     tablecheck::ReadNewline(tablecheck::InputStream);
//     for (std::int64_t i = 0; i < n; ++i) {
//       if (i > 0) tablecheck::ReadSpace(tablecheck::InputStream);
//       tablecheck::ReadStrictInt(tablecheck::InputStream, -1000000000, 1000000000, "a_i");
//     }
//     tablecheck::ReadNewline(tablecheck::InputStream);
//     tablecheck::FinishOk();
//   }
//   int main(int argc, char** argv) { tablecheck::RunChecker(argc, argv, Validate); }
//
// tablecheck_add_validator() builds it as every judge's face: the problem
// package format's input validator (NAME-kattis [arguments] < input: 42
// valid, 43 invalid) and a console face (NAME <input>). A fault of a strict
// reader is one of the file's, as every reader's is (a failure of the check
// in a checker); a validator's face makes it the verdict "invalid", with the
// value's name and what stood there. The faces hold the file to its end: an
// accepted file with anything left unread, a blank even, is invalid.

#ifndef TABLECHECK_VALIDATE_H_
#define TABLECHECK_VALIDATE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "tablecheck/streams.h"

namespace tablecheck {

// Exactly one space.
void ReadSpace(CheckStream& stream);

// Exactly one line feed (a carriage return before it is a fault).
void ReadNewline(CheckStream& stream);

// The end of the file: nothing at all is left.
void ReadEndOfFile(CheckStream& stream);

// An integer in its one form, within [low, high]: "0", or an optional "-"
// and digits without a leading zero ("-0", "+1", "007" are faults). `name`
// is in the messages, and in the bounds that the face writes to a
// constraints file.
std::int64_t ReadStrictInt(CheckStream& stream, std::int64_t low, std::int64_t high,
                           const char* name);

// A real within [low, high] written as an integer in its one form with, at
// most `decimals` digits after a point (at least one after a point that is
// there); no exponent, no "+", no "-0".
double ReadStrictReal(CheckStream& stream, double low, double high, int decimals, const char* name);

// A word of `shortest` to `longest` bytes, each one of `alphabet` (the bytes
// of a C string), up to the first byte that is not; into `*word`.
void ReadStrictWord(CheckStream& stream, const char* alphabet, size_t shortest, size_t longest,
                    const char* name, std::string* word);

}  // namespace tablecheck

#endif  // TABLECHECK_VALIDATE_H_
