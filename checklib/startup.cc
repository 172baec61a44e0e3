#include "checklib/startup.h"

#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"
#include "checklib/texts.h"

namespace tablecheck {
namespace {

// The program's name as the usage text shows it: what follows the last "\"
// or "/" of the path it was started by, or the whole path where it has none.
ShortString ProgramName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  return ShortString::FromCString(name);
}

[[noreturn]] void ReportUsage(const char* program_path) {
  Fault fault = FaultOf(FaultKind::kUsage);
  fault.found = ProgramName(program_path);
  FinishCheck(VerdictFailure, fault);
}

}  // namespace

void StartChecker(int argc, char** argv) {
  const int arguments = argc - 1;
  if (arguments != 3 && arguments != 4) ReportUsage(argc > 0 && argv[0] != nullptr ? argv[0] : "");

  ResultFileName = NamedFile();
  NoteFileWrittenByTheChecker(nullptr);
  if (arguments == 4) {
    // An empty name asks for a result file and names none: the judge would
    // read the silence of the console mode's success as a verdict.
    if (argv[4][0] == '\0') {
      FinishCheck(VerdictFailure, FaultOf(FaultKind::kCannotWriteResult));
    }
    ResultFileName = NamedFile(argv[4]);
    NoteFileWrittenByTheChecker(argv[4]);
  }
  OpenCheckedFiles(argv[1], argv[2], argv[3]);
}

char** StartProgram(int argc, char** argv, int* count, VerdictReporter reporter) {
  platform::InitConsole();
  if (reporter != nullptr) SetVerdictReporter(reporter);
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
