// The solution that an interactor's console face starts, on Windows: a
// process whose standard input and output are our pipes, in a job of its own
// with whatever it starts; a timer thread that ends the job at its time
// limit; and the wait for its end, which ends the job too.

#include <windows.h>

#include <string>

#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

// The timer thread waits on this handle, so it stays open until WaitForProcess has seen that
// thread end.
HANDLE started = nullptr;
HANDLE job = nullptr;  // the solution's and all that it starts; null where none could be made
// In GetTickCount64's milliseconds, taken just before the process is created; the limit and
// SecondsSinceStart both count from here.
ULONGLONG started_at = 0;
HANDLE timer = nullptr;
// Set only where the timer thread's own TerminateProcess succeeded, so a solution that ended by
// itself just before the limit is not marked.
volatile LONG killed_at_limit = 0;
// Counted from started_at. KillProcessAt may change it while the timer thread runs, which reads it
// afresh in each slice.
volatile LONG limit_milliseconds = 0;

// With a length of -1 the size counts the ending zero: "ab" gives 3, and the resize below leaves
// 2. A failed conversion gives an empty string.
std::wstring Wide(const char* utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring wide(size > 0 ? static_cast<size_t>(size) : 1, L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], size);
  wide.resize(wide.size() - 1);
  return wide;
}

// One word of a command line, quoted as CommandLineToArgvW reads it back.
void AppendQuoted(const std::wstring& word, std::wstring* line) {
  if (!line->empty()) *line += L' ';
  // An empty word must be quoted, or it would vanish from the line and shift the words after it.
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    *line += word;
    return;
  }
  *line += L'"';
  for (size_t i = 0;; ++i) {
    // Backslashes are special only before a quote, so a run of them is counted first and written
    // once it is known what follows.
    size_t backslashes = 0;
    while (i < word.size() && word[i] == L'\\') {
      ++i;
      ++backslashes;
    }
    if (i == word.size()) {
      // The closing quote comes next, so the run is doubled: a word that ends in one backslash
      // ends in two before that quote.
      line->append(backslashes * 2, L'\\');
      break;
    }
    if (word[i] == L'"') {
      // Doubled, and one more for the quote itself: one backslash and a quote become three
      // backslashes and a quote.
      line->append(backslashes * 2 + 1, L'\\');
    } else {
      line->append(backslashes, L'\\');
    }
    *line += word[i];
  }
  *line += L'"';
}

// Runs until the solution ends or its limit passes. With a limit of 2000 it waits 50 ms at a time,
// and at 1980 ms passed only the 20 left.
DWORD WINAPI KillAtLimit(LPVOID) {
  for (;;) {
    const LONG limit = limit_milliseconds;
    const ULONGLONG passed = GetTickCount64() - started_at;
    if (passed >= static_cast<ULONGLONG>(limit)) break;
    // In slices, so that a limit set again sooner is met.
    const ULONGLONG left = static_cast<ULONGLONG>(limit) - passed;
    if (WaitForSingleObject(started, static_cast<DWORD>(left < 50 ? left : 50)) == WAIT_OBJECT_0) {
      return 0;
    }
  }
  // Looks once more, since the solution may have ended between the last slice and the limit.
  if (WaitForSingleObject(started, 0) != WAIT_OBJECT_0 && TerminateProcess(started, 1)) {
    InterlockedExchange(&killed_at_limit, 1);
  }
  if (job != nullptr) TerminateJobObject(job, 1);
  return 0;
}

}  // namespace

bool MakePipe(FileHandle* read_end, FileHandle* write_end) {
  HANDLE read_handle, write_handle;
  // Without security attributes neither end can be inherited; StartProcess makes inheritable
  // copies of the two that the solution needs.
  if (!CreatePipe(&read_handle, &write_handle, nullptr, 0)) return false;
  *read_end = reinterpret_cast<FileHandle>(read_handle);
  *write_end = reinterpret_cast<FileHandle>(write_handle);
  return true;
}

bool StartProcess(char** words, FileHandle input, FileHandle output, double limit,
                  std::string* problem) {
  std::wstring line;
  for (char** word = words; *word != nullptr; ++word) AppendQuoted(Wide(*word), &line);
  // Copies that the program inherits, and only those.
  const HANDLE self = GetCurrentProcess();
  HANDLE child_input, child_output;
  DuplicateHandle(self, reinterpret_cast<HANDLE>(input), self, &child_input, 0, TRUE,
                  DUPLICATE_SAME_ACCESS);
  DuplicateHandle(self, reinterpret_cast<HANDLE>(output), self, &child_output, 0, TRUE,
                  DUPLICATE_SAME_ACCESS);
  HANDLE inherited[3] = {child_input, child_output, GetStdHandle(STD_ERROR_HANDLE)};
  SIZE_T size = 0;
  // The first call, with no list, only tells the size that the list needs.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string attributes(size, '\0');
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(&attributes[0]);
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  // We may have no standard error ourselves; the list then holds the two pipe ends alone.
  const int handles = inherited[2] == nullptr || inherited[2] == INVALID_HANDLE_VALUE ? 2 : 3;
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                            sizeof(HANDLE) * handles, nullptr, nullptr);
  STARTUPINFOEXW startup = {};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = child_input;
  startup.StartupInfo.hStdOutput = child_output;
  startup.StartupInfo.hStdError = inherited[2];
  startup.lpAttributeList = list;
  PROCESS_INFORMATION process = {};
  started_at = GetTickCount64();
  // Suspended until it is in its job, so that nothing it starts escapes.
  if (job == nullptr) {
    job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION kill_on_close = {};
    // The system kills what is in the job when its last handle closes, so the solution does not
    // outlive us even if we end abruptly.
    kill_on_close.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr && !SetInformationJobObject(job, JobObjectExtendedLimitInformation,
                                                   &kill_on_close, sizeof kill_on_close)) {
      CloseHandle(job);
      job = nullptr;
    }
  }
  // CreateProcessW may write to its command line, hence the pointer into our own string. Handles
  // are inherited, but the attribute list narrows that to the ones named in it.
  const BOOL created = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE,
                                      EXTENDED_STARTUPINFO_PRESENT | CREATE_SUSPENDED, nullptr,
                                      nullptr, &startup.StartupInfo, &process);
  // Read at once, before the clean-up calls can change it.
  const DWORD error = GetLastError();
  DeleteProcThreadAttributeList(list);
  // The solution holds its own by now; a write end kept open here would keep the pipe's reader
  // from meeting its end.
  CloseHandle(child_input);
  CloseHandle(child_output);
  if (!created) {
    *problem = "it cannot be started (error " + std::to_string(error) + ")";
    return false;
  }
  // Without a job the solution still runs, but the limit then kills only the process itself.
  if (job != nullptr && !AssignProcessToJobObject(job, process.hProcess)) {
    CloseHandle(job);
    job = nullptr;
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  started = process.hProcess;
  // Cleared before KillProcessAt starts the thread that may set it.
  killed_at_limit = 0;
  KillProcessAt(limit);
  // KillProcessAt leaves this null when no thread could be made. A solution without a limit must
  // not run on, so it is ended and its handle closed.
  if (timer == nullptr) {
    TerminateProcess(started, 1);
    WaitForProcess();
    *problem = "no thread for its time limit";
    return false;
  }
  return true;
}

void KillProcessAt(double seconds) {
  // Stored before the thread is made, so its first look finds the limit; a thread already running
  // meets the new one within a slice.
  InterlockedExchange(&limit_milliseconds, static_cast<LONG>(seconds * 1000));
  if (timer == nullptr) timer = CreateThread(nullptr, 0, KillAtLimit, nullptr, 0, nullptr);
}

bool ProcessEnded() { return WaitForSingleObject(started, 0) == WAIT_OBJECT_0; }

bool WaitForProcessEnd(double seconds) {
  // `seconds` counts from the start, not from this call: with 5 asked and 3 passed, the wait is
  // 2001 ms. The added one rounds up, and a time already past only polls.
  const double left = seconds - SecondsSinceStart();
  const DWORD milliseconds = left <= 0 ? 0 : left > 1e6 ? INFINITE : static_cast<DWORD>(left * 1000) + 1;
  return WaitForSingleObject(started, milliseconds) == WAIT_OBJECT_0;
}

ProcessEnd WaitForProcess() {
  ProcessEnd end;
  WaitForSingleObject(started, INFINITE);
  end.seconds = SecondsSinceStart();
  if (timer != nullptr) {
    // The thread returns soon after the solution ends. Waiting for it here keeps `started` valid
    // while it is used, and makes killed_at_limit final before it is read.
    WaitForSingleObject(timer, INFINITE);
    CloseHandle(timer);
    timer = nullptr;
  }
  // Nothing that it started outlives it.
  if (job != nullptr) TerminateJobObject(job, 1);
  DWORD code = 0;
  GetExitCodeProcess(started, &code);
  CloseHandle(started);
  started = nullptr;
  end.killed_at_limit = killed_at_limit != 0;
  end.code = static_cast<int>(code);
  return end;
}

double SecondsSinceStart() { return static_cast<double>(GetTickCount64() - started_at) / 1000.0; }

}  // namespace platform
}  // namespace tablecheck
