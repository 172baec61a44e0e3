/*
 * Renders text as UTF-8 for a console through the kCp866Glyphs table; the second converter copies
 * displayable UTF-8 sequences unchanged and hands every other byte to the first.
 */
#include "checklib/faces/console/cp866_utf8.h"

#include <cstring>

#include "checklib/faces/console/cp866.h"
#include "checklib/shown_text.h"

namespace tablecheck {

size_t Cp866ToUtf8(const char* bytes, size_t size, char* out) {
  size_t written = 0;
  for (size_t i = 0; i < size; ++i) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const char* glyph = kCp866Glyphs[static_cast<unsigned char>(bytes[i])];
    // Byte 0's glyph is a space, so strlen never meets an empty entry.
    const size_t length = std::strlen(glyph);
    std::memcpy(out + written, glyph, length);
    written += length;
  }
  return written;
}

size_t Utf8ForConsole(const char* bytes, size_t size, char* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  size_t written = 0;
  for (size_t i = 0; i < size;) {
    unsigned code_point = 0;
    const size_t length = p[i] < 0x80 ? 0 : DecodeUtf8(p + i, size - i, &code_point);
    if (length > 0 && code_point >= 0xA0 && ShowsOnTerminal(code_point)) {
      std::memcpy(out + written, bytes + i, length);
      written += length;
      i += length;
      continue;
    }
    // Consumes one byte only, so a broken sequence cannot swallow what follows: C3 41 gives ├,
    // then A.
    written += Cp866ToUtf8(bytes + i, 1, out + written);
    ++i;
  }
  return written;
}

}  // namespace tablecheck
