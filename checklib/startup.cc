#include "checklib/startup.h"

#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"

namespace tablecheck {

char** StartProgram(int argc, char** argv, int* count, VerdictReporter reporter) {
  platform::InitConsole();
  SetVerdictReporter(reporter);
  return platform::Arguments(argc, argv, count);
}

void OpenCheckedFiles(const char* input, const char* output, const char* answer) {
  OpenStream(InputStream, input, RoleInput);
  if (output == nullptr) {
    OpenStandardInput(OutputStream, kStandardInput, RoleOutput);
  } else {
    OpenStream(OutputStream, output, RoleOutput);
  }
  OpenStream(AnswerStream, answer, RoleAnswer);
  // Standard input is what the judge hands over; a judge that checks its
  // answers as outputs hands over the answer itself.
  if (output != nullptr) RefuseJuryFileAsOutput(OutputStream, InputStream, AnswerStream);
}

}  // namespace tablecheck
