// Every text that the checker shows or writes, in one place.
//
// The texts are written here as readable UTF-8 and turned into code page 866
// bytes at compile time by ToCp866(); the console and the result file get
// those bytes. A character outside code page 866's Latin and Cyrillic letters
// stops the build rather than producing a wrong byte.

#ifndef TABLECHECK_CHECKLIB_TEXTS_H_
#define TABLECHECK_CHECKLIB_TEXTS_H_

#include <cstddef>

#include "checklib/faces/console/cp866.h"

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

// A fault in Russian words, for the console of a checker that speaks
// Russian: the stream (in the nominative, as a sentence starts), then what
// was wrong, with the value's name where it has one.
inline constexpr auto kRuInputFile = ToCp866("Входной файл ");
inline constexpr auto kRuAnswerFile = ToCp866("Файл ответа ");
inline constexpr auto kRuOutputFile = ToCp866("Выходной файл ");
inline constexpr auto kRuPipedInput = ToCp866("Входные данные");
inline constexpr auto kRuPipedAnswer = ToCp866("Ответ");
inline constexpr auto kRuPipedOutput = ToCp866("Вывод");
inline constexpr auto kRuSomeFile = ToCp866("Файл");
inline constexpr auto kRuProgramOutput = ToCp866("Вывод программы");

inline constexpr auto kRuData = ToCp866("данные");
inline constexpr auto kRuToken = ToCp866("лексема");
inline constexpr auto kRuWord = ToCp866("слово");
inline constexpr auto kRuLine = ToCp866("строка");
inline constexpr auto kRuInteger = ToCp866("целое число");
inline constexpr auto kRuInt16 = ToCp866("целое число от -32768 до 32767");
inline constexpr auto kRuReal = ToCp866("вещественное число");
inline constexpr auto kRuSpace = ToCp866("один пробел");
inline constexpr auto kRuLineFeed = ToCp866("перевод строки");
inline constexpr auto kRuFileEnd = ToCp866("конец файла");
inline constexpr auto kRuStrictInt = ToCp866("целое число в его единственной записи");
inline constexpr auto kRuStrictRealStart = ToCp866("вещественное число не более чем с ");
inline constexpr auto kRuStrictRealEnd = ToCp866(" знаками после точки");
inline constexpr auto kRuStrictWordStart = ToCp866("слово своего алфавита длиной от ");
inline constexpr auto kRuStrictWordEnd = ToCp866(" байт");
inline constexpr auto kRuFrom = ToCp866(" от ");
inline constexpr auto kRuTo = ToCp866(" до ");

// "Ожидалось", agreeing with what was expected.
inline constexpr auto kRuExpectedNeuter = ToCp866("ожидалось ");
inline constexpr auto kRuExpectedFeminine = ToCp866("ожидалась ");
inline constexpr auto kRuExpectedMasculine = ToCp866("ожидался ");
inline constexpr auto kRuExpectedPlural = ToCp866("ожидались ");

inline constexpr auto kRuInsteadOf = ToCp866(": вместо \"");
inline constexpr auto kRuEndOfFile = ToCp866(": неожиданный конец файла, ");
inline constexpr auto kRuBeyondDouble = ToCp866("\" вне диапазона вещественных чисел (double)");
inline constexpr auto kRuTooLongEnd = ToCp866(" длиннее ");
inline constexpr auto kRuBytes = ToCp866(" байт");
inline constexpr auto kRuMissing = ToCp866(": отсутствует");
inline constexpr auto kRuCannotOpen = ToCp866(
    ": ошибка открытия (система отказала: нет свободных дескрипторов или памяти, "
    "ошибка ввода-вывода, нет такого потока)");
inline constexpr auto kRuOwnWrite =
    ToCp866(": это файл, который пишет сама проверяющая программа (её вывод или поток ошибок)");
inline constexpr auto kRuReadError = ToCp866(": ошибка чтения (ошибка ввода-вывода)");
inline constexpr auto kRuIsJuryFile = ToCp866(": это файл жюри ");
inline constexpr auto kRuNotAnOutput = ToCp866(" (тот же файл по имени или ссылке), а не вывод");
inline constexpr auto kRuSocket = ToCp866(": это сокет, а не файл для чтения");
inline constexpr auto kRuDevice = ToCp866(": это устройство, а не файл для чтения");
inline constexpr auto kRuSystemFile =
    ToCp866(": это файл, который создаёт система (/proc, /sys), а не файл для чтения");
inline constexpr auto kRuReadPastEnd =
    ToCp866(": чтение после конца файла (ошибка проверяющей программы)");
inline constexpr auto kRuTrailingData = ToCp866(": лишняя информация после данных");

// The words of tablecheck's own short texts where its old texts have none.
inline constexpr auto kBeyondDouble = ToCp866(" вне диапазона вещественных чисел");
inline constexpr auto kOutside = ToCp866(" вне диапазона от ");
inline constexpr auto kTrailingAfterData = ToCp866("Лишняя информация после данных");

}  // namespace texts
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_TEXTS_H_
