// The solution that an interactor's console face starts, on POSIX systems:
// a fork and exec with its standard input and output on our pipes, in a
// process group of its own; a timer that kills the group at its time limit
// and cuts our pipes' waits there; a thread that ends the group when the
// solution ends; and the wait for its end.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "checklib/platform/internal_posix.h"
#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

// Read by the timer's handler and by a break's or a termination's: lock-free
// atomics, which a handler may touch.
std::atomic<pid_t> started_pid{-1};  // the solution, its group's leader; -1 when none runs
std::atomic<int> killed_at_limit{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "the timer's handler needs lock-free atomics");

int null_device = -1;  // what takes the place of our pipes at the limit
// The watcher writes a byte here once the solution has ended and its group
// has been killed.
int ended[2] = {-1, -1};
pthread_t watcher;
bool watching = false;
double started_at = 0;
double ended_at = 0;  // written by the watcher before its byte, read after it

double Now() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Whether the solution has ended, without reaping it: a zombie keeps its
// number, and so its group's, from being taken by another process.
bool LeaderEnded(pid_t pid) {
  siginfo_t info;
  info.si_pid = 0;
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid != 0;
}

void KillAtLimit(int) {
  const int saved = errno;
  const pid_t pid = started_pid.load();
  if (pid > 0) {
    // A solution that ended before is not killed at its limit, though what
    // it started may be.
    if (!LeaderEnded(pid)) killed_at_limit.store(1);
    kill(-pid, SIGKILL);
  }
  // Whoever else holds the pipes' other ends (a process that left the
  // group), nothing waits for them past the limit.
  if (null_device >= 0) posix_internal::CutWaitsFromNow(null_device);
  errno = saved;
}

void* Watch(void* argument) {
  const pid_t pid = static_cast<pid_t>(reinterpret_cast<std::intptr_t>(argument));
  siginfo_t info;
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  ended_at = Now();
  // What the solution started ends with it, so that nothing holds its pipes.
  kill(-pid, SIGKILL);
  const char byte = 0;
  while (write(ended[1], &byte, 1) < 0 && errno == EINTR) {
  }
  return nullptr;
}

bool SetTimer(double seconds) {
  double left = seconds - SecondsSinceStart();
  if (left < 0.001) left = 0.001;
  struct itimerval timer;
  std::memset(&timer, 0, sizeof timer);
  timer.it_value.tv_sec = static_cast<time_t>(left);
  timer.it_value.tv_usec =
      static_cast<suseconds_t>((left - static_cast<double>(timer.it_value.tv_sec)) * 1e6);
  return setitimer(ITIMER_REAL, &timer, nullptr) == 0;
}

// Kills the started program's group, if one runs: as we end by a signal.
void EndStartedGroup() {
  const pid_t pid = started_pid.load();
  if (pid > 0) kill(-pid, SIGKILL);
}

// What StartProcess needs before the fork: the timer's handler, the null
// device and the watcher's pipe. False, with the reason, when any fails.
bool Prepare(std::string* problem) {
  posix_internal::OnEndBySignal(EndStartedGroup);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = KillAtLimit;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGALRM, &action, nullptr) != 0) {
    *problem = std::string("no handler for its time limit: ") + std::strerror(errno);
    return false;
  }
  if (null_device < 0) {
    do {
      null_device = open("/dev/null", O_RDWR | O_CLOEXEC);
    } while (null_device < 0 && errno == EINTR);
    if (null_device < 0) {
      *problem = std::string("no null device: ") + std::strerror(errno);
      return false;
    }
  }
  if (ended[0] < 0 && pipe2(ended, O_CLOEXEC) != 0) {
    *problem = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
#if defined(__linux__)
  // Another program of the same user, the solution among them, can no longer
  // open our files through /proc/<pid>/fd. A new program is dumpable again.
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
  return true;
}

}  // namespace

bool MakePipe(FileHandle* read_end, FileHandle* write_end) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  *read_end = ends[0];
  *write_end = ends[1];
  return true;
}

bool StartProcess(char** words, FileHandle input, FileHandle output, double limit,
                  std::string* problem) {
  if (!Prepare(problem)) return false;
  // The child tells why its exec failed through a pipe that a successful
  // exec closes.
  int failure[2];
  if (pipe2(failure, O_CLOEXEC) != 0) {
    *problem = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  started_at = Now();
  const pid_t pid = fork();
  if (pid < 0) {
    *problem = std::string("no process: ") + std::strerror(errno);
    close(failure[0]);
    close(failure[1]);
    return false;
  }
  if (pid == 0) {
    // dup2 leaves the copies open across the exec; every other file of ours
    // is opened close-on-exec.
    if (setpgid(0, 0) != 0 || dup2(static_cast<int>(input), 0) < 0 ||
        dup2(static_cast<int>(output), 1) < 0) {
      const int error = errno;
      (void)!write(failure[1], &error, sizeof error);
      _exit(127);
    }
#if defined(__linux__)
    // Should we die by a way that no handler sees, the solution dies too.
    prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
#endif
    // What we ignore, a new program must not: it dies of a write to a pipe
    // that nobody reads, as any program does.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvp(words[0], words);
    const int error = errno;
    (void)!write(failure[1], &error, sizeof error);
    _exit(127);
  }
  // Set on both sides, so that the group exists whichever runs first; the
  // child's own call may have come first, or its exec (EACCES).
  setpgid(pid, pid);
  close(failure[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(failure[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(failure[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    *problem = std::strerror(error);
    return false;
  }
  killed_at_limit.store(0);
  started_pid.store(pid);
  // Signals go to the main thread, whose reads the timer cuts.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  watching = pthread_create(&watcher, nullptr, Watch,
                            reinterpret_cast<void*>(static_cast<std::intptr_t>(pid))) == 0;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (!watching || !SetTimer(limit)) {
    *problem = watching ? std::string("no timer for its time limit: ") + std::strerror(errno)
                        : std::string("no thread to watch it");
    kill(-pid, SIGKILL);
    WaitForProcess();
    return false;
  }
  return true;
}

void KillProcessAt(double seconds) {
  if (!SetTimer(seconds)) KillAtLimit(SIGALRM);
}

bool ProcessEnded() { return WaitForProcessEnd(0); }

bool WaitForProcessEnd(double seconds) {
  for (;;) {
    const double left = seconds - SecondsSinceStart();
    struct pollfd ready = {ended[0], POLLIN, 0};
    const int milliseconds = left <= 0 ? 0 : left > 1e6 ? -1 : static_cast<int>(left * 1000) + 1;
    const int found = poll(&ready, 1, milliseconds);
    if (found > 0) return true;
    if (found == 0 || errno != EINTR) return false;
  }
}

ProcessEnd WaitForProcess() {
  ProcessEnd end;
  const pid_t pid = started_pid.load();
  // The watcher has killed the group by the time it writes; the solution is
  // reaped only after that and after the timer stops, so that neither can
  // kill another process that takes its number.
  if (watching) {
    WaitForProcessEnd(1e9);
    pthread_join(watcher, nullptr);
    watching = false;
  } else {
    siginfo_t info;
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    ended_at = Now();
    kill(-pid, SIGKILL);
  }
  end.seconds = ended_at - started_at;
  struct itimerval off;
  std::memset(&off, 0, sizeof off);
  setitimer(ITIMER_REAL, &off, nullptr);
  started_pid.store(-1);
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  end.killed_at_limit = killed_at_limit.load() != 0;
  if (waited > 0 && WIFSIGNALED(status)) {
    end.signalled = true;
    end.code = WTERMSIG(status);
  } else if (waited > 0) {
    end.code = WEXITSTATUS(status);
  } else {
    end.code = -1;
  }
  return end;
}

double SecondsSinceStart() { return Now() - started_at; }

}  // namespace platform
}  // namespace tablecheck
