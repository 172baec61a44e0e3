// The table checker: compares the contestant's table with the jury's, cell
// by cell, in reading order.

#ifndef TABLECHECK_CHECKER_TABLE_CHECK_H_
#define TABLECHECK_CHECKER_TABLE_CHECK_H_

#include <cstdint>

#include "tablecheck/short_string.h"

namespace tablecheck {

// Reads the number of rows and columns from InputStream, then one token of
// AnswerStream and one of OutputStream per cell. Ends the run with a wrong
// answer at the first cell that differs, once the answer, read on alone to
// the table's end, is known to hold the whole table; or with an accepted
// answer after the last cell; never returns. The streams must be open (OpenCheckedFiles, as
// every face opens them). A cell for which the answer file holds no token
// (it is absent, empty or shorter than the table) ends the run as a failure
// naming the answer file.
//
// An answer token other than "-" agrees with an output token that is the
// answer token, with "." appended when it holds none, followed by zero or
// more "0" bytes: answers may be met with more decimal places than the jury
// wrote, never with fewer.
[[noreturn]] void RunTableCheck();

// Makes RunTableCheck compare the blanks too: every run of blanks before,
// between and after the output's tokens must be the answer's, byte for byte
// (after the table, up to the answer's next token or its end); a run that
// differs is a wrong output format. Off by default.
void CompareBlanks(bool compared);

// The table's own faults (FaultKind::kTask), both wrong output formats of
// blanks compared byte for byte (CompareBlanks).
enum TableFault : std::uint8_t {
  kBlanksDiffer = 1,            // the blanks before the current cell are not the answer's
  kBlanksDifferAfterTable = 2,  // the blanks after the table are not the answer's
};

// Reads the number of rows and columns from InputStream, then one token of
// AnswerStream for each cell, and returns when the answer holds them all. An
// answer that ends first, or holds a token of more than 255 bytes, ends the
// run as a failure naming the answer file, with the cell where it happened
// as the current position. Nothing after the table is read.
void CheckAnswerHoldsTable();

// Whether one cell agrees: `answer` normalised as above equals `output`.
bool CellAgrees(const ShortString& answer, const ShortString& output);

// `answer` as the rule extends it to meet `output`: "-" unchanged; any other
// token with "." appended when it holds none and there is room, then "0"
// bytes up to the length of `output`. The cell agrees exactly when this
// equals `output`.
ShortString NormalisedAnswer(const ShortString& answer, const ShortString& output);

// Where the table check stands, for a front-end that explains its verdict:
// the current cell (row and column from 1; 0 before the first cell) and the
// two tokens last read for it. After a wrong answer, the cell that differs.
// `rows` and `columns` are the table's size once it is read (`size_read`).
struct TablePosition {
  int row;
  int column;
  bool size_read;
  int rows;
  int columns;
  const ShortString* answer;
  const ShortString* output;
};
TablePosition CurrentTablePosition();

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKER_TABLE_CHECK_H_
