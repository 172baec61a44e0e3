// The three files that a check reads, as the readers (tablecheck/readers.h)
// take them: handles whose insides are the library's.
//
//   InputStream   the test's input: a fault in it is the jury's, a failure
//                 of the check that names the file
//   OutputStream  the contestant's output: a fault in it is a wrong output
//                 format, and more than blanks left after an accepted output
//                 makes one too
//   AnswerStream  the jury's answer: a fault in it is the jury's, as for the
//                 input
//
// Every face opens them before the check runs, each once, and they live for
// the whole run. Each is read strictly forwards; no reader returns after a
// fault in the input or the answer, and one in the output waits for the
// check's own verdict (tablecheck/readers.h).

#ifndef TABLECHECK_STREAMS_H_
#define TABLECHECK_STREAMS_H_

namespace tablecheck {

struct CheckStream;

extern CheckStream InputStream;
extern CheckStream OutputStream;
extern CheckStream AnswerStream;

}  // namespace tablecheck

#endif  // TABLECHECK_STREAMS_H_
