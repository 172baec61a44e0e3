// tablecheck: the table check, built by tablecheck_add_checker() as every
// judge's face (tablecheck, tablecheck-kattis, tablecheck-cms). What belongs
// to the table alone is here: its flags in the problem package format's face,
// its words for a verdict, and the constraints file that BAPCtools asks for.

#include <cstring>
#include <string>

#include "checker/judge_message.h"
#include "checker/table_check.h"
#include "checklib/shown_text.h"
#include "tablecheck/checker.h"

namespace tablecheck {
namespace {

// Of the default validator's flags, those that the table comparison meets:
// case_sensitive (it compares bytes anyway) and space_change_sensitive (the
// blanks are then compared too). Any other flag would promise a comparison
// that this one does not make, and is a failure of the check.
// --constraints_file FILE, which `bt constraints` passes, gets the size.
int TakeTableFlag(int index, int count, char** words) {
  const char* flag = words[index];
  if (std::strcmp(flag, "case_sensitive") == 0) return 1;  // bytes are compared as they are
  if (std::strcmp(flag, "space_change_sensitive") == 0) {
    CompareBlanks(true);
    return 1;
  }
  const int taken = TakeConstraintsFile(index, count, words);
  if (taken > 0) return taken;
  FailSetup("the flag " + ShownName(flag) +
            " asks for a comparison that tablecheck does not make (it takes only "
            "case_sensitive and space_change_sensitive)");
}

constexpr char kAbout[] =
    "The table check: the table's size from the input, then the output's table against the\n"
    "answer's, token by token. Flags (the problem package format's face): case_sensitive (bytes\n"
    "are compared anyway), space_change_sensitive (the blanks are compared too, byte for byte),\n"
    "--constraints_file FILE (the table's size, for bt constraints). Any other flag is a failure\n"
    "of the check.\n";

}  // namespace
}  // namespace tablecheck

int main(int argc, char** argv) {
  using namespace tablecheck;
  Checker table;
  table.check = RunTableCheck;
  table.about = kAbout;
  table.describe = TableVerdictInEnglish;
  table.take_argument = TakeTableFlag;
  table.before_report = WriteConstraintsFile;
  table.console_language = ConsoleLanguage::kRussianShort;
  RunChecker(argc, argv, table);
}
