/*
 * Puts a settled verdict into one line of English and writes the table's size as constraint lines.
 * The wording starts in TableVerdictInEnglish, which handles an accepted or wrong answer itself
 * and passes the rest to TableFaultInEnglish, whose fallback is the library's FaultInEnglish. The
 * row, column, size and tokens come from CurrentTablePosition, so the texts fit only the point
 * where the check stopped. TakeConstraintsFile has to run before WriteConstraintsFile, since the
 * file name passes between them in constraints_file.
 */
#include "checker/judge_message.h"

#include <cstring>

#include "checker/table_check.h"
#include "checklib/check_stream.h"
#include "checklib/faces/face.h"
#include "checklib/fault_text.h"
#include "checklib/report.h"
#include "checklib/shown_text.h"

namespace tablecheck {
namespace {

// Where BAPCtools wants the table's bounds; empty when it does not ask.
const char* constraints_file = nullptr;  // argv's, which lives for the run

std::string Cell(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

std::string CurrentCell() {
  const TablePosition position = CurrentTablePosition();
  return Cell(position.row, position.column);
}

// Rows count from 1, and the row stays 0 until the check makes a cell current, so 0 means that the
// size is still being read or the table has no cells.
bool InTable() { return CurrentTablePosition().row > 0; }

}  // namespace

// A case that breaks out of the switch has no words of the table's own and ends at FaultInEnglish.
std::string TableFaultInEnglish(const Verdict& verdict) {
  const Fault& fault = verdict.fault;
  const CheckStream* stream = fault.stream;
  const bool output = stream == &OutputStream;
  // The table reads its size as an integer and its cells as tokens; other
  // values are no table's, and faults of files alone have the library's words.
  const bool table_value = fault.expected == Expected::kToken ||
                           fault.expected == Expected::kInt32 || fault.expected == Expected::kInt16;
  switch (fault.kind) {
    case FaultKind::kEndOfData:
      // The order of the tests matters: the stream is looked at only for a table value.
      if (!table_value || stream->Missing) break;
      if (fault.expected == Expected::kToken) {
        return FileNamed(stream) + " ends at " + CurrentCell() + ", before the table does";
      }
      return FileNamed(stream) + " ends where the table's size is expected";
    case FaultKind::kTooLong:
      if (!table_value) break;
      if (output) return "a token of more than 255 bytes at " + CurrentCell();
      return FileNamed(stream) + " holds a token of more than 255 bytes" +
             (InTable() ? " at " + CurrentCell() : std::string(" where the table's size stands"));
    case FaultKind::kMalformed:
      if (!table_value) break;
      return FileNamed(stream) + " holds " + Shown(fault.found) +
             " where an integer (the table's size) is expected";
    case FaultKind::kOutOfRange:
      if (!table_value) break;
      return FileNamed(stream) + " gives a table size outside -32768 to 32767";
    case FaultKind::kTrailingData:
      if (!output) break;
      if (!InTable()) return "more than the table in the output, which is empty";
      // After a full 3 by 4 table the check leaves the position at row 3, column 4, the last cell.
      return "more than the table in the output, after " + CurrentCell();
    case FaultKind::kTask:
      if (fault.task_fault == kBlanksDifferAfterTable) {
        return "the blanks after the table are not the answer's, byte for byte";
      }
      return "the blanks before " + CurrentCell() + " are not the answer's, byte for byte";
    case FaultKind::kNone:
    case FaultKind::kUsage:
    case FaultKind::kInvalidCode:
    case FaultKind::kCannotWriteResult: {
      if (!verdict.message.empty()) return verdict.message;
      // A verdict without a fault has only its comment left to explain it; the other three kinds
      // have the library's words.
      if (fault.kind != FaultKind::kNone) break;
      std::string text;
      AppendShown(verdict.cp866_comment.data(), verdict.cp866_comment.size(), false, &text);
      return text;
    }
    default:
      break;
  }
  return FaultInEnglish(fault);
}

std::string TableVerdictInEnglish(const Verdict& verdict) {
  switch (verdict.code) {
    case VerdictOk:
      return "accepted";
    case VerdictWrongAnswer: {
      const TablePosition position = CurrentTablePosition();
      // Worked out again here, because the check keeps only the raw tokens.
      const ShortString normalised = NormalisedAnswer(*position.answer, *position.output);
      if (position.output->empty()) {
        return "wrong answer: the output ends at " + Cell(position.row, position.column) +
               ", where the answer is " + Shown(normalised);
      }
      // The rule's extension explains a difference only where the output
      // begins with the answer as written; elsewhere it would be made up.
      const ShortString& answer = *position.answer;
      const ShortString& output = *position.output;
      // For the answer 5 and the output 5.01 the shown answer is 5.00, marked as extended; for the
      // output 7.0 it stays 5. Comparing sizes first keeps bytes beyond the output token out of
      // the match.
      const bool shares_answer = output.size() >= answer.size() &&
                                 std::memcmp(output.data(), answer.data(), answer.size()) == 0;
      const bool extended = shares_answer && !(normalised == answer);
      const bool byte_order_mark =
          output.size() >= 3 && std::memcmp(output.data(), "\xEF\xBB\xBF", 3) == 0;
      return "wrong answer at " + Cell(position.row, position.column) + ": the answer " +
             Shown(extended ? normalised : answer) +
             (extended ? " (as extended to meet the output)" : "") + ", the output " +
             Shown(output) + (byte_order_mark ? " (which begins with a byte-order mark)" : "");
    }
    case VerdictWrongFormat:
      return "wrong output format: " + TableFaultInEnglish(verdict);
    default:
      return "failure of the check: " + TableFaultInEnglish(verdict);
  }
}

std::string ConstraintLines() {
  const TablePosition position = CurrentTablePosition();
  if (!position.size_read) return std::string();
  std::string lines;
  const struct {
    const char* name;
    int value;
  } kBounds[] = {{"rows", position.rows}, {"columns", position.columns}};
  for (const auto& bound : kBounds) {
    const std::string value = std::to_string(bound.value);
    // Three rows give "tablecheck:rows rows 0 0 3 3 -32768 32767": one run sees one size, so the
    // smallest and largest values are the same.
    lines += std::string("tablecheck:") + bound.name + " " + bound.name + " " +
             (bound.value == -32768 ? "1" : "0") + " " + (bound.value == 32767 ? "1" : "0") + " " +
             value + " " + value + " -32768 32767\n";
  }
  return lines;
}

int TakeConstraintsFile(int index, int count, char** words) {
  // Returning 0 lets the caller judge the word itself. If the flag is repeated, the last file
  // wins.
  if (std::strcmp(words[index], "--constraints_file") != 0) return 0;
  if (index + 1 == count || words[index + 1][0] == '\0')
    FailSetup("--constraints_file names no file");
  constraints_file = words[index + 1];
  return 2;
}

// The verdict does not matter: the file is written for a rejected output too, and without lines
// when the size was never read.
std::string WriteConstraintsFile(const Verdict& /*verdict*/) {
  std::string problem;
  if (constraints_file != nullptr &&
      !face::WriteJudgeFile(constraints_file, ConstraintLines(), &problem)) {
    return "the constraints file " + problem;
  }
  return std::string();
}

}  // namespace tablecheck
