// Holds a file open for reading the way some judges' readers do, without
// letting it be deleted or renamed over, while it runs a program; prints the
// program's exit code.
//
//   hold_file_probe.exe <file> <milliseconds> <program> [arguments...]
//
// The file is let go after <milliseconds>, while the program may still be
// waiting to replace it.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HANDLE held = INVALID_HANDLE_VALUE;

DWORD WINAPI LetGo(LPVOID milliseconds) {
  Sleep(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(milliseconds)));
  CloseHandle(held);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  held = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::printf("cannot hold %s\n", argv[1]);
    return 3;
  }
  std::string command;
  for (int i = 3; i < argc; ++i) {
    if (i > 3) command += ' ';
    command += '"';
    command += argv[i];
    command += '"';
  }
  const UINT_PTR milliseconds = std::strtoul(argv[2], nullptr, 10);
  const HANDLE letting_go =
      CreateThread(nullptr, 0, LetGo, reinterpret_cast<LPVOID>(milliseconds), 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::printf("cannot start %s\n", argv[3]);
    return 4;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  WaitForSingleObject(letting_go, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("%lu\n", static_cast<unsigned long>(code));
  return 0;
}
