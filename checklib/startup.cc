#include "checklib/startup.h"

#include "checklib/check_stream.h"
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
  const ShortString usage_line = ProgramName(program_path) + texts::kUsageArguments;
  FinishCheck(VerdictFailure,
              ShortString(texts::kUsageIntro) + ShortString("\r\n", 2) + usage_line);
}

}  // namespace

void StartChecker(int argc, char** argv) {
  const int arguments = argc - 1;
  if (arguments != 3 && arguments != 4) ReportUsage(argc > 0 && argv[0] != nullptr ? argv[0] : "");

  ResultFileName = NamedFile();
  if (arguments == 4) {
    // An empty name asks for a result file and names none: the judge would
    // read the silence of the console mode's success as a verdict.
    if (argv[4][0] == '\0') FinishCheck(VerdictFailure, ShortString(texts::kCannotWriteResult));
    ResultFileName = NamedFile(argv[4]);
  }
  OpenStream(InputStream, argv[1], RoleInput);
  OpenStream(OutputStream, argv[2], RoleOutput);
  OpenStream(AnswerStream, argv[3], RoleAnswer);
}

}  // namespace tablecheck
