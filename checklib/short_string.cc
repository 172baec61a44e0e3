/*
 * Tries each start from the left with memcmp, so zero bytes match like others.
 */
#include "checklib/short_string.h"

namespace tablecheck {

size_t ShortString::Find(const ShortString& pattern) const {
  if (pattern.size_ == 0 || pattern.size_ > size_) return 0;
  // Cannot wrap: longer patterns have already returned.
  const size_t last_start = size_ - pattern.size_;
  for (size_t start = 0; start <= last_start; ++start) {
    if (std::memcmp(bytes_ + start, pattern.bytes_, pattern.size_) == 0) return start + 1;
  }
  return 0;
}

}  // namespace tablecheck
