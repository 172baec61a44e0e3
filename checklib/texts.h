// Every text that the checker shows or writes, in one place.
//
// The texts are written here as readable UTF-8 and turned into code page 866
// bytes at compile time by ToCp866(); the console and the result file get
// those bytes. A character outside code page 866's Latin and Cyrillic letters
// stops the build rather than producing a wrong byte.

#ifndef TABLECHECK_CHECKLIB_TEXTS_H_
#define TABLECHECK_CHECKLIB_TEXTS_H_

#include <cstddef>

#include "checklib/cp866.h"

namespace tablecheck {

// A text as code page 866 bytes; `size` can be less than N, since a Cyrillic
// letter takes two UTF-8 bytes but one code page 866 byte.
template <size_t N>
struct Cp866Text {
  char bytes[N] = {};
  size_t size = 0;
};

namespace texts_internal {

// The code point of the UTF-8 character at the start of `utf8`.
constexpr unsigned FirstCodePoint(const char* utf8) {
  const unsigned lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return lead;
  unsigned length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  unsigned code_point = lead & (0x3F >> (length - 1));
  for (unsigned k = 1; k < length; ++k) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
  }
  return code_point;
}

// The code page 866 byte of a code point, for ASCII and the letters of the
// table. Anything else throws, which in a constant expression fails the build.
constexpr unsigned char Cp866Byte(unsigned code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    if (FirstCodePoint(kCp866Glyphs[byte]) == code_point) return static_cast<unsigned char>(byte);
  }
  throw "a character that the checker's texts cannot hold";
}

}  // namespace texts_internal

// Converts a UTF-8 literal, at compile time when used in a constexpr.
template <size_t N>
constexpr Cp866Text<N> ToCp866(const char (&utf8)[N]) {
  Cp866Text<N> text;
  size_t i = 0;
  while (i + 1 < N) {  // the literal's terminating zero is not part of the text
    const unsigned lead = static_cast<unsigned char>(utf8[i]);
    unsigned code_point = lead;
    size_t length = 1;
    if (lead >= 0xC0 && lead < 0xE0) {
      code_point = lead & 0x1F;
      length = 2;
    } else if (lead >= 0x80) {
      throw "only one- and two-byte UTF-8 sequences occur in the texts";
    }
    for (size_t k = 1; k < length; ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    text.bytes[text.size++] = static_cast<char>(texts_internal::Cp866Byte(code_point));
    i += length;
  }
  return text;
}

namespace texts {

// Verdict texts.
inline constexpr auto kOk = ToCp866("ok");
inline constexpr auto kWrongAnswer = ToCp866("WA Неверный ответ");
inline constexpr auto kWrongFormat = ToCp866("PE Неверный формат вывода");
inline constexpr auto kFailure = ToCp866("ОШИБКА");
inline constexpr auto kPartialPrefix = ToCp866("PC");
inline constexpr auto kPartialSuffix = ToCp866(" Частично верный ответ");

// Comments of the final report.
inline constexpr auto kTrailingData = ToCp866("Лишняя информация в выходном файле");
inline constexpr auto kInvalidCode = ToCp866("Неверный код результата проверки");
inline constexpr auto kCannotWriteResult =
    ToCp866("Невозможно создать файл с результатом проверки ");

// Start-up.
inline constexpr auto kUsageIntro =
    ToCp866("Тестирующая программа должна вызываться со следующими параметрами:");
inline constexpr auto kUsageArguments =
    ToCp866(" <input file> <output file> <answer file> [<result file>]");

// Streams.
inline constexpr auto kMissingFile = ToCp866("Отсутствует файл ");
// A jury's file that ran out where the check still needs a token from it;
// the file's name follows in parentheses.
inline constexpr auto kAbsentFile = ToCp866("Отсутствует файл");
inline constexpr auto kUnexpectedEnd = ToCp866("Неожиданный конец файла");
inline constexpr auto kCannotOpen = ToCp866("Ошибка открытия файла ");
inline constexpr auto kReadError = ToCp866("Ошибка чтения файла");
inline constexpr auto kReadPastEnd = ToCp866("Чтение после конца файла");

// Tokens and integers.
inline constexpr auto kTokenTooLong = ToCp866("Слишком длинная строка во входном файле");
inline constexpr auto kIntegerExpectedAtEnd =
    ToCp866("Неожиданный конец файла, ожидалось целое число");
inline constexpr auto kInsteadOf = ToCp866("Вместо \"");
inline constexpr auto kIntegerExpected = ToCp866("\" ожидалось целое число");
inline constexpr auto kIntegerTooBig = ToCp866("Слишком большое число (ожидалось Integer)");

}  // namespace texts
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_TEXTS_H_
