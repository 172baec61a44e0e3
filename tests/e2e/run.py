#!/usr/bin/env python3
"""End-to-end cases for the table checker, run against the built binary.

Every case is checked twice: with three arguments (the verdict on the console
and in the exit code) and with a fourth, the result file (three lines in the
file and exit code 0, or, for a failure of the check, the console report with
exit code 5 and the result file left as it was). Nothing may ever reach
standard output.

Cases come from three places:
  cases/<name>/   files `input`, `output`, `answer` (an absent file is a
                  missing file) and `expect` (see below);
  cells.tsv       single-cell tables: answer token, output token, verdict;
  generated()     large or binary cases built here.

An `expect` file holds lines `key: value`:
  code: the final verdict code (0 ok, 1 wrong answer, 2 wrong format, 5 failure)
  comment: the comment, UTF-8; {crlf} is a carriage return and line feed,
           {program} the checker's file name
  args: the words after the program (default: input output answer)
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

VERDICT_TEXTS = {
    0: "ok",
    1: "WA Неверный ответ",
    2: "PE Неверный формат вывода",
    5: "ОШИБКА",
}

# How the PC screen shows the control bytes 1 to 31; 7, 8, 10 and 13 act as controls.
SCREEN_GLYPHS = " ☺☻♥♦♣♠\a\b○\n♂♀\r♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def shown(cp866):
    """The UTF-8 bytes that the console shows for code page 866 bytes."""
    out = []
    for b in cp866:
        if b < 32:
            out.append(SCREEN_GLYPHS[b])
        elif b == 127:
            out.append("⌂")
        else:
            out.append(bytes([b]).decode("cp866"))
    return "".join(out).encode("utf-8")


class Case:
    def __init__(self, name, files, code, comment, args=None, program=None):
        self.name = name
        self.program = program  # a name to start the checker by, through a link in the run folder
        self.files = files  # file name -> bytes
        self.code = code
        self.comment = comment  # code page 866 bytes
        self.args = args if args is not None else ["input", "output", "answer"]


def load_directory_cases(program):
    cases = []
    root = os.path.join(HERE, "cases")
    for name in sorted(os.listdir(root)):
        folder = os.path.join(root, name)
        files = {}
        for file_name in ("input", "output", "answer"):
            path = os.path.join(folder, file_name)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    files[file_name] = f.read()
        fields = {}
        with open(os.path.join(folder, "expect"), encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line:
                    key, _, value = line.partition(":")
                    fields[key.strip()] = value[1:] if value.startswith(" ") else value
        comment = fields.get("comment", "").replace("{crlf}", "\r\n").replace("{program}", program)
        args = fields["args"].split() if "args" in fields else None
        cases.append(Case(name, files, int(fields["code"]), comment.encode("cp866"), args))
    return cases


def cell_rows():
    """(line number, answer file, output file, verdict) for each row of cells.tsv: each file one token
    and a line feed, or empty for `(empty)`; [c*n] stands for n bytes c."""
    def token(text):
        if text == "(empty)":
            return b""
        return re.sub(r"\[(.)\*(\d+)\]", lambda m: m.group(1) * int(m.group(2)), text).encode("cp866") + b"\n"

    rows = []
    with open(os.path.join(HERE, "cells.tsv"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            answer, output, verdict = line.split("\t")
            rows.append((number, token(answer), token(output), verdict))
    return rows


def load_cell_cases():
    """One-cell tables."""
    verdicts = {"agrees": (0, b""), "wrong": (1, b""),
                "answer ran out": (5, "Неожиданный конец файла (answer)".encode("cp866"))}
    cases = []
    for number, answer, output, verdict in cell_rows():
        files = {"input": b"1 1\n", "answer": answer, "output": output}
        code, comment = verdicts[verdict]
        cases.append(Case("cell %d: %s / %s" % (number, answer[:20], output[:20]), files, code, comment))
    return cases


def generated():
    cases = []
    # The row index must not wrap at the largest 16-bit bound.
    rows = 32767
    cases.append(Case("32767 rows, accepted", {
        "input": b"32767 2\n",
        "answer": b"".join(b"%d 0.5\n" % i for i in range(rows)),
        "output": b"".join(b"%d. 0.50\n" % i for i in range(rows)),
    }, 0, b""))
    cases.append(Case("32767 rows, last cell wrong", {
        "input": b"32767 1\n",
        "answer": b"7\n" * rows,
        "output": b"7\n" * (rows - 1) + b"8\n",
    }, 1, b""))
    # Tokens of 255 bytes are whole tokens; 254 bytes meet a ".".
    cases.append(Case("255-byte tokens", {
        "input": b"1 2",
        "answer": b"a" * 255 + b" " + b"b" * 254,
        "output": b"a" * 255 + b"\n" + b"b" * 254 + b".",
    }, 0, b""))
    cases.append(Case("255-byte answer without a point meets only itself", {
        "input": b"1 1", "answer": b"7" * 255, "output": b"7" * 255,
    }, 0, b""))
    cases.append(Case("a point after a 255-byte output token is a 256th byte", {
        "input": b"1 1", "answer": b"7" * 255, "output": b"7" * 255 + b".",
    }, 2, "Слишком длинная строка во входном файле".encode("cp866")))
    # Binary garbage: every byte value, in a deterministic order.
    garbage = bytes((i * 89 + 13) % 256 for i in range(4096))
    cases.append(Case("binary garbage as output", {
        "input": b"2 2", "answer": b"1 2 3 4", "output": garbage,
    }, 1, b""))
    first_token = re.split(rb"[\t\n\r ]", garbage.split(b"\x1a")[0].lstrip(b"\t\n\r "))[0]
    assert 0 < len(first_token) < 224 and not first_token.isdigit()
    cases.append(Case("binary garbage as input", {
        "input": garbage, "answer": b"1", "output": b"1",
    }, 5, 'Вместо "'.encode("cp866") + first_token + '" ожидалось целое число (input)'.encode("cp866")))
    cases.append(Case("escape bytes in a token reach the console as glyphs", {
        "input": b"\x1b[31m 1", "answer": b"1", "output": b"1",
    }, 5, 'Вместо "\x1b[31m" ожидалось целое число (input)'.encode("cp866")))
    # A name outside ASCII opens the file it names; its bytes reach the message unchanged.
    name = "вход таблицы.txt"
    cases.append(Case("a file name outside ASCII", {name: b"1 x"}, 5,
                      'Вместо "x" ожидалось целое число ('.encode("cp866") + name.encode("utf-8") + b")",
                      args=[name, "output", "answer"]))
    cases[-1].files.update({"output": b"1.", "answer": b"1"})
    # The usage text names the program without the folders of the path it was started by.
    usage = "Тестирующая программа должна вызываться со следующими параметрами:\r\n%s" \
            " <input file> <output file> <answer file> [<result file>]"
    cases.append(Case("usage after a path with backslashes", {}, 5,
                      (usage % "tc.exe").encode("cp866"), args=["a", "b"], program="judge\\bin\\tc.exe"))
    cases.append(Case("usage with five arguments", {}, 5, (usage % "tablecheck").encode("cp866"),
                      args=["a", "b", "c", "d", "e"], program="tablecheck"))
    return cases


class Done:
    def __init__(self, returncode, stdout, stderr):
        self.returncode, self.stdout, self.stderr = returncode, stdout, stderr


def run(command, cwd):
    # Standard output and error go to files, not pipes: under Wine, helper processes that outlive
    # the checker inherit them, and a pipe would not reach its end until they go.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        code = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                              timeout=60).returncode
        out.seek(0)
        err.seek(0)
        return Done(code, out.read(), err.read())


def check(case, checker, scratch):
    """Returns a list of problems, empty when the case passed in both modes."""
    problems = []
    text = VERDICT_TEXTS[case.code].encode("cp866")
    console_line = shown(text + (b" " + case.comment + b" \r\n")[:255])
    for mode in ("console", "result file"):
        folder = os.path.join(scratch, "run")
        shutil.rmtree(folder, ignore_errors=True)
        os.mkdir(folder)
        for file_name, contents in case.files.items():
            with open(os.path.join(folder, file_name), "wb") as f:
                f.write(contents)
        args = list(case.args)
        if mode == "result file" and len(args) != 3:
            continue  # a command line of its own: a fourth word would change it
        stale = b"left by an earlier run\r\n"
        if mode == "result file":
            with open(os.path.join(folder, "result"), "wb") as f:
                f.write(stale)
            args.append("result")
        command = checker
        if case.program:
            os.symlink(checker[-1], os.path.join(folder, case.program))
            command = checker[:-1] + [os.path.join(folder, case.program)]
        done = run(command + args, folder)
        # Nothing else may be left behind: no half-written or stray result file.
        want_files = set(case.files) | ({"result"} if mode == "result file" else set()) | \
            ({case.program} if case.program else set())
        left = set(os.listdir(folder))
        if left != want_files:
            problems.append("%s: files left %s, expected %s" % (mode, sorted(left), sorted(want_files)))
        result = None
        if mode == "result file" and os.path.exists(os.path.join(folder, "result")):
            with open(os.path.join(folder, "result"), "rb") as f:
                result = f.read()
        if mode == "console" or case.code == 5:
            want_exit, want_console, want_result = (case.code & 0xFF), console_line, stale
        else:
            want_exit, want_console = 0, b""
            want_result = (b".Result Number = %d\r\n.Result Description = " % case.code + text +
                           b"\r\n.Check Comments = " + case.comment + b"\r\n")
        if mode == "console":
            want_result = None
        if done.returncode != want_exit:
            problems.append("%s: exit code %d, expected %d" % (mode, done.returncode, want_exit))
        if done.stderr != want_console:
            problems.append("%s: console %r, expected %r" % (mode, done.stderr.decode("utf-8", "replace"),
                                                            want_console.decode("utf-8", "replace")))
        if done.stdout:
            problems.append("%s: wrote %r to standard output" % (mode, done.stdout[:80]))
        if result != want_result:
            problems.append("%s: result file %r, expected %r" % (mode, result, want_result))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True, help="the tablecheck binary")
    parser.add_argument("--wrapper", default="", help="a command to run it under, such as wine")
    parser.add_argument("-k", default="", help="run only the cases whose name holds this text")
    options = parser.parse_args()
    checker_path = os.path.abspath(options.checker)
    checker = options.wrapper.split() + [checker_path]
    program = os.path.basename(checker_path)

    cases = load_directory_cases(program) + load_cell_cases() + generated()
    cases = [c for c in cases if options.k in c.name]
    if options.wrapper:
        # Started through a wrapper (Wine), the checker is found by its own path; a link by
        # another name is not run. Its argument 0 is then a Windows path, with backslashes.
        cases = [c for c in cases if not c.program]
    failed = 0
    with tempfile.TemporaryDirectory(prefix="tablecheck-e2e-") as scratch:
        for case in cases:
            problems = check(case, checker, scratch)
            if problems:
                failed += 1
                print("FAIL %s" % case.name)
                for problem in problems:
                    print("    " + problem)
    print("%d of %d end-to-end cases passed" % (len(cases) - failed, len(cases)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
