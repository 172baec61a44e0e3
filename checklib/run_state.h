// What one run of the library remembers between its calls, beyond the three
// streams themselves (streams.h) and what each face keeps of its own (the
// `run` at the top of its file). A process runs one check, so nothing here is
// ever reset. Each part is written by the file named above it alone.

#ifndef TABLECHECK_CHECKLIB_RUN_STATE_H_
#define TABLECHECK_CHECKLIB_RUN_STATE_H_

#include <cstdint>
#include <string>

#include "tablecheck/verdict.h"

namespace tablecheck {

struct RunState {
  // check_stream.cc: where the streams' faults go (the final report, once a
  // face has set its reporter), and the file that the checker itself writes,
  // which no stream may open.
  void (*fault_sink)(VerdictCode code, const Fault& fault) = nullptr;
  const char* file_written_by_the_checker = nullptr;
  // check_stream.cc: the output's first fault, held for the check's own
  // verdict where a face defers it (DeferOutputFaults), and the reads of the
  // spent output since.
  bool output_faults_deferred = false;
  bool output_fault_held = false;
  VerdictCode held_code = VerdictWrongFormat;
  Fault held_fault;
  std::uint32_t reads_of_spent_output = 0;

  // report.cc: the face's way of reporting, how an accept ends a
  // conversation where one is connected, and the run's one verdict, settled
  // in place (a report's stack stays shallow, and a start-up that ends at
  // once touches few pages).
  void (*reporter)(const Verdict& verdict) = nullptr;
  CheckStream* (*conversation_end)() = nullptr;
  Verdict verdict;

  // finish_calls.cc: what the contestant is told (SetContestantMessage).
  std::string contestant_message;
};

extern RunState& Run;

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_RUN_STATE_H_
