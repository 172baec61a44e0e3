// Explanations of a verdict for the judges of other systems: one line of
// UTF-8, in English, with every byte of a token, a file name or an argument
// escaped so that it is readable and safe to show anywhere.

#ifndef TABLECHECK_CHECKER_JUDGE_MESSAGE_H_
#define TABLECHECK_CHECKER_JUDGE_MESSAGE_H_

#include <cstddef>
#include <string>

#include "checklib/short_string.h"
#include "checklib/verdict.h"

namespace tablecheck {

// Appends the code page 866 bytes of `text` to `out`: printable ASCII as it
// is (a backslash behind a backslash, and so a double quote when `quoted`),
// the Cyrillic letters as UTF-8, every other byte as \xHH. So the result
// holds no control character and no character from U+007F to U+00BF.
void AppendEscaped(const ShortString& text, bool quoted, std::string* out);

// A file name of any length escaped as AppendEscaped does: safe on one line.
std::string EscapedName(const char* name);

// The explanation of a verdict as FinishCheck settled it, without a line end:
// "accepted"; for a wrong answer the cell that differs, with the answer token
// as the rule extends it and the output token, or the cell where the output
// ended; for a wrong output format or a failure of the check, its reason.
std::string DescribeVerdict(VerdictCode code, const ShortString& comment);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKER_JUDGE_MESSAGE_H_
