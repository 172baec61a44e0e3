// Test support: running code that ends the process in a child process and
// collecting what it left behind, and a scratch folder for test files.

#ifndef TABLECHECK_TESTS_SUPPORT_CHILD_H_
#define TABLECHECK_TESTS_SUPPORT_CHILD_H_

#include <functional>
#include <string>

namespace tablecheck {
namespace testing {

struct ChildOutcome {
  int exit_code = -1;           // the exit code, or -1 when the child died of a signal
  int signal = 0;               // the signal that ended the child, if any
  std::string console;          // everything written to standard error
  std::string standard_output;  // everything written to standard output
};

struct ChildOptions {
  bool console_is_terminal = false;  // standard error is a raw pseudo-terminal
};

// Forks, runs InitConsole() and `body` in the child, and waits for it. A body
// that returns ends the child with exit code 99, which no verdict uses.
ChildOutcome RunInChild(const std::function<void()>& body, ChildOptions options = {});

// A fresh folder, removed with its contents when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes `contents` to the file `name` in the folder; returns its path.
  std::string Write(const std::string& name, const std::string& contents) const;
  // The path of `name` in the folder, without creating it.
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole contents of a file, or "<missing>" when it cannot be read.
std::string ReadFileOrMissing(const std::string& path);

// The UTF-8 form of a code page 866 text, as the console shows it.
std::string Utf8(const std::string& cp866);

}  // namespace testing
}  // namespace tablecheck

#endif  // TABLECHECK_TESTS_SUPPORT_CHILD_H_
