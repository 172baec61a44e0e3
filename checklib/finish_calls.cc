/*
 * Turns the calls that end a check into one Verdict and hands it to FinishVerdict. The
 * printf-style calls make their text in FormatText, and most then go through FinishWithMessage,
 * which does not return. The contestant's message waits in the shared Run state and is copied as
 * the verdict is built, so it must be set before the finishing call. Partial points become a
 * percent inside the verdict code, worked out in integers alone.
 */
#include <cstdarg>
#include <cstdio>

#include "checklib/check_stream.h"
#include "checklib/fault_text.h"
#include "checklib/report.h"
#include "checklib/run_state.h"
#include "checklib/shown_text.h"
#include "tablecheck/checker.h"
#include "tablecheck/finish.h"

namespace tablecheck {
namespace {


// The text that `format` and `arguments` make, cut where a character ends
// to at most `limit` bytes.
std::string FormatText(size_t limit, const char* format, va_list arguments) {
  // The first vsnprintf uses up `arguments`, so the copy for a second pass must be taken before
  // it.
  va_list again;
  va_copy(again, arguments);
  char small[512];
  const int length = std::vsnprintf(small, sizeof small, format, arguments);
  std::string text;
  // A negative length means that the formatting failed; a fixed text stands in, so the verdict is
  // still given.
  if (length < 0) {
    text = "(a message that cannot be formatted)";
  } else if (static_cast<size_t>(length) < sizeof small) {
    // The length leaves out the final zero: 511 bytes still fit in `small`, and 512 take the
    // second pass.
    text.assign(small, static_cast<size_t>(length));
  } else {
    // One byte more for the zero that vsnprintf writes, dropped again two lines below.
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(&text[0], text.size(), format, again);
    text.resize(static_cast<size_t>(length));
  }
  va_end(again);
  text.resize(Utf8CutLength(text.data(), text.size(), limit));
  return text;
}

// Points and maximum stay 0 except for a true partial verdict; the faces take a maximum above 0 as
// the sign of one.
[[noreturn]] void FinishWithMessage(VerdictCode code, std::string message, std::int64_t points = 0,
                                    std::int64_t maximum = 0) {
  Verdict verdict;
  verdict.code = code;
  verdict.message = std::move(message);
  verdict.points = points;
  verdict.maximum = maximum;
  verdict.contestant_message = Run.contestant_message;
  FinishVerdict(verdict);
}

}  // namespace

void FinishOk() { FinishWithMessage(VerdictOk, std::string()); }

// A macro, because va_start must stand in the variadic function itself and name its last
// parameter, `format`. va_end comes before FinishWithMessage, after which nothing runs.
#define TABLECHECK_FINISH_WITH(code)                                  \
  va_list arguments;                                                  \
  va_start(arguments, format);                                        \
  std::string message = FormatText(kMessageLimit, format, arguments); \
  va_end(arguments);                                                  \
  FinishWithMessage(code, std::move(message))

void FinishOk(const char* format, ...) { TABLECHECK_FINISH_WITH(VerdictOk); }
void FinishWrong(const char* format, ...) { TABLECHECK_FINISH_WITH(VerdictWrongAnswer); }
void FinishFormat(const char* format, ...) { TABLECHECK_FINISH_WITH(VerdictWrongFormat); }
void FinishFail(const char* format, ...) { TABLECHECK_FINISH_WITH(VerdictFailure); }

#undef TABLECHECK_FINISH_WITH

// The stream's role decides whose fault it is: the contestant's output gives a wrong format, any
// other stream a failure of the check.
void FinishFault(CheckStream& stream, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string message = FormatText(kMessageLimit, format, arguments);
  va_end(arguments);
  Verdict verdict;
  verdict.code = stream.Role == RoleOutput ? VerdictWrongFormat : VerdictFailure;
  // Added after FormatText has cut the message, so a long text does not cost the stream its name
  // here.
  if (stream.Role != RoleOutput) message += " (in " + FileNamed(&stream) + ")";
  verdict.message = std::move(message);
  // The fault's own words are the message; the stream says whose it is.
  verdict.fault.kind = FaultKind::kTask;
  verdict.fault.stream = &stream;
  verdict.contestant_message = Run.contestant_message;
  FinishVerdict(verdict);
}

// The next decimal digit of remainder / maximum (remainder < maximum), exact
// and without overflow for any int64: ten additions modulo maximum. The
// remainder becomes 10 * remainder mod maximum.
int NextDigit(std::int64_t* remainder, std::int64_t maximum) {
  // Keeps 0 <= sum < maximum. Comparing with maximum - *remainder avoids forming a sum that could
  // overflow. For 1 / 3, ten additions of 1 wrap at the third, sixth and ninth: digit 3, remainder
  // 1.
  std::int64_t sum = 0;
  int digit = 0;
  for (int i = 0; i < 10; ++i) {
    if (sum >= maximum - *remainder) {
      sum -= maximum - *remainder;
      ++digit;
    } else {
      sum += *remainder;
    }
  }
  *remainder = sum;
  return digit;
}

int PartialPercent(std::int64_t points, std::int64_t maximum) {
  // floor(100 * points / maximum), exact on every platform whatever its long
  // double: 0 < points < maximum, so at most 99, never a full score.
  std::int64_t remainder = points;
  // The tens need a statement of their own, since each call changes the remainder that the next
  // one reads. For 2 / 3 the first call gives 6 and leaves 2, and the second gives 6 again: 66.
  const int tens = NextDigit(&remainder, maximum);
  const int percent = tens * 10 + NextDigit(&remainder, maximum);
  // 1 of 1000 has the digits 0 and 0 and is raised to 1, so some credit never shows as none.
  return percent < 1 ? 1 : percent;
}

void FinishPartial(std::int64_t points, std::int64_t maximum, const char* format, ...) {
  // Checked before anything is formatted; PartialPercent relies on these bounds. The call does not
  // return, so no else is needed.
  if (maximum < 1 || points < 0 || points > maximum) {
    FinishWithMessage(VerdictFailure, "the checker gave a partial verdict of " +
                                          std::to_string(points) + " points out of " +
                                          std::to_string(maximum));
  }
  va_list arguments;
  va_start(arguments, format);
  std::string message = FormatText(kMessageLimit, format, arguments);
  va_end(arguments);
  // No points is no partial credit, and all of them full credit, on every face.
  if (points == 0) FinishWithMessage(VerdictWrongAnswer, std::move(message));
  if (points == maximum) FinishWithMessage(VerdictOk, std::move(message));
  // Only 0 < points < maximum gets here, so the code is VerdictPartial plus 1 to 99.
  FinishWithMessage(static_cast<VerdictCode>(VerdictPartial + PartialPercent(points, maximum)),
                    std::move(message), points, maximum);
}

// Each call replaces the text before it.
void SetContestantMessage(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  Run.contestant_message = FormatText(kMessageLimit, format, arguments);
  va_end(arguments);
}

const std::string& ContestantMessage() { return Run.contestant_message; }

// Cut to the ShortString's capacity here, where FormatText can respect character ends.
ShortString Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string text = FormatText(ShortString::kCapacity, format, arguments);
  va_end(arguments);
  return ShortString(text.data(), text.size());
}

// The reason is plain text, not a format, so a percent sign in a file name stays as it is.
void FailSetup(const std::string& reason) {
  Verdict verdict;
  verdict.code = VerdictFailure;
  verdict.message = reason;
  FinishVerdict(verdict);
}

}  // namespace tablecheck
