// Start-up of a check: the command line and the opening of the three streams.

#ifndef TABLECHECK_CHECKLIB_STARTUP_H_
#define TABLECHECK_CHECKLIB_STARTUP_H_

namespace tablecheck {

// Checks that there are three or four arguments after the program's own path,
// sets ResultFileName to the fourth, then opens InputStream, OutputStream and
// AnswerStream on the first three, in this order. Returns only when all three
// are open; any other argument count ends the run as a failure with the usage
// text. `argv` must stay valid for the whole run.
void StartChecker(int argc, char** argv);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_STARTUP_H_
