// count_input: the input validator of the reals' and the partial checker's
// tasks, whose input is one line "n" with 1 <= n <= N; N is the validator's
// argument (--most N, 1000000 when it is not given).

#include <tablecheck/tablecheck.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace tablecheck;

namespace {

std::int64_t most = 1000000;

int TakeMost(int index, int count, char** words) {
  if (std::strcmp(words[index], "--most") != 0) return 0;
  char* end = nullptr;
  if (index + 1 == count || (most = std::strtoll(words[index + 1], &end, 10)) < 1 || *end != '\0') {
    FailSetup("--most takes a count of at least 1");
  }
  return 2;
}

void Validate() {
  ReadStrictInt(InputStream, 1, most, "n");
  ReadNewline(InputStream);
  ReadEndOfFile(InputStream);
  FinishOk();
}

}  // namespace

int main(int argc, char** argv) {
  Checker validator;
  validator.check = Validate;
  validator.take_argument = TakeMost;
  validator.about = "The input: one line n, 1 <= n <= N (--most N, 1000000 when not given).\n";
  RunChecker(argc, argv, validator);
}
