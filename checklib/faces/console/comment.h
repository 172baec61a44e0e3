// The console's comment of a verdict, the words after its text on the
// console and the third line of the result file. In code page 866, as every
// comment of tablecheck's has been: its own short texts (CommentOf), which
// name a jury's file but neither the output nor, mostly, the value, or the
// longer Russian words that name both (FaultInRussian). A message of the
// checker's own is its UTF-8 start (CommentOfMessage).

#ifndef TABLECHECK_CHECKLIB_FACES_CONSOLE_COMMENT_H_
#define TABLECHECK_CHECKLIB_FACES_CONSOLE_COMMENT_H_

#include <string>

#include "tablecheck/short_string.h"
#include "tablecheck/verdict.h"

namespace tablecheck {

// The comment for `fault` in tablecheck's short texts: the text of what
// happened, then for a fault of a jury's file its name in parentheses. Empty
// for kNone and kTask, whose comment is the checker's own.
ShortString CommentOf(const Fault& fault);

// The comment for a message in UTF-8: its first bytes, cut where a character
// ends, each control byte a blank, so that no line of the result file can
// break.
ShortString CommentOfMessage(const std::string& message);

// What a reader was after, in Russian, with the form of "ожидалось" that
// agrees with it before it: "ожидалось целое число (n)". The value's name is
// left out where `named` is false.
std::string ExpectedInRussian(const Fault& fault, bool named);

// The fault in Russian: "Выходной файл out.txt: вместо \"x\" ожидалось целое
// число (n)", with the bytes of a token or a name as they stand. Empty for
// kNone and kTask.
std::string FaultInRussian(const Fault& fault);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_FACES_CONSOLE_COMMENT_H_
