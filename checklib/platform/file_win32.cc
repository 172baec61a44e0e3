// Files on Windows: names arrive as UTF-8 (see Arguments()) and are opened
// through the wide-character calls, so any name works, long ones included;
// reads are plain ReadFile calls into the caller's blocks.

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

std::wstring Wide(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring wide(length > 0 ? static_cast<size_t>(length) : 1, L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], length);
  wide.resize(wide.size() - 1);  // the terminating zero
  // A name beyond the classic path limit is opened through its full form.
  if (wide.size() >= MAX_PATH && wide.compare(0, 4, L"\\\\?\\") != 0) {
    const DWORD full_length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (full_length > 0) {
      std::wstring full(full_length, L'\0');
      full.resize(GetFullPathNameW(wide.c_str(), full_length, &full[0], nullptr));
      wide =
          full.compare(0, 2, L"\\\\") == 0 ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
    }
  }
  return wide;
}

HANDLE OpenExisting(const char* name) {
  // Read access only; others may go on writing, as a judge's tools may.
  const HANDLE file = CreateFileW(
      Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

}  // namespace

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

FileHandle OpenForReading(const char* name) {
  const HANDLE file = OpenExisting(name);
  return file == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(file);
}

std::int64_t ReadFromFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  DWORD got = 0;
  const DWORD wanted = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
  if (!ReadFile(reinterpret_cast<HANDLE>(file), buffer, wanted, &got, nullptr)) {
    // The writer of a pipe has closed it: that is the end of the data.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }
  return static_cast<std::int64_t>(got);
}

void CloseFile(FileHandle file) { CloseHandle(reinterpret_cast<HANDLE>(file)); }

bool MeasureFile(const char* name, std::int64_t* length) {
  const HANDLE file = OpenExisting(name);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  *length = GetFileSizeEx(file, &size) ? static_cast<std::int64_t>(size.QuadPart) : 0;
  CloseHandle(file);
  return true;
}

bool WriteNewFile(const char* name, const char* bytes, size_t size) {
  const HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
  if (!CloseHandle(file)) ok = false;
  return ok;
}

}  // namespace platform
}  // namespace tablecheck
