#include "checker/table_check.h"
#include "checklib/platform/platform.h"
#include "checklib/startup.h"

int main(int argc, char** argv) {
  tablecheck::platform::InitConsole();
  tablecheck::StartChecker(argc, argv);
  tablecheck::RunTableCheck();
}
