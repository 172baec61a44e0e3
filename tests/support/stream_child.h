// Test support: a fixture that opens one file as InputStream, in any role,
// inside a child process, and what the console then shows for a fault.

#ifndef TABLECHECK_TESTS_SUPPORT_STREAM_CHILD_H_
#define TABLECHECK_TESTS_SUPPORT_STREAM_CHILD_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "checklib/check_stream.h"
#include "checklib/faces/console/texts.h"
#include "tests/support/bytes.h"
#include "tests/support/child.h"

namespace tablecheck {
namespace testing {

class StreamInChildTest : public ::testing::Test {
 protected:
  // Runs `body` in a child with InputStream open on `contents` in `role`;
  // the child exits with 0 when body returns true.
  ChildOutcome InChild(const std::string& contents, StreamRole role,
                       const std::function<bool()>& body) {
    name_ = scratch_.Write("file.txt", contents);
    return RunInChild([&] {
      OpenStream(InputStream, name_.c_str(), role);
      _exit(body() ? 0 : 1);
    });
  }

  // The console of a fault with `message` on a stream of `role`.
  std::string FaultConsole(StreamRole role, const std::string& message) const {
    const std::string comment =
        role == RoleOutput ? message : (message + " (" + name_ + ")").substr(0, 255);
    const std::string verdict =
        role == RoleOutput ? Cp866(texts::kWrongFormat) : Cp866(texts::kFailure);
    return Utf8(verdict + (" " + comment + " \r\n").substr(0, 255));
  }

  // The exit code of a fault on a stream of `role`.
  static int FaultExit(StreamRole role) { return role == RoleOutput ? 2 : 5; }

  ScratchDir scratch_;
  std::string name_;
};

}  // namespace testing
}  // namespace tablecheck

#endif  // TABLECHECK_TESTS_SUPPORT_STREAM_CHILD_H_
