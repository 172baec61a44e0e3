#include "checklib/platform/cp866_utf8.h"

#include <cstring>

#include "checklib/cp866.h"

namespace tablecheck {
namespace platform {

size_t Cp866ToUtf8(const char* bytes, size_t size, char* out) {
  size_t written = 0;
  for (size_t i = 0; i < size; ++i) {
    const char* glyph = kCp866Glyphs[static_cast<unsigned char>(bytes[i])];
    // Byte 0's glyph is a space, so strlen never meets an empty entry.
    const size_t length = std::strlen(glyph);
    std::memcpy(out + written, glyph, length);
    written += length;
  }
  return written;
}

}  // namespace platform
}  // namespace tablecheck
