// How a code page 866 byte looks on a UTF-8 console: the character that the
// PC screen shows for it. The console's report renders its texts so before
// the platform writes them.

#ifndef TABLECHECK_CHECKLIB_CP866_UTF8_H_
#define TABLECHECK_CHECKLIB_CP866_UTF8_H_

#include <cstddef>

namespace tablecheck {

// Each byte may become up to three UTF-8 bytes.
inline constexpr size_t kMaxUtf8PerByte = 3;

// Writes the UTF-8 form of `size` bytes to `out`, which holds at least
// size * kMaxUtf8PerByte bytes, and returns the number written. Carriage
// return, line feed, backspace and bell pass as themselves; the other control
// bytes become their screen glyphs, byte 0 a space and byte 255 a no-break
// space.
size_t Cp866ToUtf8(const char* bytes, size_t size, char* out);

// The same for a UTF-8 text: each valid, shortest sequence of a character
// that a terminal shows as one (not a C1 control, not a line separator, not
// a mark that reorders or hides text) passes as it stands, and every other
// byte, printable ASCII aside, becomes its code page 866 character as above.
// At most size * kMaxUtf8PerByte bytes.
size_t Utf8ForConsole(const char* bytes, size_t size, char* out);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_CP866_UTF8_H_
