#include "checker/table_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "checker/cell_kernel.h"
#include "checklib/char_set.h"
#include "checklib/check_stream.h"
#include "checklib/report.h"
#include "checklib/simd.h"
#include "checklib/tokens.h"
#include "tablecheck/short_string.h"

namespace tablecheck {
namespace {

std::int16_t RowCount;
std::int16_t ColumnCount;
std::int16_t RowIndex;
std::int16_t ColumnIndex;
bool size_read = false;
ShortString AnswerToken;
ShortString OutputToken;

// CellAgrees for two tokens shorter than sixteen bytes, the tokens of almost
// every table, given as the sixteen bytes from each token's start and its
// length. Each place of the output token is matched against what the
// normalised answer token holds there: the answer token's own byte, then "."
// when the answer token holds none, then "0" bytes. That is the same as
// normalising and comparing, since the lengths agree exactly when the answer
// token with its point is no longer than the output token (the zeros make up
// the rest); the token "-" agrees only with "-". The places beyond the
// lengths are masked off. The one branch, on whether the answer token holds
// a point, goes the same way for most tables.
inline bool ShortBytesAgree(simd::Bytes16 answer_bytes, unsigned answer_size,
                            simd::Bytes16 output_bytes, unsigned output_size) {
  const unsigned in_answer = simd::LowPlaces(answer_size);
  if ((simd::PlacesOf(answer_bytes, '.') & in_answer) != 0) {
    // With its point, the answer token is only followed by zeros.
    const unsigned same = simd::EqualPlaces(answer_bytes, output_bytes);
    const unsigned output_zeros = simd::PlacesOf(output_bytes, '0');
    const unsigned matched = (same & in_answer) | (output_zeros & ~in_answer);
    const unsigned in_output = simd::LowPlaces(output_size);
    return answer_size <= output_size && (matched & in_output) == in_output;
  }
  const unsigned same = simd::EqualPlaces(answer_bytes, output_bytes);
  const unsigned output_zeros = simd::PlacesOf(output_bytes, '0');
  const unsigned output_points = simd::PlacesOf(output_bytes, '.');
  const unsigned in_output = simd::LowPlaces(output_size);
  const unsigned point_place = in_answer + 1;  // the place just behind the answer token
  const unsigned zero_places = in_output & ~simd::LowPlaces(answer_size + 1);
  const unsigned matched =
      (same & in_answer) | (output_points & point_place) | (output_zeros & zero_places);
  const bool normalised_agrees = answer_size + 1 <= output_size && matched == in_output;

  const bool answer_is_dash = answer_size == 1 && simd::FirstByte(answer_bytes) == '-';
  const bool output_is_dash = output_size == 1 && simd::FirstByte(output_bytes) == '-';
  return answer_is_dash ? output_is_dash : normalised_agrees;
}

// The same for two ShortStrings, whose storage holds sixteen bytes
// (ShortString::kLoadableBytes) whatever their lengths.
inline bool ShortTokensAgree(const ShortString& answer, const ShortString& output) {
  return ShortBytesAgree(simd::Load16(answer.data()), static_cast<unsigned>(answer.size()),
                         simd::Load16(output.data()), static_cast<unsigned>(output.size()));
}

}  // namespace

ShortString NormalisedAnswer(const ShortString& answer, const ShortString& output) {
  // The single "-" marks a cell without a value and is compared as it stands.
  if (answer.size() == 1 && answer[0] == '-') return answer;
  // A decimal point when the token has none (and there is room), then zeros
  // up to the output token's length.
  ShortString normalised = answer;
  if (normalised.Find('.') == 0) normalised.Append('.');
  if (normalised.size() < output.size()) {
    normalised.AppendCopies('0', output.size() - normalised.size());
  }
  return normalised;
}

namespace {

// CellAgrees the long way, for tokens of sixteen bytes or more.
bool LongTokensAgree(const ShortString& answer, const ShortString& output) {
  return NormalisedAnswer(answer, output) == output;
}

inline bool TokensAgree(const ShortString& answer, const ShortString& output) {
  if (answer.size() < 16 && output.size() < 16) return ShortTokensAgree(answer, output);
  return LongTokensAgree(answer, output);
}

// An answer file that holds no token for a cell cannot judge it: that is the
// jury's fault, whatever the output holds.
[[noreturn]] void AnswerRanOut() {
  StreamFail(AnswerStream, VerdictFailure,
             AnswerStream.Missing ? FaultOf(FaultKind::kMissingFile)
                                  : FaultOf(FaultKind::kEndOfData, Expected::kToken));
}

// Reads the answer's token for the current cell into `token`; an answer that
// holds none ends the run.
void ReadAnswerToken(ShortString* token) {
  ReadToken(AnswerStream, BlankChars, BlankChars, token);
  // Only an exhausted stream gives an empty token.
  if (token->empty()) AnswerRanOut();
}

// The table's cells in reading order, and the one being checked, from 0.
std::uint32_t CellCount;
std::uint32_t CellNumber;

// Makes cell `number` the current one, with its row and column.
void SetCurrentCell(std::uint32_t number) {
  const auto columns = static_cast<std::uint32_t>(ColumnCount);
  CellNumber = number;
  RowIndex = static_cast<std::int16_t>(number / columns + 1);
  ColumnIndex = static_cast<std::int16_t>(number % columns + 1);
}

// A wrong answer stands only where the answer holds the whole table: the
// answer alone is read on to the table's end, so that one that runs out or
// holds an over-long token there is the jury's fault, exactly as it would be
// for an output that met every cell, at the cell where it would have been
// met. The tokens of the cell that differs stay as they are, for whoever
// explains the verdict.
[[noreturn]] void ReportWrongAnswer() {
  const std::uint32_t differing = CellNumber;
  ShortString rest;
  for (std::uint32_t number = differing + 1; number < CellCount; ++number) {
    SetCurrentCell(number);
    ReadAnswerToken(&rest);
  }
  SetCurrentCell(differing);
  FinishCheck(VerdictWrongAnswer, ShortString());
}

// Reads the number of rows and columns from InputStream and counts the
// table's cells: none when either is 0 or below. At most 32767 * 32767
// cells, well within 32 bits.
void ReadTableSize() {
  RowCount = ReadInt16(InputStream);
  ColumnCount = ReadInt16(InputStream);
  size_read = true;
  CellCount = RowCount >= 1 && ColumnCount >= 1
                  ? static_cast<std::uint32_t>(RowCount) * static_cast<std::uint32_t>(ColumnCount)
                  : 0;
}

// Whether blank runs are compared too: then the output's blanks before each
// cell and after the last one must be the answer's, byte for byte.
bool blanks_compared = false;

// Compares the run of blanks that both streams stand at, byte for byte, and
// takes both; a run that differs is a wrong output format.
void CompareBlankRuns(bool after_table) {
  while (IsBlankChar(AnswerStream.CurrentChar) &&
         OutputStream.CurrentChar == AnswerStream.CurrentChar) {
    Advance(AnswerStream);
    Advance(OutputStream);
  }
  if (!IsBlankChar(AnswerStream.CurrentChar) && !IsBlankChar(OutputStream.CurrentChar)) return;
  // The jury's faults come first: an answer that holds no token for this
  // cell, then an output that does not exist.
  SkipChars(AnswerStream, BlankChars);
  if (!after_table && AtEnd(AnswerStream)) AnswerRanOut();
  RequireOutputFile(OutputStream);
  Fault fault = FaultOf(FaultKind::kTask);
  fault.task_fault = after_table ? kBlanksDifferAfterTable : kBlanksDiffer;
  StreamFail(OutputStream, VerdictWrongFormat, fault);
}

// One cell with its blanks compared: the general path, token by token.
void CheckCellAndBlanks() {
  CompareBlankRuns(false);
  ReadAnswerToken(&AnswerToken);
  ReadToken(OutputStream, BlankChars, BlankChars, &OutputToken);
  if (!TokensAgree(AnswerToken, OutputToken)) ReportWrongAnswer();
}

// A cell whose two tokens both lie in their blocks is compared where the
// tokens lie, in registers, with nothing copied; a token is copied out only
// when the cell differs, for whoever explains the verdict.
inline void CheckCell() {
  ShortToken answer, output;
  if (PeekShortToken(AnswerStream, &answer) && PeekShortToken(OutputStream, &output)) {
    TakeShortToken(AnswerStream, answer);
    TakeShortToken(OutputStream, output);
    if (ShortBytesAgree(answer.bytes, answer.length, output.bytes, output.length)) return;
    AnswerToken = ShortString(reinterpret_cast<const char*>(answer.start), answer.length);
    OutputToken = ShortString(reinterpret_cast<const char*>(output.start), output.length);
    ReportWrongAnswer();
  }
  ReadAnswerToken(&AnswerToken);
  ReadToken(OutputStream, BlankChars, BlankChars, &OutputToken);
  if (!TokensAgree(AnswerToken, OutputToken)) ReportWrongAnswer();
}

// As many of the next `cells` cells as agree and lie within both blocks, in
// the common layouts, from a place between tokens in both streams: the cell
// kernel's. Returns how many it took; CheckCell settles the one it stopped
// at, and the cells near the blocks' ends where the kernel stops.
__attribute__((noinline)) std::uint32_t TakeCellsInBlocks(CellKernel kernel, std::uint32_t cells) {
  if (!IsBlankChar(AnswerStream.CurrentChar) || !IsBlankChar(OutputStream.CurrentChar)) return 0;
  BlockPlace answer = GetBlockPlace(AnswerStream);
  BlockPlace output = GetBlockPlace(OutputStream);
  const std::uint32_t taken = kernel(&answer, &output, cells);
  SetBlockPlace(AnswerStream, answer);
  SetBlockPlace(OutputStream, output);
  return taken;
}

}  // namespace

bool CellAgrees(const ShortString& answer, const ShortString& output) {
  return TokensAgree(answer, output);
}

TablePosition CurrentTablePosition() {
  return TablePosition{RowIndex,    ColumnIndex,  size_read,   RowCount,
                       ColumnCount, &AnswerToken, &OutputToken};
}

void CompareBlanks(bool compared) { blanks_compared = compared; }

void CheckAnswerHoldsTable() {
  ReadTableSize();
  for (std::uint32_t number = 0; number < CellCount; ++number) {
    SetCurrentCell(number);
    ReadAnswerToken(&AnswerToken);
  }
}

void RunTableCheck() {
  // The walk reads each cell's answer token before the output's, and meets
  // the output's fault where it stands.
  DeferOutputFaults(false);
  ReadTableSize();
  if (CellCount > 0) {
    // Cells are counted in reading order; the row and the column are worked
    // out only for a cell that CheckCell settles, which may be the one that
    // differs.
    if (blanks_compared) {
      for (std::uint32_t done = 0; done < CellCount; ++done) {
        SetCurrentCell(done);
        CheckCellAndBlanks();
      }
    } else {
      const CellKernel kernel = KernelOf(ChosenKernelLevel());
      for (std::uint32_t done = 0;;) {
        done += TakeCellsInBlocks(kernel, CellCount - done);
        if (done == CellCount) break;
        SetCurrentCell(done);
        CheckCell();
        if (++done == CellCount) break;
      }
    }
    RowIndex = RowCount;
    ColumnIndex = ColumnCount;
  }
  if (blanks_compared) CompareBlankRuns(true);
  FinishCheck(VerdictOk, ShortString());
}

}  // namespace tablecheck
