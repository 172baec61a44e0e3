#!/usr/bin/env python3
"""A small mutation run of the cell kernel and the table loop, of the library's readers, verdicts,
entry point, judges' files and faces, of the layout tool and of the conversations: each mutant
below changes one operator, bound, test or call in a copy of the tree, which is rebuilt and run
against the tests of its part (the kernel's and the table check's unit tests and the end-to-end
cases; the library's unit tests, the library's promises through every face and the front-ends'
contracts; the problem package's tests; the interactors' tests). A mutant that changes a verdict
must be killed; one that is listed as equivalent (it changes only speed, or nothing that a
verdict can show) must survive, with the reason given, so that the list stays true. Fails when
either is not so, or when a mutant's text is no longer in its file.

  tests/mutants/run.py [--work DIR] [--jobs N] [--part all|kernel|library|package|interactor]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

BODY = "checker/kernel/body.inc"
TABLE = "checker/table_check.cc"
VALUES = "checklib/values.cc"
NEAREST = "checklib/nearest_double.cc"
EIGHT_DIGITS = "checklib/simd/eight_digits.h"
FINISH = "checklib/finish_calls.cc"
REPORT = "checklib/report.cc"
CONSOLE = "checklib/faces/console/console_report.cc"
STREAM = "checklib/check_stream.cc"
FACE = "checklib/faces/face.cc"
KATTIS = "checklib/faces/kattis_face.cc"
CMS = "checklib/faces/cms_face.cc"
EJUDGE = "checklib/faces/ejudge_face.cc"
DMOJ = "checklib/faces/dmoj_face.cc"
ANSWER = "checklib/faces/answer_face.cc"
VALIDATE = "checklib/strict_readers.cc"
WORDS = "checklib/fault_text.cc"
RUSSIAN = "checklib/faces/console/comment.cc"
PACKAGE = "tools/tablecheck-package"
STREAM_HEADER = "checklib/check_stream.h"
CONVERSATION = "checklib/conversation.cc"
INTERACTOR_CONSOLE = "checklib/faces/interactor_console_face.cc"
PROCESS = "checklib/platform/process_posix.cc"
SHORT_STRING = "include/tablecheck/short_string.h"
KERNEL_FILES = (BODY, TABLE)
PACKAGE_FILES = (PACKAGE,)
INTERACTOR_FILES = (STREAM_HEADER, CONVERSATION, INTERACTOR_CONSOLE, PROCESS)

# (file, text, its mutant, None when the mutant must be killed, else why it is equivalent[, the
# part whose tests judge it, where it is not the file's])
MUTANTS = [
    (BODY, "while (cells - taken >= kCellsInStep && answer_start <= answer_last &&",
     "while (cells - taken >= kCellsInStep && answer_start <= answer_last + 8 &&", None),
    (BODY, "Is64(bytes, '-') & starts;", "Is64(bytes, '-');", None),
    (BODY, "const unsigned with_point = First(a + 1);",
     "const unsigned with_point = First(a + 2);", None),
    (BODY, "((dashes << 1) | dash_start) & blanks", "(dashes << 1) & blanks",
     "a \"-\" whose token ends a group then stops the stretch, and the walk that follows takes the cell: "
     "the same cells to the same places"),
    (BODY, "std::uint64_t carry = without_point;", "std::uint64_t carry = 0;", None),
    (BODY, "(first_size > kLongest)", "(first_size > kLongest + 1)", None),
    (BODY, "(ended >= cells - taken)", "(ended > cells - taken)",
     "the table's last cell is then taken by the stretch instead of the walk, which takes it as rightly, "
     "and the stretch stops behind the group's last blank, where only blanks follow the cell"),
    (BODY, "| ((o - a - 1) >> 31) | ends_in_dash;", "| ((o - a) >> 31) | ends_in_dash;", None),
    (BODY, "(First(o) & ~matched) | ((o - a) >> 31);",
     "(First(o) & ~matched) | ((o - a + 1) >> 31);", None),
    (BODY, "(_bzhi_u32(0x1FFFFu, o) & ~matched) | ((o - a) >> 31);",
     "(_bzhi_u32(0x1FFFFu, o) & ~matched) | ((o - a + 1) >> 31);", None),
    (BODY, "(_bzhi_u32(0x1FFFFu, o) & ~matched)", "(_bzhi_u32(0xFFFFu, o) & ~matched)", None),
    (BODY, "  return ((answer_size | output_size) >> 4) | (First(o) & ~matched) | ((o - a) >> 31);",
     "  return ((answer_size | output_size) >> 5) | (First(o) & ~matched) | ((o - a) >> 31);", None),
    (BODY, "const std::uint32_t long_token = (answer_size | output_size) >> 4;",
     "const std::uint32_t long_token = (answer_size | output_size) >> 5;", None),
    (BODY, "  return ((answer_size | output_size) >> 4) | (First(o) & ~matched) | ((o - extended)",
     "  return ((answer_size | output_size) >> 5) | (First(o) & ~matched) | ((o - extended)", None),
    (BODY, "((o - extended) >> 31) |\n         ends_in_dash;", "((o - extended + 1) >> 31) |\n         ends_in_dash;",
     None),
    (BODY, "answer.limit - answer.next >= 64 && output.limit", "answer.limit - answer.next >= 63 && output.limit",
     "with 63 bytes left the stretch has no whole group of room and takes nothing; the load stays within "
     "the block's slack"),
    (BODY, "if (answer_size + point_added > output_size) return false;",
     "if (answer_size + point_added > output_size + 1) return false;",
     "the comparison that follows makes the same test: the byte behind the output token is a blank, which "
     "neither an answer byte nor the point equals"),
    (BODY, "const std::uint64_t ends = blanks & ((tokens << 1) | open);",
     "const std::uint64_t ends = blanks & (tokens << 1);", None),
    (BODY, "o = output_end + 1;\n      ++run_taken;", "o = output_end + 1;", None),
    (BODY, "const unsigned ends_in_dash = Is16(answer, '-') & kLastPlace.mask[a] & (has_point - 1);",
     "const unsigned ends_in_dash = Is16(answer, '-') & kLastPlace.mask[a];",
     "an answer with a point that ends in \"-\" is then doubted and settled byte by byte, by the same rule: "
     "only slower"),
    (BODY, "even = run_without_point > run_taken / 8 && run_without_point < run_taken - run_taken / 8;",
     "even = run_without_point > run_taken / 4 && run_without_point < run_taken - run_taken / 4;",
     "the bounds of the per-run choice pick the comparison, and both comparisons keep the rule: only speed"),
    (BODY, "constexpr std::uint32_t kCellsBetweenLooks = 256;", "constexpr std::uint32_t kCellsBetweenLooks = 128;",
     "how often the walk looks for a stretch and chooses anew: only speed"),
    (TABLE, "return answer_size <= output_size && (matched & in_output) == in_output;",
     "return answer_size < output_size && (matched & in_output) == in_output;", None),
    (TABLE, "const bool normalised_agrees = answer_size + 1 <= output_size && matched == in_output;",
     "const bool normalised_agrees = answer_size <= output_size && matched == in_output;", None),
    (TABLE, "CellCount = RowCount >= 1 && ColumnCount >= 1", "CellCount = RowCount >= 0 && ColumnCount >= 1",
     "a table of 0 rows has 0 cells either way: the product is 0"),
    (TABLE, "  if (CellCount > 0) {", "  if (CellCount >= 0) {",
     "with no cells the loops take none, and the row and column left behind are 0 or below either way"),
    # The library.
    (VALUES, "if (text[0] == '-' || text[0] == '+') i = 1;\n  if (i == size) return false;",
     "if (text[0] == '-' || text[0] == '+') i = 1;", None),
    (VALUES, "value >= low && value <= high) {\n    TakeWord", "value >= low) {\n    TakeWord", None),
    (VALUES, "if (digit > 9 || magnitude > (kLargestMagnitude - digit) / 10) return false;",
     "if (digit >= 9 || magnitude > (kLargestMagnitude - digit) / 10) return false;", None),
    (VALUES, "for (; i < size; ++i) {\n    const unsigned digit = text[i] - static_cast<unsigned>('0');\n    if (digit > 9)",
     "for (; i < size; ++i) {\n    const unsigned digit = text[i] - static_cast<unsigned>('0');\n    if (digit >= 9)",
     "the short path then refuses a token with a 9, and the long path reads it to the same value"),
    (VALUES, "for (; i < size - 16; ++i) {\n    const unsigned digit = text[i] - static_cast<unsigned>('0');\n    if (digit > 9)",
     "for (; i < size - 16; ++i) {\n    const unsigned digit = text[i] - static_cast<unsigned>('0');\n    if (digit > 99)",
     None),
    (VALUES, "if (simd::DigitPlaces(last) != 0xFFFFu) return false;", "if (simd::DigitPlaces(last) == 0) return false;",
     None),
    (VALUES, "if (magnitude > kLargestPositive - sign) return false;",
     "if (magnitude > kLargestPositive + 1) return false;", None),
    (VALUES, "  if (file.limit - from < 32) return false;", "  if (file.limit - from < 16) return false;", None),
    (VALUES, "    if (file.limit - from < 16) return false;\n", "", None),
    (VALUES, "    if (blanks >= 16) return false;", "    if (blanks > 16) return false;", None),
    (VALUES, "if (digits <= std::uint64_t{1} << 53 && exponent >= -22", "if (digits <= std::uint64_t{1} << 54 && exponent >= -22",
     None),
    (VALUES, "if (count > 19) return RealForm::kOther;", "if (count > 20) return RealForm::kOther;", None),
    (VALUES, "const unsigned size = 16 + simd::FirstPlace(more);", "const unsigned size = 17 + simd::FirstPlace(more);", None),
    (VALUES, "  if (((kBlankBits >> from[size]) & 1) == 0) return false;", "  if (((kBlankBits >> from[size]) & 1) == 0 && from[size] > ' ') return false;",
     None),
    (VALUES, "  const std::uint64_t sign = 0 - static_cast<std::uint64_t>(negative);",
     "  const std::uint64_t sign = 0 * static_cast<std::uint64_t>(negative);", None),
    (VALUES, "    from += blanks;", "    from += blanks + 1;", None),
    (VALUES, "stop - start <= static_cast<std::ptrdiff_t>(ShortString::kCapacity)",
     "stop - start <= static_cast<std::ptrdiff_t>(ShortString::kCapacity) + 1", None),
    (VALUES, "if (stop != limit && IsBlankChar(*stop) && form != RealForm::kMalformed &&",
     "if (stop != limit && form != RealForm::kMalformed &&", None),
    (VALUES, "value = value * 100000000u + simd::EightDigitsValue(word);",
     "value = value * 10000000u + simd::EightDigitsValue(word);", None),
    (EIGHT_DIGITS, "(((word + 0x0606060606060606u) & kHighHalves) >> 4)",
     "(((word + 0x0505050505050505u) & kHighHalves) >> 4)", None),
    (VALUES, "  if (size > limit) return false;\n  *start = first;", "  if (size > limit + 1) return false;\n  *start = first;",
     None),
    (VALUES, "&length, &feed) && feed + 1 != stream.TextFile.limit) {", "&length, &feed)) {", None),
    (VALUES, "      return feed < stop ? feed : nullptr;", "      return feed;", None),
    (VALUES, "    const unsigned char* const second = stop - piece > 16 ? piece + 16 : piece;",
     "    const unsigned char* const second = piece;", None),
    (SHORT_STRING, "const uint32_t middle = static_cast<unsigned char>(bytes_[n >> 1]);",
     "const uint32_t middle = static_cast<unsigned char>(bytes_[0]);", None),
    (VALUES, "    std::memcpy(word.mutable_data(), start, kWordCopied);\n    word.resize(length);",
     "    std::memcpy(word.mutable_data(), start, kWordCopied);\n    word.resize(length - 1);", None),
    (VALUES, "  line->erase(length);\n", "  line->erase(length + 1);\n", None),
    (NEAREST, "(mantissa << shift) == product.high) {\n    mantissa &= ~std::uint64_t{1};",
     "(mantissa << shift) == product.high) {\n    mantissa &= ~std::uint64_t{0};", None),
    (NEAREST, "exponent = mantissa < std::uint64_t{1} << kMantissaBits ? 0 : 1;",
     "exponent = 0;", None),
    (VALUES, "limit < static_cast<size_t>(-2) ? limit + 1 : limit;", "limit < static_cast<size_t>(-2) ? limit + 2 : limit;",
     "one byte more read into the string before the length is judged: a longer word is refused all the same"),
    (VALUES, "if (taken < piece || AtEnd(stream) || after.Contains(stream.CurrentChar)) return;",
     "if (taken < piece) return;", None),
    (VALUES, "if (size == ShortString::kCapacity && !AtEnd(stream)", "if (size == ShortString::kCapacity - 1 && !AtEnd(stream)",
     None),
    (VALUES, "line->back() == '\\r' && (AtEnd(stream) || stream.CurrentChar == '\\n')", "line->back() == '\\r'", None),
    (VALUES, "if (DecimalExponent(text, size) >= 0) {", "if (DecimalExponent(text, size) < 0) {", None),
    (VALUES, "if (DecimalExponent(text, size) >= 0) {", "if (DecimalExponent(text, size) > 0) {",
     "a value of exponent 0 lies within a double's range: it is never out of range"),
    (VALUES, "  if (!OnlyBlanksLeft(stream)) {\n    Fault fault = FaultOf(FaultKind::kTrailingData);",
     "  if (OnlyBlanksLeft(stream)) {\n    Fault fault = FaultOf(FaultKind::kTrailingData);", None),
    (VALUES, "  word->erase(length);\n", "  word->erase(length + 1);\n", None),
    (VALUES, "    word->append(reinterpret_cast<const char*>(start), kWordCopied);",
     "    word->append(reinterpret_cast<const char*>(start), 16);", None),
    (FINISH, "if (points == 0) FinishWithMessage(VerdictWrongAnswer", "if (points == -1) FinishWithMessage(VerdictWrongAnswer",
     None),
    (FINISH, "if (points == maximum) FinishWithMessage(VerdictOk", "if (points == -1) FinishWithMessage(VerdictOk", None),
    (FINISH, "if (maximum < 1 || points < 0 || points > maximum) {", "if (maximum < 0 || points < 0 || points > maximum) {",
     None),
    (FINISH, "return percent < 1 ? 1 : percent;", "return percent < 0 ? 1 : percent;",
     None),
    (FINISH, "} else if (static_cast<size_t>(length) < sizeof small) {",
     "} else if (static_cast<size_t>(length) <= sizeof small) {", None),
    (FINISH, "  verdict.maximum = maximum;\n  verdict.contestant_message = Run.contestant_message;\n",
     "  verdict.maximum = maximum;\n", None),
    (FACE, "if (about != nullptr && *about != '\\0') help", "if (about != nullptr && *about == '\\0') help", None),
    (FACE, "    if (words[i][0] == '\\0') {", "    if (words[i][0] == '\\1') {", None),
    (FACE, "  std::set_terminate([] { FailWithoutVerdict(\"ended in std::terminate\"); });\n", "", None),
    (FACE, "  platform::OnStrayExit(\n      [] { FailWithoutVerdict(\"ended the process itself (exit or quick_exit)\"); });\n",
     "", None),
    (REPORT, "code >= VerdictPartial && code <= VerdictPartial + 100;", "code >= VerdictPartial && code <= VerdictPartial + 101;",
     None),
    (REPORT, "  if (code == VerdictOk || scored) {\n    if (OutputStream.Conversation && Run.conversation_end != nullptr) {",
     "  if (code == VerdictOk) {\n    if (OutputStream.Conversation && Run.conversation_end != nullptr) {", None),
    (REPORT, "if (verdict.code == VerdictFailure) verdict.contestant_message.clear();", "",
     "a failure is written by no face that shows the contestant's message"),
    (CONSOLE, "verdict.accept_turned ? kLightCyan : kLightRed", "verdict.accept_turned ? kLightRed : kLightCyan", None),
    (STREAM, "for (const CheckStream* jury : {&input, &answer}) {", "for (const CheckStream* jury : {&answer}) {", None),
    (STREAM, " & simd::BlankPlaces(simd::Load16(p + 48))) ==", ") ==", None),
    (FACE, "checked_standard_input = input == nullptr || output == nullptr || answer == nullptr;",
     "checked_standard_input = input != nullptr && output != nullptr && answer != nullptr;", None),
    (FACE, "return run.checked_standard_input && input != platform::kNoFile &&",
     "return !run.checked_standard_input && input != platform::kNoFile &&", None),
    (FACE, "  DeferOutputFaults(true);\n", "", None),
    (STREAM, "  if (!Run.output_fault_held) {\n    Run.output_fault_held = true;", "  if (true) {\n    Run.output_fault_held = true;", None),
    (STREAM, "if (stream.Role != RoleOutput || !Run.output_faults_deferred || code == VerdictFailure ||",
     "if (!Run.output_faults_deferred || code == VerdictFailure ||", None),
    (REPORT, "if (verdict.code == VerdictFailure || !Run.output_fault_held) return;",
     "if (!Run.output_fault_held) return;", None),
    (VALIDATE, "return text[start] != '0' || (text.size() == 1);", "return true;", None),
    (VALIDATE, "ok = digits >= 1 && digits <= fault.limit;", "ok = digits <= fault.limit;", None),
    (VALIDATE, "for (size_t i = point + 1; ok", "for (size_t i = point + 2; ok", None),
    (VALIDATE, "  if (ByteTwentySixHere(stream)) {\n    Fail(stream, FaultKind::kMalformed, Expected::kFileEnd",
     "  if (false) {\n    Fail(stream, FaultKind::kMalformed, Expected::kFileEnd", None),
    (VALIDATE, "  if (kind == FaultKind::kEndOfData && ByteTwentySixHere(stream)) {",
     "  if (false) {", None),
    (FINISH, "const int percent = tens * 10 + NextDigit(&remainder, maximum);",
     "const int percent = tens * 10 + NextDigit(&remainder, maximum) + (tens == 9);", None),
    (FACE, "if (points < maximum && share >= 1) share = std::nextafter(1.0, 0.0);", "", None),
    (KATTIS, "for (const char* file : {\"score.txt\", \"score_multiplier.txt\", \"teammessage.txt\"}) {",
     "for (const char* file : {\"score.txt\"}) {", None),
    (KATTIS, "if (!verdict.contestant_message.empty() && code != VerdictFailure) {",
     "if (!verdict.contestant_message.empty()) {", None),
    (CMS, ': partial         ? "translate:partial"', ': partial         ? "translate:wrong"', None),
    (ANSWER, "  if (!OnlyBlanksLeft(AnswerStream)) {\n    EndWith(", "  if (false) {\n    EndWith(", None),
    (FACE, "    case FaultKind::kMalformed:\n", "", None),
    (KATTIS, "(partial && (run.scoring != Scoring::kPassFail || verdict.points == verdict.maximum))", "(partial)", None),
    (KATTIS, "(partial && (run.scoring != Scoring::kPassFail || verdict.points == verdict.maximum))",
     "(partial && run.scoring != Scoring::kPassFail)", None),
    (KATTIS, "run.scoring == Scoring::kScore ? \"score.txt\" : \"score_multiplier.txt\"",
     "run.scoring == Scoring::kScore ? \"score_multiplier.txt\" : \"score.txt\"", None),
    (KATTIS, "return FeedbackText(text, kMessageLimit) + \"\\n\";", "return text + \"\\n\";", None),
    (CMS, "const bool partial = verdict.maximum > 0;", "const bool partial = verdict.maximum >= 0;", None),
    (EJUDGE, "return static_cast<std::int64_t>(product / static_cast<unsigned __int128>(maximum));",
     "return static_cast<std::int64_t>((product + static_cast<unsigned __int128>(maximum) - 1) / "
     "static_cast<unsigned __int128>(maximum));", None),
    (EJUDGE, "value < 0 || value > INT_MAX) {", "value < 0) {", None),
    (EJUDGE, "if (points >= maximum) FinishFault(", "if (points > maximum) FinishFault(", None, "interactor"),
    (EJUDGE, "if (!whole && !(partial && run.scoring)) {", "if (!whole && !partial) {", None, "interactor"),
    (EJUDGE, "#ifdef TABLECHECK_INTERACTOR\n  ReadScoring(false);", "#ifdef TABLECHECK_INTERACTOR\n  ReadScoring(true);",
     None, "interactor"),
    (DMOJ, "share = partial && !whole && verdict.points > 0;", "share = partial && verdict.points > 0;", None),
    (DMOJ, "platform::ExitProcess(whole ? kExitDmojAccepted", "platform::ExitProcess(whole || partial ? kExitDmojAccepted",
     None),
    (DMOJ, "return CmsLine(verdict.contestant_message);", "return verdict.contestant_message;", None),
    (CMS, "if (!platform::WriteStandardOutput(outcome.data(), outcome.size())) {",
     "if (platform::WriteStandardOutput(outcome.data(), outcome.size())) {", None),
    (CONSOLE, "} else if (InEnglish() && worded) {", "} else if (false) {", None),
    (CONSOLE, "} else if (run.language == ConsoleLanguage::kRussian && worded) {", "} else if (false) {", None),
    (RUSSIAN, "Ru(texts::kRuFrom) + std::to_string(fault.low)", "Ru(texts::kRuFrom) + std::to_string(fault.high)",
     None),
    (RUSSIAN, "      if (stream != nullptr && stream->Missing) return file + Ru(texts::kRuMissing);\n", "", None),
    # The conversations, judged by the interactors' tests (and a conversation that waits on
    # itself by the alarm of its unit test).
    (STREAM_HEADER, "if (stream.Conversation && file.next == file.limit) {", "if (false) {", None),
    (CONVERSATION, "  process.words->TextFile.before_wait = FlushToContestant;\n", "", None),
    (CONVERSATION, "for (int i = 0; i < connected; ++i) {\n    if (processes[i].to_program != platform::kNoFile) Flush(",
     "for (int i = 0; i < 1; ++i) {\n    if (processes[i].to_program != platform::kNoFile) Flush(", None),
    (CONVERSATION, "  if (process.to_program == platform::kNoFile) {\n    FinishFail(", "  if (false) {\n    FinishFail(",
     None),
    (REPORT, "      trailing = Run.conversation_end();", "      trailing = nullptr;", None, "interactor"),
    (INTERACTOR_CONSOLE,
     "if (verdict.code == VerdictFailure ||\n      (rejected && !solution_ended_first && !run.verdict_past_limit) || ended_well) {",
     "if (true) {", None),
    (INTERACTOR_CONSOLE, "!end.killed_at_limit && !run.verdict_past_limit && !end.signalled", "!end.killed_at_limit && !end.signalled",
     None),
    (INTERACTOR_CONSOLE, "  platform::CloseFile(solution_output);\n", "", None),
    (PROCESS, "  // What the solution started ends with it, so that nothing holds its pipes.\n  kill(-pid, SIGKILL);\n", "",
     None),
    (PROCESS, "  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);\n", "", None),
    (PROCESS, "    if (!LeaderEnded(pid)) killed_at_limit.store(1);", "    killed_at_limit.store(1);", None),
    # The layout tool, judged by the problem package's tests.
    (PACKAGE, "if not name.endswith(suffix) or name == suffix:", "if False:", None),
    (PACKAGE, "if any(folder == laid_folder for laid_folder, _, _, _ in validators):", "if False:", None),
    (PACKAGE, "if relative.split(os.sep)[0] != \"sample\" or os.path.isfile(base + \".out\") or validator is None:",
     "if os.path.isfile(base + \".out\") or validator is None:", None),
    (PACKAGE, "    elif own_output_validator(source, from_layout, template):\n        keep_own = True",
     "    elif False:\n        keep_own = True", None),
    (PACKAGE, "return str(uuids.uuid4())", "return str(uuids.uuid5(uuids.NAMESPACE_URL, \"tablecheck-package\"))",
     None),
    (PACKAGE, "        lines.append(\"output_validator_flags: %s\\n\" % flags)\n", "", None),
    (PACKAGE, "        flags = \" \".join([w for w in inherited if not w.startswith(\"--scoring=\")] + [\"--scoring=score\"])",
     "        flags = \"--scoring=score\"", None),
    (PACKAGE, "                f.write(text.replace(call, call + \" --scoring=score\"))", "                f.write(text)", None),
    (PACKAGE, "            elif key is not None and key not in LEGACY_TOP_KEYS:", "            elif False:", None),
    (PACKAGE, "        if not scoring:\n            move_partially_accepted(", "        if False:\n            move_partially_accepted(",
     None),
    (PACKAGE, 'input\\nexec "$(dirname "$0")/%s" "$@"\\n', 'input\\nexec "$(dirname "$0")/%s"\\n', None),
    (PACKAGE, "            if not re.search(r\"(^|[\\s:\\-\\[,])%s(\\s|$)\"", "            if False and not re.search(r\"(^|[\\s:\\-\\[,])%s(\\s|$)\"",
     None),
]


def run(command, cwd=None, timeout=None):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        for line in f:
            if line.startswith("project(tablecheck VERSION "):
                return line.split()[2]
    raise SystemExit("no version in CMakeLists.txt")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", help="where the copy of the tree and its build go (default: a temporary folder)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--part", choices=("all", "kernel", "library", "package", "interactor"), default="all",
                        help="only the mutants of the kernel and the table loop, the library's, the layout "
                             "tool's, or the conversations'")
    options = parser.parse_args()

    work = options.work or tempfile.mkdtemp(prefix="tablecheck-mutants-")
    tree = os.path.join(work, "tree")
    build = os.path.join(work, "build")
    shutil.rmtree(tree, ignore_errors=True)
    files = run(["git", "ls-files", "-z"], cwd=ROOT).stdout.decode().split("\0")
    for name in filter(None, files):
        if not os.path.isfile(os.path.join(ROOT, name)):
            continue
        os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, name), os.path.join(tree, name))
    configured = run(["cmake", "-S", tree, "-B", build, "-DTABLECHECK_BUILD_TESTS=ON",
                      "-DCMAKE_BUILD_TYPE=Release"])
    if configured.returncode != 0:
        sys.stdout.write(configured.stdout.decode(errors="replace"))
        return 1
    e2e = os.path.join(tree, "tests", "e2e")
    groups = {
        "kernel": (["cell_kernel_test", "table_check_test", "tablecheck"], [
            [os.path.join(build, "cell_kernel_test")],
            [os.path.join(build, "table_check_test")],
            [sys.executable, os.path.join(e2e, "run.py"), "--checker", os.path.join(build, "tablecheck")],
        ]),
        "library": (["values_test", "value_reader_test", "short_string_test", "finish_test", "report_test",
                     "check_stream_test",
                     "behaviour", "behaviour-kattis", "behaviour-cms", "behaviour-answer", "behaviour-russian",
                     "behaviour-ejudge", "behaviour-dmoj", "behaviour-dmoj-scored",
                     "tablecheck-kattis", "tablecheck-cms", "tablecheck-answer", "tablecheck-ejudge",
                     "tablecheck-dmoj", "tablecheck-dmoj-scored"], [
            [os.path.join(build, "values_test")],
            [os.path.join(build, "value_reader_test")],
            [os.path.join(build, "short_string_test")],
            [os.path.join(build, "finish_test")],
            [os.path.join(build, "report_test")],
            [os.path.join(build, "check_stream_test")],
            [sys.executable, os.path.join(e2e, "library.py"), "--checker", os.path.join(build, "behaviour")],
            [sys.executable, os.path.join(e2e, "frontends.py"), "--kattis", os.path.join(build, "tablecheck-kattis"),
             "--cms", os.path.join(build, "tablecheck-cms"), "--answer", os.path.join(build, "tablecheck-answer"),
             "--project-version", project_version()],
            [sys.executable, os.path.join(e2e, "olympiad.py"), "--build", build],
        ]),
        "interactor": (["conversation_test", "guess", "guess-kattis", "guess-cms", "guess_scored",
                        "guess_scored-kattis", "guess_scored-cms", "behaviour_interactor",
                        "behaviour_interactor-kattis", "behaviour_interactor-cms", "guess-ejudge",
                        "guess-ejudge-checker", "guess_scored-ejudge", "guess_scored-ejudge-checker",
                        "behaviour_interactor-ejudge", "behaviour_interactor-ejudge-checker"], [
            [os.path.join(build, "conversation_test")],
            [sys.executable, os.path.join(e2e, "interactors.py"), "--build", build],
        ]),
        "package": (["tablecheck-kattis", "tablecheck-answer", "behaviour-kattis", "behaviour-answer", "uniform"], [
            [sys.executable, os.path.join(e2e, "package.py"), "--validator", os.path.join(build, "tablecheck-kattis"),
             "--answer-validator", os.path.join(build, "tablecheck-answer"),
             "--jury-checker", os.path.join(build, "behaviour-kattis"), "--generator", os.path.join(build, "uniform")],
        ]),
    }

    def group_of(mutant):
        path = mutant[0]
        if len(mutant) > 4:
            return mutant[4]
        if path in KERNEL_FILES:
            return "kernel"
        if path in PACKAGE_FILES:
            return "package"
        if path in INTERACTOR_FILES:
            return "interactor"
        return "library"

    def build_and_test(group):
        """None when every test of `group` passes; else what killed the mutant."""
        targets, tests = groups[group]
        built = run(["cmake", "--build", build, "-j", str(options.jobs), "--target"] + targets)
        if built.returncode != 0:
            return "the build"
        for test in tests:
            try:
                if run(test, timeout=300).returncode != 0:
                    return os.path.basename(test[1] if test[0] == sys.executable else test[0])
            except subprocess.TimeoutExpired:
                return os.path.basename(test[0]) + " (hung)"
        return None

    unmutated = (build_and_test("kernel") or build_and_test("library") or build_and_test("package")
                 or build_and_test("interactor"))
    if unmutated is not None:
        print("the tree fails its own tests before any mutant: %s" % unmutated)
        return 1
    wrong = 0
    print("| mutant | file | outcome |")
    print("|---|---|---|")
    chosen = [m for m in MUTANTS if options.part in ("all", group_of(m))]
    for chosen_mutant in chosen:
        path, text, mutant, equivalent = chosen_mutant[:4]
        source = os.path.join(tree, path)
        with open(source) as f:
            original = f.read()
        if original.count(text) != 1:
            print("| `%s` | %s | its text is not once in the file: the list is stale |" % (text, path))
            wrong += 1
            continue
        started = time.time()
        with open(source, "w") as f:
            f.write(original.replace(text, mutant))
        try:
            killer = build_and_test(group_of(chosen_mutant))
        finally:
            with open(source, "w") as f:
                f.write(original)
        seconds = time.time() - started
        if equivalent is None:
            outcome = "killed by %s" % killer if killer else "**survived**"
            wrong += killer is None
        else:
            outcome = "equivalent: %s" % equivalent if killer is None else "**killed by %s, listed as equivalent**" % killer
            wrong += killer is not None
        shown = lambda code: " ".join(code.split())
        print("| `%s` for `%s` | %s | %s (%.0f s) |" % (shown(mutant), shown(text), path, outcome, seconds))
        sys.stdout.flush()
    build_and_test("kernel")  # leave the build as the tree is
    build_and_test("library")
    if not options.work:
        shutil.rmtree(work, ignore_errors=True)
    print("%d of %d mutants as expected" % (len(chosen) - wrong, len(chosen)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
