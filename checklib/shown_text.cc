/*
 * Walks bytes one UTF-8 sequence at a time and decides for each character whether it is copied,
 * blanked or escaped. DecodeUtf8 is the step under every walk: its 0 marks a byte that starts no
 * valid sequence, and the caller then takes that one byte alone, so the walk moves on. AppendShown
 * doubles backslashes for names and tokens; Escaped serves the two judge texts, with a size limit
 * and a rule passed in.
 */
#include "checklib/shown_text.h"

#include <cstring>

namespace tablecheck {

size_t DecodeUtf8(const unsigned char* bytes, size_t size, unsigned* code_point) {
  const unsigned lead = bytes[0];
  size_t length;
  unsigned value, least;
  if (lead < 0x80) {
    *code_point = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    // 80 to BF only continue a sequence, C0 and C1 could only start overlong ones, and from F5 the
    // value would pass U+10FFFF.
    return 0;
  }
  // Must come before the loop, which reads up to bytes[length - 1].
  if (length > size) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((bytes[k] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (bytes[k] & 0x3F);
  }
  // An overlong form shows in its value: E0 80 AF gives 0x2F, under the 0x800 that three bytes
  // need.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code_point = value;
  return length;
}

bool ShowsAsItIs(unsigned code_point) {
  if (code_point < 0x20 || (code_point >= 0x7F && code_point <= 0xBF)) return false;
  if (code_point == 0x2028 || code_point == 0x2029) return false;  // line and paragraph separators
  if ((code_point >= 0x200B && code_point <= 0x200F) || (code_point >= 0x202A && code_point <= 0x202E) ||
      (code_point >= 0x2066 && code_point <= 0x2069) || code_point == 0xFEFF) {
    return false;  // zero-width and bidirectional marks
  }
  return true;
}

bool ShowsOnTerminal(unsigned code_point) {
  return (code_point >= 0xA0 && code_point <= 0xBF) || ShowsAsItIs(code_point);
}

void AppendShown(const char* bytes, size_t size, bool quoted, std::string* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size;) {
    unsigned code_point = 0;
    const size_t length = DecodeUtf8(p + i, size - i, &code_point);
    if (length > 0 && ShowsAsItIs(code_point)) {
      // Doubling keeps a backslash in the input apart from an escape: the four characters \x41
      // come out as \\x41.
      if (code_point == '\\' || (quoted && code_point == '"')) *out += '\\';
      out->append(bytes + i, length);
      i += length;
      continue;
    }
    *out += "\\x";
    *out += kHex[p[i] >> 4];
    *out += kHex[p[i] & 15];
    // One byte only, even for a valid character that is hidden: after the C2 of C2 85, the 85
    // alone fails to decode and is escaped in turn.
    ++i;
  }
}

std::string ShownName(const char* name) {
  std::string shown;
  AppendShown(name, std::strlen(name), false, &shown);
  return shown;
}

std::string Shown(const ShortString& token) {
  std::string shown = "\"";
  AppendShown(token.data(), token.size(), true, &shown);
  return shown + "\"";
}

namespace {

// How a judge's text takes a character: as it stands, as a blank, or
// escaped byte by byte.
enum class Take { kAsItIs, kBlank, kEscaped };

// `text` with each character taken as `take` says (an invalid byte is
// always escaped), at most `limit` bytes, cut where a character or an
// escape ends.
template <typename Decide>
std::string Escaped(const std::string& text, size_t limit, Decide take) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    unsigned code_point = 0;
    const size_t length = DecodeUtf8(p + i, text.size() - i, &code_point);
    const Take how = length > 0 ? take(code_point) : Take::kEscaped;
    const size_t room = how == Take::kAsItIs ? length : how == Take::kBlank ? 1 : 4;
    if (shown.size() + room > limit) break;
    if (how == Take::kAsItIs) {
      shown.append(text, i, length);
      i += length;
      continue;
    }
    if (how == Take::kBlank) {
      shown += ' ';
    } else {
      shown += "\\x";
      shown += kHex[p[i] >> 4];
      shown += kHex[p[i] & 15];
    }
    // One byte is enough for a blank because the rules here blank only one-byte characters; a
    // longer one would leave its other bytes to be escaped.
    ++i;
  }
  return shown;
}

}  // namespace

std::string CmsLine(const std::string& text) {
  return Escaped(text, static_cast<size_t>(-1), [](unsigned code_point) {
    if (code_point >= 0x20 && (code_point < 0x7F || code_point > 0xBF)) return Take::kAsItIs;
    if (code_point == '\n' || code_point == '\r' || code_point == '\t') return Take::kBlank;
    return Take::kEscaped;
  });
}

std::string FeedbackText(const std::string& text, size_t limit) {
  return Escaped(text, limit, [](unsigned code_point) {
    return code_point == '\n' || code_point == '\t' || ShowsAsItIs(code_point) ||
                   (code_point >= 0xA0 && code_point <= 0xBF)
               ? Take::kAsItIs
               : Take::kEscaped;
  });
}

size_t Utf8CutLength(const char* text, size_t size, size_t limit) {
  if (size <= limit) return size;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  size_t cut = 0;
  while (cut < limit) {
    unsigned code_point = 0;
    // Decodes against size, not limit: in "aя" with limit 2 the second character is seen whole, 1
    // + 2 passes 2, and the cut stays at 1. Given only the bytes up to the limit, its lead byte
    // would count alone and the character be split.
    size_t length = DecodeUtf8(p + cut, size - cut, &code_point);
    if (length == 0) length = 1;
    if (cut + length > limit) break;
    cut += length;
  }
  return cut;
}

}  // namespace tablecheck
