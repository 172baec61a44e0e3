// Test support: moving bytes between the checker's own string types and
// std::string, so that tests can compare them and print them on a failure.

#ifndef TABLECHECK_TESTS_SUPPORT_BYTES_H_
#define TABLECHECK_TESTS_SUPPORT_BYTES_H_

#include <cstddef>
#include <string>

#include "checklib/faces/console/texts.h"
#include "tablecheck/short_string.h"

namespace tablecheck {
namespace testing {

// The code page 866 bytes of one of the checker's texts.
template <size_t N>
std::string Cp866(const Cp866Text<N>& text) {
  return std::string(text.bytes, text.size);
}

inline ShortString Of(const std::string& bytes) { return ShortString(bytes.data(), bytes.size()); }

inline std::string Bytes(const ShortString& s) { return std::string(s.data(), s.size()); }

}  // namespace testing
}  // namespace tablecheck

#endif  // TABLECHECK_TESTS_SUPPORT_BYTES_H_
