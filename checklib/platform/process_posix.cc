// The solution that an interactor's console face starts, on POSIX systems:
// a fork and exec with its standard input and output on our pipes, a timer
// that kills it at its time limit, and the wait for its end.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

volatile pid_t started_pid = -1;
volatile sig_atomic_t killed_at_limit = 0;
double started_at = 0;

double Now() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void KillAtLimit(int) {
  const int saved = errno;
  if (started_pid > 0 && kill(started_pid, SIGKILL) == 0) killed_at_limit = 1;
  errno = saved;
}

}  // namespace

bool MakePipe(FileHandle* read_end, FileHandle* write_end) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  *read_end = ends[0];
  *write_end = ends[1];
  return true;
}

bool StartProcess(char** words, FileHandle input, FileHandle output, std::string* problem) {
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
    if (dup2(static_cast<int>(input), 0) < 0 || dup2(static_cast<int>(output), 1) < 0) {
      const int error = errno;
      (void)!write(failure[1], &error, sizeof error);
      _exit(127);
    }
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
  started_pid = pid;
  killed_at_limit = 0;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = KillAtLimit;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  return true;
}

void CloseWhenProcessEnds(FileHandle file) {
  static FileHandle closed_at_end = kNoFile;
  closed_at_end = file;
  pthread_t thread;
  const auto watch = [](void*) -> void* {
    siginfo_t info;
    while (waitid(P_PID, static_cast<id_t>(started_pid), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    close(static_cast<int>(closed_at_end));
    return nullptr;
  };
  // Signals go to the main thread, as before.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  if (pthread_create(&thread, nullptr, watch, nullptr) == 0) {
    pthread_detach(thread);
  } else {
    close(static_cast<int>(file));
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void KillProcessAt(double seconds) {
  double left = seconds - SecondsSinceStart();
  if (left < 0.001) left = 0.001;
  struct itimerval timer;
  std::memset(&timer, 0, sizeof timer);
  timer.it_value.tv_sec = static_cast<time_t>(left);
  timer.it_value.tv_usec =
      static_cast<suseconds_t>((left - static_cast<double>(timer.it_value.tv_sec)) * 1e6);
  setitimer(ITIMER_REAL, &timer, nullptr);
}

bool ProcessEnded() {
  siginfo_t info;
  info.si_pid = 0;
  return waitid(P_PID, static_cast<id_t>(started_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid != 0;
}

ProcessEnd WaitForProcess() {
  ProcessEnd end;
  // Waited for first without reaping it, so that the timer, stopped next,
  // can never kill another process that takes its number.
  siginfo_t info;
  while (waitid(P_PID, static_cast<id_t>(started_pid), &info, WEXITED | WNOWAIT) != 0 &&
         errno == EINTR) {
  }
  end.seconds = SecondsSinceStart();
  struct itimerval off;
  std::memset(&off, 0, sizeof off);
  setitimer(ITIMER_REAL, &off, nullptr);
  const pid_t pid = started_pid;
  started_pid = -1;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  end.killed_at_limit = killed_at_limit != 0;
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
