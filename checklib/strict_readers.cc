/*
 * Reads data in one exact form, byte by byte: single separators, integers and reals with one
 * accepted spelling, words over a given alphabet, and the end of the file. A reader resumes the
 * stream, takes what stands there and checks it, and reports a departure through StreamFault as
 * VerdictWrongFormat. Number readers that succeed also pass the value to NoteValue, which keeps
 * the extremes met for each bound in one list shared by the whole process. ValidatedBoundLines
 * turns that list into text, so it has to be called after the reading is done.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "checklib/check_stream.h"
#include "checklib/validate_bounds.h"
#include "tablecheck/readers.h"
#include "tablecheck/validate.h"

namespace tablecheck {
namespace {

// The most bytes of a number's token that are read to show it in a fault.
constexpr size_t kLongestNumber = 64;

// What was met for one name with one pair of limits. The extremes are held twice: as doubles to
// compare, and as text to print just as the data spelled them.
struct Bound {
  std::string name;
  std::string low, high;  // as written in the constraints file
  double lowest = 0, highest = 0;
  std::string lowest_text, highest_text;
  bool low_met = false, high_met = false;
};

// Built on first use and kept for the rest of the run, in the order in which the bounds were first
// met.
std::vector<Bound>& Bounds() {
  static std::vector<Bound> bounds;
  return bounds;
}

std::string IntegerText(std::int64_t value) { return std::to_string(value); }

// Seventeen significant digits are enough to give any double back exactly, so 0.1 becomes
// 0.10000000000000001. The longest such text, with sign and exponent, fits in the 32 bytes.
std::string RealText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Notes that `value` (as `text`) was met for the bound `name` of [low, high].
void NoteValue(const char* name, const std::string& low, const std::string& high, double value,
               const std::string& text, bool at_low, bool at_high) {
  // The name and both limits together are the key: a name read again with other limits gets a
  // record of its own.
  std::vector<Bound>& bounds = Bounds();
  Bound* bound = nullptr;
  for (Bound& known : bounds) {
    if (known.name == name && known.low == low && known.high == high) bound = &known;
  }
  if (bound == nullptr) {
    bounds.push_back(Bound{name, low, high, value, value, text, text, false, false});
    // Taken only after push_back, which may move the whole vector.
    bound = &bounds.back();
  }
  // Strict comparisons keep the first spelling of equal values: after 1.5, a 1.50 changes nothing.
  if (value < bound->lowest) {
    bound->lowest = value;
    bound->lowest_text = text;
  }
  if (value > bound->highest) {
    bound->highest = value;
    bound->highest_text = text;
  }
  bound->low_met = bound->low_met || at_low;
  bound->high_met = bound->high_met || at_high;
}

// Reports a fault that has no limits to show. The call to itself goes one level deep at most,
// since it passes kMalformed.
void Fail(CheckStream& stream, FaultKind kind, Expected expected, const std::string& found,
          const char* name = "") {
  // What the end of the data was is the byte 26 that cut it short.
  if (kind == FaultKind::kEndOfData && ByteTwentySixHere(stream)) {
    Fail(stream, FaultKind::kMalformed, expected, "\x1A", name);
    return;
  }
  Fault fault = FaultOf(kind, expected);
  fault.found = ShortString(found.data(), found.size());
  fault.name = ShortString::FromCString(name);
  StreamFault(stream, VerdictWrongFormat, fault);
}

// The exact byte `wanted`, or a fault of `expected`.
void ReadByte(CheckStream& stream, unsigned char wanted, Expected expected) {
  Resume(stream);
  if (AtEnd(stream)) {
    // Comes before the end-of-data fault, so that an absent output file is reported as missing and
    // not as one that ended early.
    RequireOutputFile(stream);
    Fail(stream, FaultKind::kEndOfData, expected, std::string());
    return;
  }
  if (stream.CurrentChar != wanted) {
    Fail(stream, FaultKind::kMalformed, expected,
         std::string(1, static_cast<char>(stream.CurrentChar)));
    return;
  }
  PassLastChar(stream);
}

bool IsSeparator(unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The bytes up to a blank or the end, at most kLongestNumber + 1 of them:
// a number as it is written, or the start of what stands there instead.
std::string TakeNumberToken(CheckStream& stream) {
  std::string token;
  // The size test lets a 65th byte in, so that ReadStrictInt can tell a token of exactly 64 bytes
  // from a longer one that was cut.
  while (!AtEnd(stream) && !IsSeparator(stream.CurrentChar) && token.size() <= kLongestNumber) {
    token += static_cast<char>(TakeChar(stream));
  }
  // A blank where the number should begin is what stands there.
  if (token.empty() && !AtEnd(stream)) token += static_cast<char>(stream.CurrentChar);
  return token;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is an integer in its one form: "0", or an optional "-" and
// digits that do not begin with 0.
bool IsCanonicalInteger(const std::string& text) {
  // A lone "-" has nothing after the sign and fails. "007" and "-0" fail at the return, since a
  // leading 0 is accepted only as the whole text.
  const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return text[start] != '0' || (text.size() == 1);
}

}  // namespace

void ReadSpace(CheckStream& stream) { ReadByte(stream, ' ', Expected::kSpace); }

void ReadNewline(CheckStream& stream) { ReadByte(stream, '\n', Expected::kLineFeed); }

void ReadEndOfFile(CheckStream& stream) {
  Resume(stream);
  // Has to come before the AtEnd test, which would otherwise accept data cut short by a byte 26 as
  // a proper end.
  if (ByteTwentySixHere(stream)) {
    Fail(stream, FaultKind::kMalformed, Expected::kFileEnd, "\x1A");
    return;
  }
  if (AtEnd(stream)) return;
  // At most sixteen of the bytes left over are taken, enough to show in the fault.
  std::string left;
  while (!AtEnd(stream) && left.size() < 16) left += static_cast<char>(TakeChar(stream));
  Fail(stream, FaultKind::kMalformed, Expected::kFileEnd, left);
}

// Returns the value, or `low` after a fault, so that a caller that goes on still holds a number
// within its limits.
std::int64_t ReadStrictInt(CheckStream& stream, std::int64_t low, std::int64_t high,
                           const char* name) {
  Resume(stream);
  if (AtEnd(stream)) {
    RequireOutputFile(stream);
    Fail(stream, FaultKind::kEndOfData, Expected::kStrictInt, std::string(), name);
    return low;
  }
  const std::string token = TakeNumberToken(stream);
  std::int64_t value = 0;
  const bool canonical = IsCanonicalInteger(token);
  const bool parsed = canonical && ParseInt64(token.data(), token.size(), &value);
  // `value` is compared only if it was parsed. With limits 1 to 10, "20" is out of range and "+5"
  // is malformed; twenty nines do not fit in 64 bits but are canonical, so they are out of range
  // too.
  if (!parsed || value < low || value > high) {
    // Digits beyond the 64-bit range are an integer all the same, outside the bounds.
    const bool outside = parsed || (canonical && token.size() <= kLongestNumber);
    Fault fault =
        FaultOf(outside ? FaultKind::kOutOfRange : FaultKind::kMalformed, Expected::kStrictInt);
    fault.found = ShortString(token.data(), token.size());
    fault.name = ShortString::FromCString(name);
    fault.low = low;
    fault.high = high;
    StreamFault(stream, VerdictWrongFormat, fault);
    return low;
  }
  // Reached by accepted values only, so a refused one never counts towards the extremes.
  NoteValue(name, IntegerText(low), IntegerText(high), static_cast<double>(value), token,
            value == low, value == high);
  return value;
}

double ReadStrictReal(CheckStream& stream, double low, double high, int decimals,
                      const char* name) {
  Resume(stream);
  // Filled in at the start because each failing path below reports this same fault, changing at
  // most its kind and what was found.
  Fault fault = FaultOf(FaultKind::kMalformed, Expected::kStrictReal);
  fault.name = ShortString::FromCString(name);
  // A negative count of decimals acts as 0, which rules out a point altogether, as a point needs
  // at least one digit after it.
  fault.limit = decimals < 0 ? 0 : static_cast<size_t>(decimals);
  fault.real_low = low;
  fault.real_high = high;
  if (AtEnd(stream)) {
    RequireOutputFile(stream);
    fault.kind = FaultKind::kEndOfData;
    if (ByteTwentySixHere(stream)) {
      fault.kind = FaultKind::kMalformed;
      fault.found = ShortString("\x1A", 1);
    }
    StreamFault(stream, VerdictWrongFormat, fault);
    return low;
  }
  const std::string token = TakeNumberToken(stream);
  fault.found = ShortString(token.data(), token.size());
  const size_t point = token.find('.');
  // Without a point, `point` is npos and the whole token is taken.
  const std::string whole = token.substr(0, point);
  // "-0" is let through here for the sake of numbers such as "-0.5", whose whole part is not a
  // canonical integer.
  bool ok = IsCanonicalInteger(whole) || whole == "-0";
  if (ok && point != std::string::npos) {
    // For "3.14" the size is 4 and the point is at 1, which gives 2 digits; "3." gives 0 and is
    // refused.
    const size_t digits = token.size() - point - 1;
    ok = digits >= 1 && digits <= fault.limit;
    for (size_t i = point + 1; ok && i < token.size(); ++i) ok = IsDigit(token[i]);
  }
  // A negative zero, however it is written, is not the one form of 0.
  if (ok && token[0] == '-' && token.find_first_not_of("-0.") == std::string::npos) ok = false;
  if (ok && whole == "-0" && point == std::string::npos) ok = false;
  double value = 0;
  bool out_of_range = false;
  if (!ok || !ParseReal(token.data(), token.size(), &value, &out_of_range)) {
    StreamFault(stream, VerdictWrongFormat, fault);
    return low;
  }
  if (value < low || value > high) {
    fault.kind = FaultKind::kOutOfRange;
    StreamFault(stream, VerdictWrongFormat, fault);
    return low;
  }
  NoteValue(name, RealText(low), RealText(high), value, token, value == low, value == high);
  return value;
}

// Takes letters until one is outside the alphabet, which stays in the stream for the next reader
// to judge. On a fault `word` is left empty.
void ReadStrictWord(CheckStream& stream, const char* alphabet, size_t shortest, size_t longest,
                    const char* name, std::string* word) {
  Resume(stream);
  word->clear();
  const auto in_alphabet = [alphabet](unsigned char c) {
    // strchr also finds the alphabet's closing zero, so a zero byte in the data has to be ruled
    // out first.
    return c != '\0' && std::strchr(alphabet, c) != nullptr;
  };
  // Takes up to one letter more than `longest`, so that a word that is too long is noticed: with a
  // limit of 3, "abcd" is taken whole and refused.
  while (!AtEnd(stream) && in_alphabet(stream.CurrentChar) && word->size() <= longest) {
    *word += static_cast<char>(TakeChar(stream));
  }
  // With `shortest` 0 an empty word passes, even at the end of the data.
  if (word->size() >= shortest && word->size() <= longest) return;
  Fault fault =
      FaultOf(word->empty() && AtEnd(stream) ? FaultKind::kEndOfData : FaultKind::kMalformed,
              Expected::kStrictWord);
  std::string found = *word;
  // When no letter was taken, the byte that stopped the reading is what the fault shows.
  if (found.empty() && !AtEnd(stream))
    found = std::string(1, static_cast<char>(stream.CurrentChar));
  if (found.empty() && ByteTwentySixHere(stream)) {
    fault.kind = FaultKind::kMalformed;
    found = "\x1A";
  }
  fault.found = ShortString(found.data(), found.size());
  fault.name = ShortString::FromCString(name);
  fault.low = static_cast<std::int64_t>(shortest);
  fault.high = static_cast<std::int64_t>(longest);
  if (fault.kind == FaultKind::kEndOfData) RequireOutputFile(stream);
  StreamFault(stream, VerdictWrongFormat, fault);
  word->clear();
}

// One line for each bound: program and name, name, whether the low and high limits were met, the
// lowest and highest values, and the limits. For program "v", an n read as 1 and 7 within 1 to 10
// gives "v:n n 1 0 1 7 1 10".
std::string ValidatedBoundLines(const char* program) {
  std::string lines;
  for (const Bound& bound : Bounds()) {
    std::string name = bound.name.empty() ? "value" : bound.name;
    // Blanks part the fields of a line, so those inside a name become underscores; for the same
    // reason an empty name has a word put in its place.
    for (char& c : name) {
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
    }
    lines += std::string(program) + ":" + name + " " + name + " " + (bound.low_met ? "1" : "0") +
             " " + (bound.high_met ? "1" : "0") + " " + bound.lowest_text + " " +
             bound.highest_text + " " + bound.low + " " + bound.high + "\n";
  }
  return lines;
}

}  // namespace tablecheck
