// Values from files and names, made safe to put in a message: printable
// UTF-8 stays as it is, every other byte is escaped as \xHH.

#ifndef TABLECHECK_TEXT_H_
#define TABLECHECK_TEXT_H_

#include <string>

#include "tablecheck/short_string.h"

namespace tablecheck {

// `token` (a value read from a file, or any bytes) in double quotes, safe in
// any message: each valid UTF-8 character that a judge shows as it stands,
// every other byte as \xHH, a backslash doubled and a double quote escaped.
std::string Shown(const ShortString& token);

// A file name of any length, shown as Shown shows a token, without quotes.
std::string ShownName(const char* name);

}  // namespace tablecheck

#endif  // TABLECHECK_TEXT_H_
