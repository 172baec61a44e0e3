#include "checker/table_check.h"
#include "checklib/startup.h"

int main(int argc, char** argv) {
  int count = 0;
  char** words = tablecheck::StartProgram(argc, argv, &count);
  tablecheck::StartChecker(count, words);
  tablecheck::RunTableCheck();
}
