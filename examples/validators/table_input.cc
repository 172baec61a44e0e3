// table_input: the input validator of the problem package template's table
// task: one line "R C" with 1 <= R, C <= 100.

#include <tablecheck/tablecheck.h>

using namespace tablecheck;

void Validate() {
  ReadStrictInt(InputStream, 1, 100, "R");
  ReadSpace(InputStream);
  ReadStrictInt(InputStream, 1, 100, "C");
  ReadNewline(InputStream);
  ReadEndOfFile(InputStream);
  FinishOk();
}

int main(int argc, char** argv) { RunChecker(argc, argv, Validate); }
