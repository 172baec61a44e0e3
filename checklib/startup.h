// Start-up of a check, the one for every program of the project: the process
// made ready, the command line's words, and the opening of the three streams.

#ifndef TABLECHECK_CHECKLIB_STARTUP_H_
#define TABLECHECK_CHECKLIB_STARTUP_H_

#include "checklib/report.h"

namespace tablecheck {

// What every program does first: makes the process ready (the standard
// streams, the console, the break; platform::InitConsole), hands every verdict
// to `reporter`, the face's (SetVerdictReporter), and returns the command
// line's words, `*count` of them, valid for the whole run.
char** StartProgram(int argc, char** argv, int* count, VerdictReporter reporter);

// Opens InputStream, OutputStream and AnswerStream, in this order; a null
// `output` is standard input, where a judge pipes in the contestant's output.
void OpenCheckedFiles(const char* input, const char* output, const char* answer);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_STARTUP_H_
