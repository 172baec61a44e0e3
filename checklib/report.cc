#include "checklib/report.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/run_state.h"

namespace tablecheck {

namespace {


[[noreturn]] void ReportStreamFault(VerdictCode code, const Fault& fault) {
  FinishCheck(code, fault);
}

}  // namespace

void SetVerdictReporter(VerdictReporter reporter) {
  Run.reporter = reporter;
  // The streams' faults come here, to the report, which the streams never
  // call.
  SetStreamFaultSink(ReportStreamFault);
}

void SetConversationEnd(CheckStream* (*end)()) { Run.conversation_end = end; }

// Writing it would destroy what the check reads, or put the verdict where a
// checked file belongs.
bool NamesACheckedFile(const char* name) {
  for (const CheckStream* stream : {&InputStream, &OutputStream, &AnswerStream}) {
    if (std::strcmp(stream->FileName.path(), name) == 0) return true;
    if (platform::WouldReplaceEntry(name, stream->FileName.path())) return true;
    if (stream->Opened && platform::NamesOpenFile(name, stream->TextFile.handle)) return true;
  }
  return false;
}

namespace {

// Makes `verdict` a fresh one, in place: no copy of it goes on the stack.
void Reset(Verdict& verdict) {
  verdict.~Verdict();
  new (&verdict) Verdict();
}

// Makes `verdict` a verdict of `code` that the library gives, with nothing
// but a fault of `kind`.
void BecomeFault(Verdict& verdict, VerdictCode code, FaultKind kind) {
  Reset(verdict);
  verdict.code = code;
  verdict.fault.kind = kind;
}

// The one settling of a verdict, in place, before any face renders it: a
// code that means nothing is a failure; a bare partial code of 6 to 106 is a
// share of 100; an accept, or a partial verdict that FinishPartial gave, with
// more than blanks left in the output is a wrong output format, which drops
// the checker's message and the contestant's. May end the run itself: a read
// fault while it looks for data left in the output is a failure from there.
void Settle(Verdict& verdict) {
  const VerdictCode code = verdict.code;
  const bool partial = code >= VerdictPartial && code <= VerdictPartial + 100;
  if (code != VerdictOk && code != VerdictWrongAnswer && code != VerdictWrongFormat &&
      code != VerdictFailure && !partial) {
    BecomeFault(verdict, VerdictFailure, FaultKind::kInvalidCode);
    return;
  }
  const bool scored = partial && verdict.maximum > 0;
  if (partial && verdict.maximum == 0) {
    verdict.points = code - VerdictPartial;
    verdict.maximum = 100;
  }
  // A conversation's accept waits for the program's last words, after the
  // channel to it is closed.
  CheckStream* trailing = nullptr;
  if (code == VerdictOk || scored) {
    if (OutputStream.Conversation && Run.conversation_end != nullptr) {
      trailing = Run.conversation_end();
    } else if (!OnlyBlanksLeft(OutputStream)) {
      trailing = &OutputStream;
    }
  }
  if (trailing != nullptr) {
    BecomeFault(verdict, VerdictWrongFormat, FaultKind::kTrailingData);
    verdict.fault.stream = trailing;
    verdict.accept_turned = true;
  }
  if (verdict.code == VerdictFailure) verdict.contestant_message.clear();
}

// Where the output's fault was held (StreamFault), it is the verdict of any
// run that does not fail, whatever verdict the check gave of its own.
void TakeHeldOutputFault(Verdict& verdict) {
  if (verdict.code == VerdictFailure || !Run.output_fault_held) return;
  Reset(verdict);
  HeldOutputFault(&verdict.code, &verdict.fault);
  Settle(verdict);
}

// Settles the run's verdict (Run.verdict) and hands it to the face.
[[noreturn]] void Report(Verdict& verdict) {
  Settle(verdict);
  TakeHeldOutputFault(verdict);
  if (Run.reporter != nullptr) Run.reporter(verdict);
  platform::ExitProcess(kExitFailure);  // a reporter that returned has failed to report
}

}  // namespace

void FinishCheck(VerdictCode code, ShortString comment) {
  Verdict& verdict = Run.verdict;
  Reset(verdict);
  verdict.code = code;
  verdict.cp866_comment = comment;
  Report(verdict);
}

void FinishVerdict(Verdict verdict) {
  Run.verdict = std::move(verdict);
  Report(Run.verdict);
}

void FinishCheck(VerdictCode code, const Fault& fault) {
  Verdict& verdict = Run.verdict;
  Reset(verdict);
  verdict.code = code;
  verdict.fault = fault;
  Report(verdict);
}

}  // namespace tablecheck
