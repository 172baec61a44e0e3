/*
 * Runs a test's body in a forked process and collects what it wrote and how it ended, so that code
 * which ends its process can be tested. RunInChild gives the child's standard error and output a
 * channel each, reads both to their end and only then collects the exit status. The other
 * functions give tests a scratch folder, whole-file reads and code page 866 text as UTF-8.
 */
#include "tests/support/child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "checklib/faces/console/console_report.h"
#include "checklib/faces/console/cp866_utf8.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"

namespace tablecheck {
namespace testing {
namespace {

// Reads both descriptors to their end, whichever writes first.
void Drain(int console_fd, int output_fd, std::string* console, std::string* output) {
  struct pollfd fds[2] = {{console_fd, POLLIN, 0}, {output_fd, POLLIN, 0}};
  std::string* sinks[2] = {console, output};
  int open_count = 2;
  char buffer[4096];
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        // The end of a pipe, or EIO once a pseudo-terminal's last user left.
        close(fds[i].fd);
        // A negative descriptor makes poll skip the entry and set its revents to 0, so the closed
        // channel is not read again.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace

ChildOutcome RunInChild(const std::function<void()>& body, ChildOptions options) {
  int console_pair[2];  // [0] read by the parent, [1] the child's standard error
  if (options.console_is_terminal) {
    struct termios raw;
    cfmakeraw(&raw);
    if (openpty(&console_pair[0], &console_pair[1], nullptr, &raw, nullptr) != 0) std::abort();
  } else if (pipe(console_pair) != 0) {
    std::abort();
  }
  int output_pair[2];
  if (pipe(output_pair) != 0) std::abort();

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(console_pair[1], STDERR_FILENO);
    dup2(output_pair[1], STDOUT_FILENO);
    close(console_pair[0]);
    close(console_pair[1]);
    close(output_pair[0]);
    close(output_pair[1]);
    platform::InitConsole();
    // A child reports as the console face does, unless its body sets another face's reporter.
    SetVerdictReporter(ReportOnConsole);
    body();
    // Reached only if the body returns, which 99 reports. _exit skips the exit handlers and stdio
    // buffers that the child copied from the parent.
    _exit(99);
  }
  // While the parent held these write ends, the reads would never meet an end and Drain would not
  // return.
  close(console_pair[1]);
  close(output_pair[1]);
  ChildOutcome outcome;
  // Reading comes before waitpid: a child that fills a pipe blocks until it is read, and would
  // never exit.
  Drain(console_pair[0], output_pair[0], &outcome.console, &outcome.standard_output);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    outcome.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

ScratchDir::ScratchDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tablecheck-XXXXXX";
  // mkdtemp writes the chosen name over the six X's, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  const std::string command = "rm -rf '" + path_ + "'";
  if (std::system(command.c_str()) != 0) {
    // Nothing to do: a leftover scratch folder harms no test.
  }
}

std::string ScratchDir::Write(const std::string& name, const std::string& contents) const {
  const std::string path = PathOf(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  return path;
}

std::string ReadFileOrMissing(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::string Utf8(const std::string& cp866) {
  // Room for the longest result; the resize then cuts it to the length that Cp866ToUtf8 returns.
  std::string out(cp866.size() * kMaxUtf8PerByte, '\0');
  out.resize(Cp866ToUtf8(cp866.data(), cp866.size(), out.data()));
  return out;
}

}  // namespace testing
}  // namespace tablecheck
