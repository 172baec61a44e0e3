// The console and the process on Windows. When standard error is a console,
// the report uses the console's own text attributes (the one found at
// start-up, whose background is kept, and which is put back before the
// process ends) and shows each byte as its code page 866 character; when it
// is redirected, it writes the same UTF-8 bytes as on other systems. Ctrl-C
// and Ctrl-Break are the keyboard break. The command line's words come from
// here too, as on other systems.

#include <windows.h>
// windows.h names WriteConsole as a macro for its own two variants.
#undef WriteConsole

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "checklib/platform/break_win32.h"
#include "checklib/platform/platform.h"
#include "checklib/platform/process_end.h"
#include "checklib/exit_codes.h"

namespace tablecheck {
namespace platform {
namespace {

HANDLE console = INVALID_HANDLE_VALUE;
bool console_is_screen = false;
WORD attribute = 0x07;           // the current one
WORD attribute_at_start = 0x07;  // put back before the process ends
// Both are touched by the control handler, which runs on a thread of its
// own: lock-free atomics, so that it reads them whole and none is lost.
std::atomic<int> break_noted{0};
std::atomic<int> break_everywhere{0};  // ActOnBreakAtEveryReadAndWrite() was called
// The file that the main thread is reading, or null.
std::atomic<HANDLE> reading_file{nullptr};
static_assert(std::atomic<HANDLE>::is_always_lock_free, "the control handler needs lock-free atomics");

// A read of a disk file never waits for anyone; a pipe or a console may wait
// for ever.
bool ReadMayWait(HANDLE file) { return GetFileType(file) != FILE_TYPE_DISK; }

// The console as it was found, for whoever uses it after the checker.
void RestoreConsole() {
  if (console_is_screen) SetConsoleTextAttribute(console, attribute_at_start);
}

// Ends the run as a break, from the main thread or the handler's thread; no
// result file is written. Allocates nothing: the main thread may be inside
// the allocator when the handler's thread comes here.
[[noreturn]] void EndByBreakNow() {
  DWORD written = 0;
  if (console_is_screen) {
    WriteConsoleW(console, L"^C\r\n", 4, &written, nullptr);
  } else if (console != INVALID_HANDLE_VALUE && console != nullptr) {
    WriteFile(console, "^C\r\n", 4, &written, nullptr);
  }
  RestoreConsole();
  std::_Exit(kExitBreak);
}

BOOL WINAPI NoteBreak(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  break_noted.store(1);
  const HANDLE file = reading_file.load();
  if (file != nullptr && ReadMayWait(file)) EndByBreakNow();
  return TRUE;  // handled: the break is acted on after the next console write
}

}  // namespace

void InitConsole() {
  // A drive that is not ready or a write-protected disk is an ordinary failed
  // operation for the checker, never a dialog box that waits for a person.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  console = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  console_is_screen =
      console != INVALID_HANDLE_VALUE && console != nullptr && GetConsoleMode(console, &mode);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (console_is_screen && GetConsoleScreenBufferInfo(console, &info)) {
    // The colours found on the screen, the background's intensity bit 0x80
    // included: a black-on-white console is 0xF0.
    attribute_at_start = info.wAttributes;
    attribute = static_cast<WORD>(info.wAttributes & 0xFF);
  }
  SetConsoleCtrlHandler(NoteBreak, TRUE);
}

void SetConsoleForeground(uint8_t colour) {
  if (!console_is_screen) return;
  // The PC palette and the console's attribute bits agree: blue 1, green 2,
  // red 4, bright 8. The background stays whole, its intensity bit 0x80
  // included; the console has no blink bit to clear.
  attribute = static_cast<WORD>((attribute & 0xF0) | (colour & 0x0F));
  SetConsoleTextAttribute(console, attribute);
}

void WriteConsole(const char* utf8, size_t size) {
  if (console == INVALID_HANDLE_VALUE || console == nullptr || size == 0) return;
  if (!console_is_screen) {
    DWORD written = 0;
    WriteFile(console, utf8, static_cast<DWORD>(size), &written, nullptr);
    return;
  }
  std::wstring text(size, L'\0');
  text.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(size),
                                                      &text[0], static_cast<int>(text.size()))));
  DWORD written = 0;
  WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void ActOnBreakAtEveryReadAndWrite() { break_everywhere.store(1); }

bool TakeBreak() { return break_noted.exchange(0) != 0; }

namespace win32_internal {

void BeginRead(HANDLE file) {
  reading_file.store(file);
  if (break_noted.load() != 0 && (break_everywhere.load() != 0 || ReadMayWait(file))) {
    EndByBreakNow();
  }
}

void BeforeWrite() {
  if (break_noted.load() != 0 && break_everywhere.load() != 0) EndByBreakNow();
}

void EndRead() { reading_file.store(nullptr); }

}  // namespace win32_internal

void SoundTone(unsigned hertz, unsigned milliseconds) {
  // Beep waits for the tone's length; without a sound device, wait anyway.
  if (!Beep(hertz, milliseconds)) Sleep(milliseconds);
}

void ExitProcess(int code) {
  RestoreConsole();
  EndProcess(code);
}

char** Arguments(int argc, char** argv, int* count) {
  (void)argc;
  (void)argv;
  // The narrow arguments would lose every character outside the ANSI code
  // page; the wide ones, as UTF-8, keep every name as it was given.
  int wide_count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &wide_count);
  static std::vector<std::string> words;
  static std::vector<char*> pointers;
  for (int i = 0; wide != nullptr && i < wide_count; ++i) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string word(length > 0 ? static_cast<size_t>(length) : 1, '\0');
    if (length > 0)
      WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, &word[0], length, nullptr, nullptr);
    word.resize(word.size() - 1);
    words.push_back(word);
  }
  for (std::string& word : words) pointers.push_back(&word[0]);
  pointers.push_back(nullptr);
  *count = static_cast<int>(words.size());
  return pointers.data();
}

}  // namespace platform
}  // namespace tablecheck
