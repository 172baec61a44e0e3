#include "checklib/judge_files.h"

#include <cstring>

#include "checklib/check_stream.h"
#include "checklib/platform/platform.h"
#include "checklib/report.h"
#include "checklib/shown_text.h"
#include "tablecheck/version.h"

namespace tablecheck {
namespace {

static_assert(platform::kInPlaceLimit > kMessageLimit + 1,
              "a judge's message file must fit a write in place");

// The checked files' names, and whether standard input brings one.
const char* checked_names[3] = {nullptr, nullptr, nullptr};
bool checked_standard_input = false;

// Whether writing `name` would write over a checked file.
bool IsCheckedFile(const char* name) {
  if (NamesACheckedFile(name)) return true;
  for (const char* checked : checked_names) {
    if (checked == nullptr) continue;
    if (std::strcmp(name, checked) == 0 || platform::WouldReplaceEntry(name, checked) ||
        platform::NameTheSameFile(name, checked)) {
      return true;
    }
  }
  const platform::FileHandle input = platform::StandardInput();
  return checked_standard_input && input != platform::kNoFile && platform::NamesOpenFile(name, input);
}

}  // namespace

void NoteCheckedNames(const char* input, const char* output, const char* answer) {
  checked_names[0] = input;
  checked_names[1] = output;
  checked_names[2] = answer;
  checked_standard_input = input == nullptr || output == nullptr || answer == nullptr;
}

bool WriteJudgeFile(const std::string& name, const std::string& contents, std::string* problem) {
  if (IsCheckedFile(name.c_str())) {
    *problem = ShownName(name.c_str()) + " is one of the checked files and is never written";
    return false;
  }
  if (!platform::WriteWholeFile(name.c_str(), contents.data(), contents.size())) {
    *problem = ShownName(name.c_str()) + " cannot be written";
    return false;
  }
  return true;
}

void AnswerHelpOrVersion(int count, char** words, const char* program, const std::string& help) {
  if (count != 2) return;
  std::string text;
  if (std::strcmp(words[1], "--help") == 0) {
    text = help;
  } else if (std::strcmp(words[1], "--version") == 0) {
    text = std::string(program) + " (tablecheck) " TABLECHECK_VERSION "\n";
  } else {
    return;
  }
  platform::ExitProcess(platform::WriteStandardOutput(text.data(), text.size()) ? 0 : 1);
}

void HintWhereStandardInputIsATerminal(const char* program, const char* what) {
  if (!platform::IsTerminal(platform::StandardInput())) return;
  const std::string hint = std::string(program) + ": reading " + what +
                           " from the terminal, up to the end of the input (Ctrl-D, or Ctrl-Z "
                           "and Enter on Windows)\n";
  platform::WriteStandardError(hint.data(), hint.size());
}

void FailSetup(const std::string& reason) {
  Verdict verdict;
  verdict.code = VerdictFailure;
  verdict.message = reason;
  FinishVerdict(verdict);
}

}  // namespace tablecheck
