// partial_answer: the answer validator of the partial checker's task: the
// answer holds the n integers that the input's n asks for, each from 0 to
// 10^10 in its one form, one space between two, a line feed after the last.

#include <tablecheck/tablecheck.h>

#include <cstdint>

using namespace tablecheck;

void Validate() {
  const std::int64_t n = ReadInt(InputStream, 1, 100000, "n");
  for (std::int64_t i = 0; i < n; ++i) {
    if (i > 0) ReadSpace(AnswerStream);
    ReadStrictInt(AnswerStream, 0, 10000000000, "a square");
  }
  ReadNewline(AnswerStream);
  ReadEndOfFile(AnswerStream);
  FinishOk();
}

int main(int argc, char** argv) { RunChecker(argc, argv, Validate); }
