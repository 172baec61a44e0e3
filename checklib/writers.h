// The generators' writers' buffer (tablecheck/generate.h), for the face that
// runs a generator: what is left in it goes out as the generator returns.

#ifndef TABLECHECK_CHECKLIB_WRITERS_H_
#define TABLECHECK_CHECKLIB_WRITERS_H_

namespace tablecheck {

// Writes out what the buffer holds; a write that standard output (or the
// named file) does not take is a failure of the generator (FailSetup).
void FlushWrites();

// The same, and the named file closed, as the generator returns.
void FinishWrites();

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_WRITERS_H_
