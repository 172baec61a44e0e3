#include "checker/table_check.h"
#include "checklib/platform/platform.h"
#include "checklib/startup.h"

int main(int argc, char** argv) {
  tablecheck::platform::InitConsole();
  int count = 0;
  char** words = tablecheck::platform::Arguments(argc, argv, &count);
  tablecheck::StartChecker(count, words);
  tablecheck::RunTableCheck();
}
