// Fuzzes the integer syntax: ParseInt32 must accept exactly the tokens that
// the independent model accepts, with the same value.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tablecheck/short_string.h"
#include "checklib/tokens.h"
#include "fuzz/models.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A token never holds more than 255 bytes.
  const std::string token(reinterpret_cast<const char*>(data), size < 255 ? size : 255);
  std::int32_t value = 0;
  const bool accepted =
      tablecheck::ParseInt32(tablecheck::ShortString(token.data(), token.size()), &value);
  const std::optional<std::int32_t> expected = tablecheck::fuzz::ModelParseInt32(token);
  if (accepted != expected.has_value() || (accepted && value != *expected)) {
    std::fprintf(stderr, "ParseInt32 disagrees on \"%s\": %s %d, model %s %d\n", token.c_str(),
                 accepted ? "accepted" : "rejected", value, expected ? "accepted" : "rejected",
                 expected ? *expected : 0);
    std::abort();
  }
  return 0;
}
