// A stand-in platform for the fuzzers and the in-memory unit tests, so that
// the whole check runs inside one process: files live in memory, the console
// is a buffer, and ending the process jumps back to the harness, so that a run
// of the checker ends exactly where it would end the process and nothing after
// that point runs.

#ifndef TABLECHECK_TESTS_SUPPORT_FUZZ_PLATFORM_H_
#define TABLECHECK_TESTS_SUPPORT_FUZZ_PLATFORM_H_

#include <csetjmp>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tablecheck {
namespace fuzz {

struct World {
  std::map<std::string, std::string> files;  // name -> contents; absent: no such file
  std::string unwritable;                    // a name whose creation fails
  std::string host_refuses;                  // a name whose open the host refuses
  size_t read_size = 1 << 17;                // bytes handed over per read, at most
  std::vector<size_t> read_sizes;            // when set: the limits of the reads in turn, cycling
  size_t reads_made = 0;
  std::string console;  // the UTF-8 that the console's report rendered and wrote
  int exit_code = -1;
  std::jmp_buf* exit_target = nullptr;  // where ExitProcess() jumps to
  int open_files = 0;
  // The file that standard input brings, as a judge pipes in an output; none
  // where empty.
  std::string standard_input;
  long standard_input_handle = -1;  // opened at the first ask
};

World& TheWorld();

}  // namespace fuzz
}  // namespace tablecheck

#endif  // TABLECHECK_TESTS_SUPPORT_FUZZ_PLATFORM_H_
