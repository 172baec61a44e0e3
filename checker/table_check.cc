#include "checker/table_check.h"

#include <cstdint>

#include "checklib/char_set.h"
#include "checklib/check_stream.h"
#include "checklib/report.h"
#include "checklib/short_string.h"
#include "checklib/tokens.h"

namespace tablecheck {
namespace {

std::int16_t RowCount;
std::int16_t ColumnCount;
std::int16_t RowIndex;
std::int16_t ColumnIndex;
ShortString AnswerToken;  // normalised in place
ShortString OutputToken;

// Extends the answer token towards the output token: a decimal point when it
// has none (and there is room), then zeros up to the output token's length.
// The single "-" marks a cell without a value and is compared as it stands.
void NormaliseAnswerToken() {
  if (AnswerToken.size() == 1 && AnswerToken[0] == '-') return;
  if (AnswerToken.Find('.') == 0) AnswerToken.Append('.');
  if (AnswerToken.size() < OutputToken.size()) {
    AnswerToken.AppendCopies('0', OutputToken.size() - AnswerToken.size());
  }
}

void CheckCell() {
  ReadToken(AnswerStream, BlankChars, BlankChars, &AnswerToken);
  ReadToken(OutputStream, BlankChars, BlankChars, &OutputToken);
  NormaliseAnswerToken();
  if (AnswerToken != OutputToken) FinishCheck(VerdictWrongAnswer, ShortString());
}

}  // namespace

void RunTableCheck() {
  RowCount = ReadInt16(InputStream);
  ColumnCount = ReadInt16(InputStream);
  // Each loop stops after the pass whose index equals its bound, so a bound
  // of 32767 ends without the 16-bit index wrapping.
  if (RowCount >= 1 && ColumnCount >= 1) {
    for (RowIndex = 1;; ++RowIndex) {
      for (ColumnIndex = 1;; ++ColumnIndex) {
        CheckCell();
        if (ColumnIndex == ColumnCount) break;
      }
      if (RowIndex == RowCount) break;
    }
  }
  FinishCheck(VerdictOk, ShortString());
}

}  // namespace tablecheck
