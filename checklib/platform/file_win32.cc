// Files on Windows: names arrive as UTF-8 (see Arguments()) and are opened
// through the wide-character calls, so any name works, long ones included;
// reads are plain ReadFile calls into the caller's blocks.

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "checklib/platform/break_win32.h"
#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

// `path` in a form that the wide calls take at any length: once it is as long
// as the classic limit, "\\?\" before its full form.
std::wstring LongForm(std::wstring path) {
  if (path.size() < MAX_PATH || path.compare(0, 4, L"\\\\?\\") == 0) return path;
  const DWORD full_length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (full_length == 0) return path;
  std::wstring full(full_length, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), full_length, &full[0], nullptr));
  return full.compare(0, 2, L"\\\\") == 0 ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

std::wstring Wide(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring wide(length > 0 ? static_cast<size_t>(length) : 1, L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], length);
  wide.resize(wide.size() - 1);  // the terminating zero
  return LongForm(wide);
}

// Where the folder part of `path` ends: just behind its last separator, or 0.
size_t FolderLength(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? 0 : slash + 1;
}

// The identity of an open file on its volume; false where it has none (a
// pipe, a console).
bool FileIdentity(HANDLE file, BY_HANDLE_FILE_INFORMATION* info) {
  return file != INVALID_HANDLE_VALUE && file != nullptr && GetFileType(file) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(file, info);
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The causes of a refused open that mean "there is no such file to read".
bool MeansAbsent(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_CANT_RESOLVE_FILENAME:
      return true;
    default:
      return false;
  }
}

HANDLE OpenExisting(const char* name, Refusal* refusal) {
  // Read access only; others may go on writing, as a judge's tools may. A
  // named pipe opens at once, whether or not anyone writes to it.
  const HANDLE file = CreateFileW(
      Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *refusal = MeansAbsent(GetLastError()) ? Refusal::kAbsent : Refusal::kHostFault;
    return file;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(file);
    *refusal = Refusal::kAbsent;
    return INVALID_HANDLE_VALUE;
  }
  *refusal = Refusal::kNone;
  return file;
}

bool WriteAndClose(HANDLE file, const char* bytes, size_t size) {
  DWORD written = 0;
  bool ok = WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
  if (!CloseHandle(file)) ok = false;
  return ok;
}

// Renames `from` over `to`. A judge's reader that holds the old file without
// letting it be deleted makes the rename fail for a moment: tried again,
// 50 ms apart, for two seconds.
bool MoveOver(const std::wstring& from, const std::wstring& to) {
  for (int tries = 0; tries < 40; ++tries) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION &&
        error != ERROR_LOCK_VIOLATION) {
      return false;
    }
    Sleep(50);
  }
  return false;
}

// Rewrites an existing file where it is, for a folder that refuses new
// files, under an exclusive lock of the whole file, so parallel writers take
// turns. The old bytes that the new ones cover are read first and put back
// where the write stops halfway (a full disk), and a file that grew is cut
// back to its old length, so a failed write leaves the old bytes whole.
bool WriteInPlace(const std::wstring& path, const char* bytes, size_t size) {
  static char old_bytes[kInPlaceLimit];
  if (size > sizeof old_bytes) return false;
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED whole = {};
  bool locked = false;
  for (int waits = 0; waits < 5000 && !locked; ++waits) {
    locked = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                        MAXDWORD, &whole) != 0;
    if (!locked && GetLastError() != ERROR_LOCK_VIOLATION) break;
    if (!locked) Sleep(2);
  }
  LARGE_INTEGER old_length = {};
  DWORD old_size = 0;
  bool ok = locked && GetFileSizeEx(file, &old_length);
  if (ok) {
    const DWORD covered = old_length.QuadPart < static_cast<LONGLONG>(size)
                              ? static_cast<DWORD>(old_length.QuadPart)
                              : static_cast<DWORD>(size);
    ok = ReadFile(file, old_bytes, covered, &old_size, nullptr) && old_size == covered;
  }
  const LARGE_INTEGER start = {};
  DWORD written = 0;
  if (ok && !(SetFilePointerEx(file, start, nullptr, FILE_BEGIN) &&
              WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) &&
              written == size && SetEndOfFile(file))) {
    ok = false;
    DWORD restored = 0;
    if (SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) {
      WriteFile(file, old_bytes, written < old_size ? written : old_size, &restored, nullptr);
    }
    if (written > old_size && SetFilePointerEx(file, old_length, nullptr, FILE_BEGIN)) {
      SetEndOfFile(file);
    }
  }
  if (locked) UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
  if (!CloseHandle(file)) ok = false;
  return ok;
}

// Whether `name` has the form of a new file's name, as WriteWholeFile makes
// them: ".tablecheck-", eight hexadecimal digits, "-", four more.
bool IsNewFileName(const wchar_t* name) {
  static constexpr wchar_t kPrefix[] = L".tablecheck-";
  constexpr size_t kPrefixLength = sizeof kPrefix / sizeof kPrefix[0] - 1;
  if (std::wcsncmp(name, kPrefix, kPrefixLength) != 0) return false;
  const wchar_t* rest = name + kPrefixLength;
  for (int i = 0; i < 13; ++i) {
    const wchar_t c = rest[i];
    const bool hex = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f');
    if (i == 8 ? c != L'-' : !hex) return false;
  }
  return rest[13] == L'\0';
}

// Removes the new files that killed checkers left in `folder` (any kill on
// Windows, which runs no handler): each one last written a minute ago or
// more, which a live checker's never is (it writes its file and renames it
// within seconds), and that nobody holds open, since a live checker's handle
// shares no deletion. Nothing here is examined.
void SweepStaleNewFiles(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(LongForm(folder + L".tablecheck-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now_time;
  GetSystemTimeAsFileTime(&now_time);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  constexpr unsigned long long kMinute = 60ULL * 10000000ULL;  // in 100 ns
  do {
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        !IsNewFileName(found.cFileName) ||
        ticks(now_time) < ticks(found.ftLastWriteTime) + kMinute) {
      continue;
    }
    DeleteFileW(LongForm(folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

FileHandle OpenForReading(const char* name, Refusal* refusal, FileKind* kind) {
  const HANDLE file = OpenExisting(name, refusal);
  *kind = FileKind::kFile;
  if (file == INVALID_HANDLE_VALUE) return kNoFile;
  // A console or another character device (NUL among them: Windows tells
  // them apart by name only) is no file to read.
  if (GetFileType(file) == FILE_TYPE_CHAR) *kind = FileKind::kDevice;
  return reinterpret_cast<FileHandle>(file);
}

std::int64_t LengthOfFile(FileHandle file) {
  LARGE_INTEGER size;
  const HANDLE handle = reinterpret_cast<HANDLE>(file);
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size)
             ? static_cast<std::int64_t>(size.QuadPart)
             : 0;
}

std::int64_t ReadFromFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  DWORD got = 0;
  const DWORD wanted = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
  win32_internal::BeginRead(reinterpret_cast<HANDLE>(file));
  const BOOL read = ReadFile(reinterpret_cast<HANDLE>(file), buffer, wanted, &got, nullptr);
  win32_internal::EndRead();
  if (!read) {
    // The writer of a pipe has closed it: that is the end of the data.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }
  return static_cast<std::int64_t>(got);
}

Written WriteToFile(FileHandle file, const char* bytes, size_t size, bool wait) {
  const HANDLE handle = reinterpret_cast<HANDLE>(file);
  Written outcome = Written::kAll;
  // Without waiting: PIPE_NOWAIT for the end's last write, which returns
  // what fits at once.
  DWORD mode = PIPE_NOWAIT;
  if (!wait) SetNamedPipeHandleState(handle, &mode, nullptr, nullptr);
  win32_internal::BeginRead(handle);
  while (size > 0) {
    const DWORD wanted = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle, bytes, wanted, &written, nullptr)) {
      const DWORD error = GetLastError();
      // A pipe whose reader closed it, or is closing it.
      outcome = error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ? Written::kReaderGone
                                                                     : Written::kFailed;
      break;
    }
    if (written == 0) {  // a pipe without room, not waited for
      outcome = Written::kFailed;
      break;
    }
    bytes += written;
    size -= written;
  }
  win32_internal::EndRead();
  return outcome;
}

void CloseFile(FileHandle file) { CloseHandle(reinterpret_cast<HANDLE>(file)); }

bool RemoveFile(const char* name) {
  return DeleteFileW(Wide(name).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool NamesOpenFile(const char* name, FileHandle file) {
  const HANDLE named =
      CreateFileW(Wide(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a, b;
  const bool same = GetFileInformationByHandle(named, &a) &&
                    GetFileInformationByHandle(reinterpret_cast<HANDLE>(file), &b) &&
                    SameIdentity(a, b);
  CloseHandle(named);
  return same;
}

bool SameRegularFile(FileHandle a, FileHandle b) {
  BY_HANDLE_FILE_INFORMATION info_a, info_b;
  return FileIdentity(reinterpret_cast<HANDLE>(a), &info_a) &&
         FileIdentity(reinterpret_cast<HANDLE>(b), &info_b) &&
         (info_a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && SameIdentity(info_a, info_b);
}

bool NameTheSameFile(const char* a, const char* b) {
  const auto open_named = [](const char* name) {
    return CreateFileW(Wide(name).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  };
  const HANDLE first = open_named(a), second = open_named(b);
  BY_HANDLE_FILE_INFORMATION info_a, info_b;
  const bool same = first != INVALID_HANDLE_VALUE && second != INVALID_HANDLE_VALUE &&
                    GetFileInformationByHandle(first, &info_a) &&
                    GetFileInformationByHandle(second, &info_b) && SameIdentity(info_a, info_b);
  if (first != INVALID_HANDLE_VALUE) CloseHandle(first);
  if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
  return same;
}

bool WouldReplaceEntry(const char* name, const char* entry) {
  const std::wstring first = Wide(name), second = Wide(entry);
  const size_t first_folder = FolderLength(first), second_folder = FolderLength(second);
  const std::wstring first_last = first.substr(first_folder),
                     second_last = second.substr(second_folder);
  // The file systems of Windows compare names without regard to case.
  if (first_last.empty() || first_last == L"." || first_last == L".." ||
      CompareStringOrdinal(first_last.c_str(), -1, second_last.c_str(), -1, TRUE) != CSTR_EQUAL) {
    return false;
  }
  const auto open_folder = [](const std::wstring& path, size_t length) {
    const std::wstring folder = length == 0 ? L"." : path.substr(0, length);
    return CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  };
  const HANDLE a = open_folder(first, first_folder), b = open_folder(second, second_folder);
  BY_HANDLE_FILE_INFORMATION info_a, info_b;
  const bool same = a != INVALID_HANDLE_VALUE && b != INVALID_HANDLE_VALUE &&
                    GetFileInformationByHandle(a, &info_a) &&
                    GetFileInformationByHandle(b, &info_b) && SameIdentity(info_a, info_b);
  if (a != INVALID_HANDLE_VALUE) CloseHandle(a);
  if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
  return same;
}

bool IsStandardOutputOrError(FileHandle file) {
  BY_HANDLE_FILE_INFORMATION opened;
  if (!FileIdentity(reinterpret_cast<HANDLE>(file), &opened)) return false;
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    BY_HANDLE_FILE_INFORMATION standard;
    if (FileIdentity(GetStdHandle(which), &standard) && SameIdentity(standard, opened)) return true;
  }
  return false;
}

bool WriteWholeFile(const char* name, const char* bytes, size_t size) {
  win32_internal::BeforeWrite();
  const std::wstring path = Wide(name);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  // A device (NUL, a console) or a pipe is where the judge wants the bytes
  // to go; it is written in place, never replaced.
  const HANDLE probe = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    const bool on_disk = GetFileType(probe) == FILE_TYPE_DISK;
    CloseHandle(probe);
    if (!on_disk) {
      const HANDLE device = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
      return device != INVALID_HANDLE_VALUE && WriteAndClose(device, bytes, size);
    }
  }
  // The new file's name is short and of one length, so that every name the
  // folder takes can be replaced; the whole path may still pass the classic
  // limit, and is then given in its long form.
  const std::wstring folder = path.substr(0, FolderLength(path));
  static unsigned attempts = 0;
  std::wstring new_name;
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_SUCCESS;
  for (int tries = 0; tries < 100 && file == INVALID_HANDLE_VALUE; ++tries) {
    wchar_t base[32];
    swprintf(base, 32, L".tablecheck-%08lx-%04x", static_cast<unsigned long>(GetCurrentProcessId()),
             attempts++ & 0xFFFFu);
    new_name = LongForm(folder + base);
    file = CreateFileW(new_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (file == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    // Only a folder that truly refuses new files lets a writable result
    // file be written where it is.
    const bool refused = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
    return exists && refused && WriteInPlace(path, bytes, size);
  }
  if (!WriteAndClose(file, bytes, size) || !MoveOver(new_name, path)) {
    DeleteFileW(new_name.c_str());
    return false;
  }
  SweepStaleNewFiles(folder);
  return true;
}

FileHandle StandardInput() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  return input == INVALID_HANDLE_VALUE || input == nullptr ? kNoFile
                                                           : reinterpret_cast<FileHandle>(input);
}

FileHandle OpenFifo(const char* name, bool for_writing) {
  const HANDLE pipe = CreateFileW(Wide(name).c_str(), for_writing ? GENERIC_WRITE : GENERIC_READ, 0,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return kNoFile;
  if (GetFileType(pipe) != FILE_TYPE_PIPE) {
    CloseHandle(pipe);
    return kNoFile;
  }
  return reinterpret_cast<FileHandle>(pipe);
}

void CloseChannel(FileHandle file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(file);
  if (handle != GetStdHandle(STD_OUTPUT_HANDLE)) {
    CloseHandle(handle);
    return;
  }
  // The C library's descriptor 1 holds the handle: its _dup2 closes the
  // handle and puts the null device in its place, for the C library and for
  // GetStdHandle alike, so that no handle opened later is written as 1.
  const int null_device = _open("NUL", _O_WRONLY | _O_BINARY);
  if (null_device < 0 || _dup2(null_device, 1) != 0) {
    CloseHandle(handle);
    SetStdHandle(STD_OUTPUT_HANDLE, INVALID_HANDLE_VALUE);
  }
  if (null_device >= 0) _close(null_device);
}

FileHandle StandardOutput() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  return output == INVALID_HANDLE_VALUE || output == nullptr ? kNoFile
                                                             : reinterpret_cast<FileHandle>(output);
}

bool IsTerminal(FileHandle file) {
  DWORD mode = 0;
  const HANDLE handle = reinterpret_cast<HANDLE>(file);
  return file != kNoFile && GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

namespace {

bool WriteStandard(DWORD which, const char* bytes, size_t size) {
  const HANDLE stream = GetStdHandle(which);
  DWORD written = 0;
  return stream != INVALID_HANDLE_VALUE && stream != nullptr &&
         WriteFile(stream, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

}  // namespace

bool WriteStandardOutput(const char* bytes, size_t size) {
  win32_internal::BeforeWrite();
  return WriteStandard(STD_OUTPUT_HANDLE, bytes, size);
}

bool WriteStandardError(const char* bytes, size_t size) {
  win32_internal::BeforeWrite();
  return WriteStandard(STD_ERROR_HANDLE, bytes, size);
}

bool IsFolder(const char* name) {
  const DWORD attributes = GetFileAttributesW(Wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The values that a judge sets are ASCII (a flag, a number): the C library's
// copy of the environment holds them as they stand.
const char* EnvironmentValue(const char* name) { return std::getenv(name); }

}  // namespace platform
}  // namespace tablecheck
