// Runs a command and prints its peak resident memory in KiB to standard
// output (with --stderr first, to standard error: for a command whose
// standard output is a pipe to another program), then exits with the
// command's exit code.
//
// A child's peak counts what it held before it ran the command, that is a
// copy of its parent; so the benchmark measures through this small program
// rather than from its own, much larger, process.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool to_error = argc > 1 && std::strcmp(argv[1], "--stderr") == 0;
  if (to_error) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: peak_memory [--stderr] command [argument...]\n");
    return 127;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 127;
  std::fprintf(to_error ? stderr : stdout, "%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
