// Fuzzes the syntax of the readers' 64-bit integers and reals against
// independent models: ParseInt64 must accept exactly the signed decimals of
// the 64-bit range, with their values (std::from_chars decides), and
// ParseReal exactly the words of its form (a model of the grammar) that lie
// within a double's range, with strtod's value.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tablecheck/readers.h"

namespace {

bool IsDigits(const std::string& text, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// [+-]? digits, its value as std::from_chars gives it.
bool ModelInt64(const std::string& text, std::int64_t* value) {
  size_t start = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) start = 1;
  if (!IsDigits(text, start, text.size())) return false;
  // from_chars takes a "-" but not a "+".
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const auto parsed = std::from_chars(first, text.data() + text.size(), *value);
  return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

// [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?, split the other way round from
// the reader: find the exponent first, then check the mantissa.
bool ModelRealForm(const std::string& text) {
  std::string mantissa = text;
  const size_t e = text.find_first_of("eE");
  if (e != std::string::npos) {
    mantissa = text.substr(0, e);
    size_t start = e + 1;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) ++start;
    if (!IsDigits(text, start, text.size())) return false;
  }
  size_t start = 0;
  if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) start = 1;
  const size_t point = mantissa.find('.', start);
  if (point == std::string::npos) return IsDigits(mantissa, start, mantissa.size());
  const bool before = IsDigits(mantissa, start, point);
  const bool after = IsDigits(mantissa, point + 1, mantissa.size());
  const bool nothing_after = point + 1 == mantissa.size();
  return (before && (after || nothing_after)) || (start == point && after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size < 300 ? size : 300);

  std::int64_t value = 0, expected = 0;
  const bool accepted = tablecheck::ParseInt64(text.data(), text.size(), &value);
  const bool model = ModelInt64(text, &expected);
  if (accepted != model || (accepted && value != expected)) {
    std::fprintf(stderr, "ParseInt64 disagrees on \"%s\": %s %lld, model %s %lld\n", text.c_str(),
                 accepted ? "accepted" : "rejected", static_cast<long long>(value),
                 model ? "accepted" : "rejected", static_cast<long long>(expected));
    std::abort();
  }

  double real = 0;
  bool out_of_range = false;
  const bool real_accepted = tablecheck::ParseReal(text.data(), text.size(), &real, &out_of_range);
  const bool form = ModelRealForm(text);
  const double model_real = form ? std::strtod(text.c_str(), nullptr) : 0;
  const bool model_accepted = form && !std::isinf(model_real);
  if (real_accepted != model_accepted || out_of_range != (form && std::isinf(model_real)) ||
      (real_accepted && std::memcmp(&real, &model_real, sizeof real) != 0)) {
    std::fprintf(stderr, "ParseReal disagrees on \"%s\": %s %.17g, model %s %.17g\n", text.c_str(),
                 real_accepted ? "accepted" : "rejected", real, model_accepted ? "accepted" : "rejected",
                 model_real);
    std::abort();
  }
  return 0;
}
