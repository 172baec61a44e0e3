// Bytes from files and command lines, made safe to show in a message in
// UTF-8: printable UTF-8 stays as it is, every other byte is escaped. Also
// where a UTF-8 text may be cut without breaking a character.

#ifndef TABLECHECK_CHECKLIB_SHOWN_TEXT_H_
#define TABLECHECK_CHECKLIB_SHOWN_TEXT_H_

#include <cstddef>
#include <string>

#include "tablecheck/short_string.h"
#include "tablecheck/text.h"

namespace tablecheck {

// The length of the UTF-8 sequence at `bytes` (at most `size` bytes, at
// least one) and its code point, or 0 when it is not a valid, shortest
// sequence.
size_t DecodeUtf8(const unsigned char* bytes, size_t size, unsigned* code_point);

// Whether a judge shows `code_point` as a character of a line: not a
// control, not one of U+007F to U+00BF (which CMS refuses in a message), not
// one that breaks or reorders a line or that cannot be seen.
bool ShowsAsItIs(unsigned code_point);

// Whether a terminal shows `code_point` as a character of the line, as
// ShowsAsItIs asks, but for U+00A0 to U+00BF, which a terminal shows well.
bool ShowsOnTerminal(unsigned code_point);

// Appends `size` bytes of a token or a name to `out`. A sequence that is valid
// UTF-8 and ShowsAsItIs stays as it is; every other byte becomes \xHH. A
// backslash is doubled, and a double quote escaped when `quoted`. So the
// result is one line with no control character.
void AppendShown(const char* bytes, size_t size, bool quoted, std::string* out);

// Shown and ShownName: tablecheck/text.h, as AppendShown shows them.

// `text` as one line that CMS takes in a message: UTF-8 with no control
// character and none of U+007F to U+00BF, which CMS refuses. A line end or a
// tab becomes a blank; every other byte that CMS would refuse, or that is no
// UTF-8, becomes \xHH. Printable UTF-8 and backslashes stay as they are.
std::string CmsLine(const std::string& text);

// `text` as a judge's feedback file takes it (judgemessage.txt,
// teammessage.txt): printable UTF-8, line feeds, tabs and backslashes as they
// stand; every other control byte (a carriage return, an escape, a bell),
// U+007F to U+009F, a mark that reorders or hides text, and every byte that
// is no UTF-8 becomes \xHH. At most `limit` bytes, cut where a character or
// an escape ends.
std::string FeedbackText(const std::string& text, size_t limit);

// The longest start of the `size` bytes at `text`, no longer than `limit`,
// that does not end inside a UTF-8 sequence: a cut there leaves every
// character whole. Bytes that are no UTF-8 count one by one.
size_t Utf8CutLength(const char* text, size_t size, size_t limit);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_SHOWN_TEXT_H_
