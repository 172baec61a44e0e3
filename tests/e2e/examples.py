#!/usr/bin/env python3
"""The example checkers of examples/checkers, built against the installed package.

Installs the build into a scratch prefix, builds examples/checkers there as a
project of its own (find_package, tablecheck_add_checker), then runs each
checker's table of cases through all three faces, and the fault rules through
the library's entry point on every face.

  examples.py --cmake CMAKE --build BUILD_DIR --source SOURCE_DIR --version V --compiler CXX
              [--generator G] [--flags FLAGS]
"""

import argparse
import json
import math
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

from olympiad_judges import dmoj_check, ejudge_check

OPTIONS = None
BIN = None
TIMEOUT = 60


PREFIX = None


def build_examples(scratch):
    global PREFIX
    prefix = PREFIX = os.path.join(scratch, "prefix")
    build = os.path.join(scratch, "build")
    subprocess.run([OPTIONS.cmake, "--install", OPTIONS.build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    configure = [OPTIONS.cmake, "-S", os.path.join(OPTIONS.source, "examples", "checkers"), "-B", build,
                 "-DCMAKE_PREFIX_PATH=" + prefix, "-DCMAKE_BUILD_TYPE=Release",
                 "-DCMAKE_CXX_COMPILER=" + OPTIONS.compiler]
    if OPTIONS.flags:
        configure += ["-DCMAKE_CXX_FLAGS=" + OPTIONS.flags, "-DCMAKE_EXE_LINKER_FLAGS=" + OPTIONS.flags,
                      "-DTABLECHECK_CHECKER_STATIC=OFF"]
    if OPTIONS.generator:
        configure += ["-G", OPTIONS.generator]
    subprocess.run(configure, check=True, stdout=subprocess.DEVNULL)
    subprocess.run([OPTIONS.cmake, "--build", build], check=True, stdout=subprocess.DEVNULL)
    return build


def percent(points, maximum):
    return max(1, points * 100 // maximum)


def has_program_interpreter(elf):
    """Whether a 64-bit little-endian ELF file names a dynamic loader (PT_INTERP)."""
    assert elf[:4] == b"\x7fELF" and elf[4] == 2 and elf[5] == 1, "not a 64-bit little-endian ELF file"
    phoff, = struct.unpack_from("<Q", elf, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", elf, 0x36)
    return any(struct.unpack_from("<I", elf, phoff + i * phentsize)[0] == 3 for i in range(phnum))


class Faces(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="examples-")
        self.feedback = os.path.join(self.dir, "feedback")
        os.mkdir(self.feedback)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, data):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def files(self, input_bytes, answer, output):
        return self.write("in", input_bytes), self.write("ans", answer), self.write("out", output)

    def console(self, checker, inp, out, ans, *extra, **kwargs):
        return subprocess.run([os.path.join(BIN, checker), inp, out, ans, *extra], stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=TIMEOUT, **kwargs)

    def kattis(self, checker, inp, ans, out, *extra, **kwargs):
        for name in os.listdir(self.feedback):
            os.unlink(os.path.join(self.feedback, name))
        with open(out, "rb") as stdin:
            return subprocess.run([os.path.join(BIN, checker + "-kattis"), inp, ans, self.feedback + "/", *extra],
                                  stdin=stdin, capture_output=True, timeout=TIMEOUT, **kwargs)

    def cms(self, checker, inp, ans, out, **kwargs):
        return subprocess.run([os.path.join(BIN, checker + "-cms"), inp, ans, out], stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=TIMEOUT, **kwargs)

    def feedback_file(self, name):
        path = os.path.join(self.feedback, name)
        return self.read(path).decode() if os.path.exists(path) else None

    def judge(self, checker, case):
        """Runs one case through every face and checks that all give its verdict."""
        name, input_bytes, answer, output, verdict = case[:5]
        words = case[5] if len(case) > 5 else None
        inp, ans, out = self.files(input_bytes, answer, output)
        kind = verdict if isinstance(verdict, str) else verdict[0]

        # The console, then the result file.
        done = self.console(checker, inp, out, ans)
        code = {"AC": 0, "WA": 1, "PE": 2, "FAIL": 5}.get(kind)
        if kind == "PC":
            code = 6 + percent(verdict[1], verdict[2])
        self.assertEqual(done.returncode, code, done.stderr.decode(errors="replace"))
        self.assertEqual(done.stdout, b"")
        result = os.path.join(self.dir, "result")
        if os.path.exists(result):
            os.unlink(result)
        done = self.console(checker, inp, out, ans, result)
        if kind == "FAIL":
            self.assertEqual((done.returncode, os.path.exists(result)), (5, False))
        else:
            self.assertEqual(done.returncode, 0)
            lines = self.read(result).split(b"\r\n")
            self.assertEqual((len(lines), lines[0], lines[3]), (4, b".Result Number = %d" % code, b""))
            self.assertTrue(lines[2].startswith(b".Check Comments = "))

        # The problem package format, as a problem that scores (pass-fail, the
        # default, below).
        done = self.kattis(checker, inp, ans, out, "--scoring=multiplier")
        message = self.feedback_file("judgemessage.txt")
        score = self.feedback_file("score_multiplier.txt")
        expected_start = None
        if kind == "FAIL":
            self.assertEqual(done.returncode, 1)
            self.assertTrue(message.startswith("failure of the check"), message)
            self.assertEqual(done.stderr.decode(), checker + "-kattis: " + message)
        else:
            self.assertEqual((done.returncode, done.stderr),
                             (42 if kind in ("AC", "PC") else 43, b""))
            expected_start = {"AC": "accepted", "WA": "wrong answer", "PE": "wrong output format",
                              "PC": "partially correct (%d of %d points)" % verdict[1:] if kind == "PC" else ""}[kind]
            self.assertTrue(message.startswith(expected_start), message)
            if kind == "PC":
                self.assertTrue(math.isclose(float(score), verdict[1] / verdict[2], rel_tol=1e-15), score)
            else:
                self.assertEqual(score, "1\n" if kind == "AC" else None)
        if kind == "PC":
            done = self.kattis(checker, inp, ans, out)
            self.assertEqual(done.returncode, 43)
            self.assertIsNone(self.feedback_file("score_multiplier.txt"))
            self.assertTrue(self.feedback_file("judgemessage.txt").startswith("partially correct"))
        if words is not None:
            self.assertIn(words, message)

        self.judge_on_olympiad_faces(checker, inp, ans, out, kind, verdict, words, expected_start)

        # CMS, whose output file has a name where the other faces read standard input.
        done = self.cms(checker, inp, ans, out)
        err = done.stderr.decode().split("\n")
        words_of = lambda line: line.replace("the output file " + out, "the output")
        if kind == "FAIL":
            self.assertEqual((done.returncode, done.stdout, len(err), err[-1]), (1, b"", 2, ""))
            self.assertEqual(words_of(err[0]), checker + "-cms: " + message.rstrip("\n"))
            return
        self.assertEqual(done.returncode, 0)
        self.assertEqual([words_of(line) for line in err[1:]], ["ADMIN_MESSAGE: " + message.rstrip("\n"), ""])
        if kind == "PC":
            self.assertTrue(math.isclose(float(done.stdout), verdict[1] / verdict[2], rel_tol=1e-15))
        else:
            self.assertEqual(done.stdout, b"1.0\n" if kind == "AC" else b"0.0\n")

    def judge_on_olympiad_faces(self, checker, inp, ans, out, kind, verdict, words, expected_start):
        """ejudge, without and with scoring (of 100 points), and DMOJ's two types, as their runners
        read the checker."""
        program = lambda face: [os.path.join(BIN, checker + face)]
        whole = kind == "AC" or (kind == "PC" and verdict[1] == verdict[2])
        status = "OK" if whole else {"WA": "WA", "PE": "PE", "FAIL": "CF", "PC": "WA"}[kind]
        judged = ejudge_check(program("-ejudge"), inp, out, ans)
        self.assertEqual(judged[:2], (status, None), judged)
        score = None if kind == "FAIL" else 100 if whole else verdict[1] * 100 // verdict[2] if kind == "PC" else 0
        scored = ejudge_check(program("-ejudge"), inp, out, ans, scoring=100)
        self.assertEqual(scored[:2], (status, score), scored)
        for log in (judged[2], scored[2]):
            self.assertEqual(log.count("\n"), 1, log)
            if kind == "FAIL":
                self.assertTrue(log.startswith(checker + "-ejudge: failure of the check"), log)
            else:
                self.assertTrue(log.startswith(expected_start), log)
            if words is not None:
                self.assertIn(words, log.replace("the output file " + out, "the output"))
        result = "IE" if kind == "FAIL" else "AC" if whole else "WA"
        for face, type_ in (("-dmoj", "default"), ("-dmoj-scored", "peg")):
            got, share, feedback, errors = dmoj_check(program(face), inp, out, ans, kind=type_)
            if type_ == "peg" and kind == "PC" and 0 < verdict[1] < verdict[2]:
                self.assertEqual((got, share, feedback), ("PC", verdict[1] / verdict[2], ""))
                continue
            self.assertEqual((got, share), (result, None), (face, feedback, errors))
            if kind == "FAIL":
                self.assertTrue(errors.startswith(checker + face + ": failure of the check"), errors)
                continue
            # One line at most, the contestant's own message or the verdict's words, never the jury's.
            self.assertLessEqual(feedback.count("\n"), 1, feedback)
            if words is not None and kind != "AC":
                self.assertNotIn(words, feedback)

    def run_table(self, checker, cases):
        for case in cases:
            with self.subTest(checker=checker, case=case[0]):
                self.judge(checker, case)

    def test_shortest_path(self):
        # 1 - 2 - 3 costs 3 + 4; the direct edge 1 - 3 costs 10; 1 - 2 also 5; 4 stands alone.
        graph = b"4 4\n1 2 3\n2 3 4\n1 3 10\n2 1 5\n"
        inp = graph + b"1 3\n"
        ans = b"7\n3\n1 2 3\n"
        self.run_table("shortest_path", [
            ("a shortest path", inp, ans, b"7 3 1 2 3\n", "AC", "a shortest path of length 7"),
            ("across lines", inp, ans, b"7\n3\n1\n2\n3\n\n", "AC"),
            ("only the answer's first number is read", inp, b"7 anything\n", b"7 3 1 2 3\n", "AC"),
            ("a longer path, rightly measured", inp, ans, b"10 2 1 3\n", "WA", "is not the shortest"),
            ("unreachable, says the output", inp, ans, b"-1\n", "WA"),
            ("starts elsewhere", inp, ans, b"7 3 2 1 3\n", "WA", "starts at 2"),
            ("ends elsewhere", inp, ans, b"3 2 1 2\n", "WA", "ends at 2"),
            ("a step without an edge", inp, ans, b"7 3 1 4 3\n", "WA", "follows no edge"),
            ("a length that is not the path's", inp, ans, b"8 3 1 2 3\n", "WA", "length is 7, not 8"),
            ("t unreachable, rightly said", graph + b"1 4\n", b"-1\n", b"-1\n", "AC"),
            ("one vertex, s = t", graph + b"2 2\n", b"0\n", b"0 1 2\n", "AC"),
            ("a missing vertex", inp, ans, b"7 3 1 2\n", "PE", "ends where an integer (a vertex of the path)"),
            ("a malformed vertex", inp, ans, b"7 3 1 2 x\n", "PE", '"x" where an integer'),
            ("a count of none", inp, ans, b"7 0\n", "PE", "from 1 to 1000000"),
            ("a vertex beyond n", inp, ans, b"7 3 1 2 5\n", "PE", "from 1 to 4"),
            ("a length below -1", inp, ans, b"-2\n", "PE"),
            ("a length beyond 2^63 - 1", inp, ans, b"9223372036854775808 3 1 2 3\n", "PE"),
            ("more than the path", inp, ans, b"7 3 1 2 3 3\n", "PE", "more than blanks"),
            ("more after -1 comes before its verdict", inp, ans, b"-1 5\n", "PE"),
            ("an empty output", inp, ans, b"", "PE"),
            ("a shorter path than the jury's", inp, b"8\n", b"7 3 1 2 3\n", "FAIL", "shorter than the answer's 8"),
            ("a path where the jury sees none", inp, b"-1\n", b"7 3 1 2 3\n", "FAIL", "cannot be reached"),
            ("a malformed input", b"4 x\n", ans, b"7 3 1 2 3\n", "FAIL", "the input file"),
            ("an edge beyond n", b"4 1\n1 9 3\n1 3\n", ans, b"-1\n", "FAIL", "an edge's v"),
            ("an empty answer", inp, b"", b"7 3 1 2 3\n", "FAIL", "the answer file"),
            ("a malformed answer", inp, b"seven\n", b"7 3 1 2 3\n", "FAIL", '"seven"'),
            ("an empty answer, an empty output", inp, b"", b"", "FAIL", "the answer file"),
            ("an empty answer, a malformed output", inp, b"", b"x\n", "FAIL", "the answer file"),
        ])

    def test_reals(self):
        inp = b"3\n"
        ans = b"1 2.5 -3e5\n"
        self.run_table("reals", [
            ("the same", inp, ans, b"1 2.5 -300000\n", "AC"),
            ("within the absolute tolerance", inp, ans, b"1.0000009 2.5 -3e5\n", "AC"),
            ("within the relative tolerance", inp, ans, b"1 2.5 -300000.29\n", "AC"),
            ("every form of a real", inp, ans, b"+1. 25e-1 -.3E6\n", "AC"),
            ("beyond both", inp, ans, b"1 2.500003 -3e5\n", "WA", "number 2: 2.500003, the answer 2.5"),
            ("the first that is not close", inp, ans, b"2 3 4\n", "WA", "number 1:"),
            ("nan", inp, ans, b"1 2.5 nan\n", "PE", '"nan" where a real number'),
            ("a comma", inp, ans, b"1,0 2.5 -3e5\n", "PE"),
            ("beyond a double", inp, ans, b"1 2.5 -1e999\n", "PE", "beyond a double's range"),
            ("one short", inp, ans, b"1 2.5\n", "PE", "ends where a real number"),
            ("one more", inp, ans, b"1 2.5 -3e5 4\n", "PE"),
            ("a malformed real after a wrong one", inp, ans, b"1 9 x\n", "PE"),
            ("a short answer", inp, b"1 2.5\n", b"1 2.5 -3e5\n", "FAIL", "the answer file"),
            # Read in turn, a short answer is the jury's fault whatever the output holds.
            ("a short answer, the output shorter still", inp, b"1 2.5\n", b"1\n", "FAIL", "the answer file"),
            ("a short answer, an empty output", inp, b"1 2.5\n", b"", "FAIL", "the answer file"),
            ("a short answer, a malformed output", inp, b"1 2.5\n", b"1 x\n", "FAIL", "the answer file"),
            ("n of none", b"0\n", ans, b"1\n", "FAIL", "from 1 to 1000000"),
        ])

    def test_partial(self):
        inp = b"4\n"
        ans = b"1 2 3 4 and more that is not read\n"
        many = b"200\n", b" ".join(b"%d" % i for i in range(200)) + b"\n"
        self.run_table("partial", [
            ("all", inp, ans, b"1 2 3 4\n", "AC"),
            ("none", inp, ans, b"0 0 0 0\n", "WA"),
            ("half", inp, ans, b"1 2 0 0\n", ("PC", 2, 4)),
            ("a quarter", inp, ans, b"0 0 0 4\n", ("PC", 1, 4)),
            ("three of four", inp, ans, b"1 2 3 0\n", ("PC", 3, 4)),
            ("one of 200 is still a percent", many[0], many[1], b"0 " + b"0 " * 199, ("PC", 1, 200)),
            ("one short", inp, ans, b"1 2 3\n", "PE"),
            ("one more", inp, ans, b"1 2 3 4 5\n", "PE"),
            ("a short answer", inp, b"1 2 3\n", b"1 2 3 4\n", "FAIL"),
        ])

    def test_the_contestant_sees_only_their_own_message(self):
        inp, ans, out = self.files(b"4\n", b"1 2 3 4\n", b"1 2 0 0\n")
        done = self.kattis("partial", inp, ans, out, "--scoring=multiplier")
        self.assertEqual(done.returncode, 42)
        self.assertEqual(self.feedback_file("teammessage.txt"), "2 of 4 numbers are right\n")
        done = self.cms("partial", inp, ans, out)
        self.assertEqual(done.stderr.decode().split("\n")[0], "2 of 4 numbers are right")
        # Without one, CMS's own text and no teammessage.txt.
        out = self.write("out", b"1 2 3 4\n")
        self.kattis("partial", inp, ans, out)
        self.assertIsNone(self.feedback_file("teammessage.txt"))
        self.assertEqual(self.cms("partial", inp, ans, out).stderr.decode().split("\n")[0], "translate:success")

    def test_the_fault_rules_hold_in_every_face(self):
        inp, ans, out = self.files(b"2\n", b"1 2\n", b"1 2\n")

        def closed():
            for fd in (0, 1, 2):
                os.close(fd)

        # Standard descriptors closed at the start: none of them can become a checked file.
        self.assertEqual(subprocess.run([os.path.join(BIN, "partial"), inp, out, ans], preexec_fn=closed,
                                        timeout=TIMEOUT).returncode, 0)
        self.assertEqual(subprocess.run([os.path.join(BIN, "partial-kattis"), inp, ans, self.feedback + "/"],
                                        preexec_fn=closed, timeout=TIMEOUT).returncode, 1)
        self.assertEqual(self.feedback_file("judgemessage.txt").split(":")[0], "failure of the check")
        self.assertEqual(subprocess.run([os.path.join(BIN, "partial-cms"), inp, ans, out], preexec_fn=closed,
                                        timeout=TIMEOUT).returncode, 1)

        # The output named as the result file, or a feedback file that is the answer: never written.
        done = self.console("partial", inp, out, ans, out)
        self.assertEqual((done.returncode, self.read(out)), (5, b"1 2\n"))
        os.unlink(os.path.join(self.feedback, "judgemessage.txt"))
        os.symlink(ans, os.path.join(self.feedback, "judgemessage.txt"))
        with open(out, "rb") as stdin:
            done = subprocess.run([os.path.join(BIN, "partial-kattis"), inp, ans, self.feedback + "/"],
                                  stdin=stdin, capture_output=True, timeout=TIMEOUT)
        self.assertEqual((done.returncode, self.read(ans)), (1, b"1 2\n"))
        os.unlink(os.path.join(self.feedback, "judgemessage.txt"))

        # The result file replaced whole.
        result = self.write("result", b"an old result that is much longer than the new one\r\n" * 10)
        self.assertEqual(self.console("partial", inp, out, ans, result).returncode, 0)
        self.assertEqual(self.read(result), b".Result Number = 0\r\n.Result Description = ok\r\n"
                                            b".Check Comments = all 2 numbers\r\n")

        # A FIFO output with no writer reads as empty, at once: no face waits for it.
        fifo = os.path.join(self.dir, "fifo")
        os.mkfifo(fifo)
        self.assertEqual(self.console("partial", inp, fifo, ans).returncode, 2)
        done = self.cms("partial", inp, ans, fifo)
        self.assertEqual((done.returncode, done.stdout), (0, b"0.0\n"))

    def test_every_face_is_linked_statically(self):
        # No program interpreter: the programs need no library of the judgehost's.
        if OPTIONS.flags:
            self.skipTest("a sanitizer's build links dynamically")
        for checker in ("shortest_path", "reals", "partial"):
            for face in ("", "-kattis", "-cms", "-ejudge", "-dmoj", "-dmoj-scored"):
                with open(os.path.join(BIN, checker + face), "rb") as f:
                    self.assertFalse(has_program_interpreter(f.read()), checker + face)

    def test_help_and_version_in_every_face(self):
        for face in ("-kattis", "-cms", "-ejudge", "-dmoj", "-dmoj-scored"):
            done = subprocess.run([os.path.join(BIN, "reals" + face), "--help"], capture_output=True,
                                  timeout=TIMEOUT)
            self.assertEqual(done.returncode, 0)
            first = b"<answer>" if face == "-dmoj-scored" else b"<input>"
            self.assertTrue(done.stdout.startswith(b"usage: reals%s %s " % (face.encode(), first)), done.stdout)
            done = subprocess.run([os.path.join(BIN, "reals" + face), "--version"], capture_output=True,
                                  timeout=TIMEOUT)
            self.assertEqual(done.stdout, b"reals%s (tablecheck) %s\n" % (face.encode(), OPTIONS.version.encode()))
            # A checker's own version (tablecheck_add_checker's VERSION) beside the library's.
            done = subprocess.run([os.path.join(BIN, "shortest_path" + face), "--version"], capture_output=True,
                                  timeout=TIMEOUT)
            self.assertEqual(done.stdout,
                             b"shortest_path%s 1.0 (tablecheck %s)\n" % (face.encode(), OPTIONS.version.encode()))
        # The console face's help is its usage, a failure of the check.
        done = subprocess.run([os.path.join(BIN, "reals")], capture_output=True, timeout=TIMEOUT)
        self.assertEqual(done.returncode, 5)
        self.assertIn(b"reals <input file> <output file> <answer file> [<result file>]", done.stderr)

    def test_an_argument_the_checker_does_not_take_is_a_failure(self):
        inp, ans, out = self.files(b"1\n", b"1\n", b"1\n")
        done = self.kattis("partial", inp, ans, out, "float_tolerance", "1e-6")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(self.feedback_file("judgemessage.txt"),
                         "failure of the check: the argument float_tolerance is not one that this checker takes\n")
        # Empty words, as a judge that splits flags on single spaces passes them, are none; the
        # default validator's flags of text comparison, which BAPCtools passes, mean nothing here.
        self.assertEqual(self.kattis("partial", inp, ans, out, "", "", "case_sensitive",
                                     "space_change_sensitive").returncode, 42)


class Validators(unittest.TestCase):
    """The example input validators through both of a validator's faces."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="examples-validators-")
        self.dir = self.scratch.name
        self.addCleanup(self.scratch.cleanup)

    def kattis(self, validator, data, *extra):
        return subprocess.run([os.path.join(BIN, validator + "-kattis"), *extra], input=data,
                              capture_output=True, timeout=TIMEOUT)

    def console(self, validator, data, *extra):
        path = os.path.join(self.dir, "in")
        with open(path, "wb") as f:
            f.write(data)
        return subprocess.run([os.path.join(BIN, validator), path, *extra], capture_output=True, timeout=TIMEOUT)

    def test_every_byte_counts(self):
        # input, valid, the reason's words where it is not
        cases = [
            (b"2 3\n", True, None),
            (b"100 1\n", True, None),
            (b"2 3", False, b"the input ends where a line feed is expected"),
            (b"2  3\n", False, b'holds " " where an integer in its one form (C) is expected'),
            (b" 2 3\n", False, b'where an integer in its one form (R) is expected'),
            (b"02 3\n", False, b'holds "02" where an integer in its one form (R) is expected'),
            (b"-0 3\n", False, b'"-0"'),
            (b"+2 3\n", False, b'"+2"'),
            (b"2 101\n", False, b'holds "101" where an integer in its one form (C) from 1 to 100 is expected'),
            (b"0 3\n", False, b"from 1 to 100"),
            (b"2 99999999999999999999\n", False, b"from 1 to 100"),
            (b"2 3\n\n", False, b'holds "\\x0A" where the end of the file is expected'),
            (b"2 3\r\n", False, b'holds "\\x0D" where a line feed is expected'),
            (b"2\t3\n", False, b"one space"),
            (b"", False, b"ends where an integer in its one form (R) is expected"),
            # A byte 26 is a byte like any other, where a checker's file would end at it.
            (b"2 3\n\x1aJUNK", False, b'holds "\\x1A" where the end of the file is expected'),
            (b"2 3\x1a\n", False, b'holds "\\x1A" where a line feed is expected'),
            (b"2 \x1a3\n", False, b'holds "\\x1A" where an integer in its one form (C) is expected'),
            (b"\x1a", False, b'holds "\\x1A" where an integer in its one form (R) is expected'),
        ]
        for data, valid, words in cases:
            with self.subTest(data=data):
                done = self.kattis("table_input", data)
                self.assertEqual(done.returncode, 42 if valid else 43, done.stderr)
                if words is not None:
                    self.assertIn(words, done.stderr)
                    self.assertEqual(done.stderr.count(b"\n"), 1, done.stderr)
                done = self.console("table_input", data)
                self.assertEqual(done.returncode, 0 if valid else 1, done.stderr)
                self.assertIn(b"is valid" if valid else b"is invalid", done.stdout + done.stderr)

    def test_an_input_that_cannot_be_read_is_no_verdict(self):
        # Missing, or a folder: the console cannot judge it (5), as every other face fails.
        for path in (os.path.join(self.dir, "no-such-input"), self.dir):
            with self.subTest(path=path):
                done = subprocess.run([os.path.join(BIN, "table_input"), path], capture_output=True,
                                      timeout=TIMEOUT)
                self.assertEqual(done.returncode, 5, done.stderr)
                self.assertNotIn(b"is invalid", done.stderr)

    def test_each_task_and_its_arguments(self):
        graph = b"4 4\n1 2 3\n2 3 4\n1 3 10\n2 1 5\n1 3\n"
        self.assertEqual(self.kattis("shortest_path_input", graph).returncode, 42)
        self.assertEqual(self.kattis("shortest_path_input", graph.replace(b"1 3 10", b"1 5 10")).returncode, 43)
        self.assertEqual(self.kattis("shortest_path_input", b"4 0\n1 3\n").returncode, 42)
        self.assertEqual(self.kattis("count_input", b"1000000\n").returncode, 42)
        self.assertEqual(self.kattis("count_input", b"6\n", "--most", "5").returncode, 43)
        self.assertEqual(self.kattis("count_input", b"5\n", "", "--most", "5").returncode, 42)
        # An argument that the validator does not take: it cannot judge.
        self.assertEqual(self.kattis("count_input", b"5\n", "--fewest", "5").returncode, 1)
        self.assertEqual(self.console("count_input", b"5\n", "--most", "x").returncode, 5)

    def test_an_answer_validator_holds_the_answer_to_its_layout(self):
        inp = os.path.join(self.dir, "in")
        with open(inp, "wb") as f:
            f.write(b"3\n")
        for answer, code in ((b"1 4 9\n", 42), (b"1  4 9\n", 43), (b"1 4\n", 43), (b"1 4 9", 43),
                             (b"1 4 9\n\n", 43), (b"1 04 9\n", 43), (b"1 4 10000000001\n", 43)):
            with self.subTest(answer=answer):
                done = subprocess.run([os.path.join(BIN, "partial_answer-answer"), inp], input=answer,
                                      capture_output=True, timeout=TIMEOUT)
                self.assertEqual(done.returncode, code, done.stderr)
                if code == 43:
                    self.assertTrue(done.stderr.startswith(b"partial_answer-answer: "), done.stderr)
        # A fault of the input is the jury's own, not the answer's: it cannot judge.
        with open(inp, "wb") as f:
            f.write(b"x\n")
        done = subprocess.run([os.path.join(BIN, "partial_answer-answer"), inp], input=b"1\n",
                              capture_output=True, timeout=TIMEOUT)
        self.assertEqual(done.returncode, 1, done.stderr)

    def test_the_constraints_file_holds_each_bound_with_its_extremes(self):
        constraints = os.path.join(self.dir, "constraints")
        done = self.kattis("table_input", b"100 1\n", "--constraints_file", constraints)
        self.assertEqual(done.returncode, 42, done.stderr)
        with open(constraints) as f:
            self.assertEqual(f.read(), "table_input-kattis:R R 0 1 100 100 1 100\n"
                                       "table_input-kattis:C C 1 0 1 1 1 100\n")
        graph = b"3 2\n1 2 0\n2 3 7\n1 3\n"
        self.assertEqual(self.kattis("shortest_path_input", graph, "--constraints_file", constraints).returncode, 42)
        with open(constraints) as f:
            lines = f.read().splitlines()
        self.assertIn("shortest_path_input-kattis:w w 1 0 0 7 0 1000000000", lines)
        self.assertIn("shortest_path_input-kattis:u u 1 0 1 2 1 3", lines)

    def test_a_validators_faces_are_linked_statically(self):
        if OPTIONS.flags:
            self.skipTest("a sanitizer's build links dynamically")
        for validator in ("table_input", "table_input-kattis"):
            with open(os.path.join(BIN, validator), "rb") as f:
                self.assertFalse(has_program_interpreter(f.read()), validator)


class Packages(unittest.TestCase):
    """The example tasks' packages, laid out by tablecheck-package with their checker and input validator,
    judged as the package format's tools judge them: the input validator on every input, the checker on
    every answer as an output and on every submission's output."""

    TASKS = [
        ("shortest_path", "shortest_path", "shortest_path_input", None),
        ("reals", "reals", "count_input", None),
        ("partial", "partial", "count_input", "partial_answer"),
    ]

    def judge(self, package, layout, checker, validator, answer_validator, scores):
        data = os.path.join(package, "data")
        cases = sorted(os.path.join(root, name[:-3]) for root, _, names in os.walk(data)
                       for name in names if name.endswith(".in"))
        self.assertTrue(cases)
        run = os.path.join(package, "output_validator" if layout == "2025-09" else
                           os.path.join("output_validators", checker), "run")
        flags = ["--scoring=score"] if scores else []
        # The input validator's arguments, as the test groups give them.
        arguments = []
        for group in ("test_group.yaml", "testdata.yaml"):
            path = os.path.join(data, group)
            if os.path.isfile(path):
                with open(path) as f:
                    for line in f:
                        if line.startswith("input_validator_args:"):
                            arguments = [w.strip().strip("'\"")
                                         for w in line.split(":", 1)[1].strip(" []\n").split(",")]
                        elif line.startswith("input_validator_flags:"):
                            arguments = line.split(":", 1)[1].split()
        feedback = os.path.join(package, "..", "feedback")
        os.makedirs(feedback, exist_ok=True)

        def check(case, output):
            with open(output, "rb") as stdin:
                return subprocess.run([run, case + ".in", case + ".ans", feedback + "/", *flags], stdin=stdin,
                                      capture_output=True, timeout=TIMEOUT).returncode

        for case in cases:
            with open(case + ".in", "rb") as stdin:
                done = subprocess.run([os.path.join(package, "input_validators", validator, "run"), *arguments],
                                      stdin=stdin, capture_output=True, timeout=TIMEOUT)
            self.assertEqual(done.returncode, 42, (case, done.stderr))
            self.assertEqual(check(case, case + ".ans"), 42, case)
            if answer_validator is not None and layout == "2025-09":
                with open(case + ".ans", "rb") as stdin:
                    done = subprocess.run([os.path.join(package, "answer_validators", answer_validator, "run"),
                                           case + ".in"], stdin=stdin, capture_output=True, timeout=TIMEOUT)
                self.assertEqual(done.returncode, 42, (case, done.stderr))
        if answer_validator is not None:
            self.assertEqual(os.path.isdir(os.path.join(package, "answer_validators")), layout == "2025-09")
        for kind in sorted(os.listdir(os.path.join(package, "submissions"))):
            for submission in sorted(os.listdir(os.path.join(package, "submissions", kind))):
                codes = []
                for case in cases:
                    output = os.path.join(package, "..", "out")
                    with open(case + ".in", "rb") as stdin, open(output, "wb") as stdout:
                        subprocess.run([sys.executable, os.path.join(package, "submissions", kind, submission)],
                                       stdin=stdin, stdout=stdout, timeout=TIMEOUT, check=True)
                    codes.append(check(case, output))
                with self.subTest(submission=submission, codes=codes):
                    if kind == "accepted":
                        self.assertEqual(set(codes), {42})
                    elif kind == "wrong_answer":
                        self.assertIn(43, codes)
                    else:
                        self.assertEqual(set(codes), {42})  # scored, never rejected

    def test_each_task_laid_out_and_judged_in_both_layouts(self):
        tool = os.path.join(OPTIONS.source, "tools", "tablecheck-package")
        with tempfile.TemporaryDirectory(prefix="examples-packages-") as scratch:
            for task, checker, validator, answer_validator in self.TASKS:
                for layout in ("2025-09", "legacy"):
                    with self.subTest(task=task, layout=layout):
                        package = os.path.join(scratch, layout, task.replace("_", ""))
                        answer_option = [] if answer_validator is None else [
                            "--answer-validator", os.path.join(BIN, answer_validator + "-answer")]
                        done = subprocess.run([sys.executable, tool, "--layout", layout,
                                               "--checker", os.path.join(BIN, checker + "-kattis"),
                                               "--input-validator", os.path.join(BIN, validator + "-kattis"),
                                               *answer_option,
                                               os.path.join(OPTIONS.source, "examples", "packages", task), package],
                                              capture_output=True, timeout=TIMEOUT)
                        self.assertEqual(done.returncode, 0, done.stderr)
                        scores = task == "partial"
                        self.assertEqual(b"the problem scores" in done.stderr, scores, done.stderr)
                        self.assertEqual(b"has no answer validators" in done.stderr,
                                         answer_validator is not None and layout == "legacy", done.stderr)
                        self.assertNotIn(b"is not a valid output", done.stderr)
                        self.judge(package, layout, checker, validator, answer_validator, scores)

    def test_the_interactive_task_laid_out_and_judged_in_both_layouts(self):
        # guess, with its interactor as the output validator: each submission talks with it through
        # the laid out `run`, as a judge connects the two, and gets its verdict on each case.
        tool = os.path.join(OPTIONS.source, "tools", "tablecheck-package")
        with tempfile.TemporaryDirectory(prefix="examples-interactive-") as scratch:
            for task in ("guess", "guess_scored"):
                for layout in ("2025-09", "legacy"):
                    with self.subTest(task=task, layout=layout):
                        package = os.path.join(scratch, layout, task.replace("_", ""))
                        done = subprocess.run([sys.executable, tool, "--layout", layout,
                                               "--checker", os.path.join(BIN, task + "-kattis"),
                                               "--input-validator", os.path.join(BIN, "count_input-kattis"),
                                               os.path.join(OPTIONS.source, "examples", "packages", task), package],
                                              capture_output=True, timeout=TIMEOUT)
                        self.assertEqual(done.returncode, 0, done.stderr)
                        scores = task == "guess_scored"
                        with open(os.path.join(package, "problem.yaml")) as f:
                            self.assertIn("interactive" if layout == "2025-09" else
                                          "validation: custom interactive" + (" score" if scores else ""), f.read())
                        run = os.path.join(package, "output_validator" if layout == "2025-09" else
                                           os.path.join("output_validators", task), "run")
                        self.judge_interactive(package, run, ["--scoring=score"] if scores else [])

    def judge_interactive(self, package, run, flags):
        data = os.path.join(package, "data")
        cases = sorted(os.path.join(root, name[:-3]) for root, _, names in os.walk(data)
                       for name in names if name.endswith(".in"))
        feedback = os.path.join(package, "..", "feedback")
        os.makedirs(feedback, exist_ok=True)
        for case in cases:
            with open(case + ".in", "rb") as stdin:
                done = subprocess.run([os.path.join(package, "input_validators", "count_input", "run"),
                                       "--most", "1000000000"], stdin=stdin, capture_output=True, timeout=TIMEOUT)
            self.assertEqual(done.returncode, 42, (case, done.stderr))
        for kind in sorted(os.listdir(os.path.join(package, "submissions"))):
            for submission in sorted(os.listdir(os.path.join(package, "submissions", kind))):
                verdicts = []
                for case in cases:
                    to_submission, from_validator = os.pipe()
                    from_submission, to_validator = os.pipe()
                    score = os.path.join(feedback, "score.txt")
                    if os.path.exists(score):
                        os.unlink(score)
                    validator = subprocess.Popen([run, case + ".in", case + ".ans", feedback + "/", *flags],
                                                 stdin=from_submission, stdout=from_validator)
                    user = subprocess.Popen([sys.executable, os.path.join(package, "submissions", kind, submission)],
                                            stdin=to_submission, stdout=to_validator, stderr=subprocess.DEVNULL)
                    for end in (to_submission, from_validator, from_submission, to_validator):
                        os.close(end)
                    # The judges' rule: the validator's rejection where it ends first, else the
                    # submission's crash, else the validator's verdict.
                    ended = []
                    while len(ended) < 2:
                        pid, status = os.wait()
                        ended.append((pid, os.WEXITSTATUS(status) if os.WIFEXITED(status) else -1))
                    codes = dict(ended)
                    validator_first = ended[0][0] == validator.pid
                    validator.returncode, user.returncode = codes[validator.pid], codes[user.pid]
                    self.assertIn(codes[validator.pid], (42, 43), (submission, case))
                    if codes[validator.pid] == 43 and validator_first:
                        verdicts.append("WA")
                    elif codes[user.pid] != 0:
                        verdicts.append("RTE")
                    else:
                        verdicts.append("WA" if codes[validator.pid] == 43 else "AC")
                    if verdicts[-1] == "AC" and flags:
                        with open(score) as f:
                            verdicts[-1] = "AC(%s)" % f.read().strip()
                with self.subTest(submission=submission, verdicts=verdicts):
                    if kind == "accepted":
                        self.assertEqual(set(verdicts), {"AC(1)"} if flags else {"AC"})
                    elif kind == "partially_accepted":
                        self.assertTrue(all(v.startswith("AC(") for v in verdicts), verdicts)
                        self.assertNotEqual(set(verdicts), {"AC(1)"})
                    elif kind == "wrong_answer":
                        self.assertIn("WA", verdicts)
                    else:
                        self.assertIn("RTE", verdicts)

    def test_the_templates_table_task_with_its_input_validator(self):
        # tablecheck's own checker, with the table task's input validator on the library beside the
        # template's own: every input that the template holds valid is valid, every invalid one invalid.
        tool = os.path.join(OPTIONS.source, "tools", "tablecheck-package")
        template = os.path.join(OPTIONS.source, "examples", "problem-package")
        with tempfile.TemporaryDirectory(prefix="examples-template-") as scratch:
            package = os.path.join(scratch, "table")
            done = subprocess.run([sys.executable, tool, "--programs", OPTIONS.build,
                                   "--input-validator", os.path.join(BIN, "table_input-kattis"), template, package],
                                  capture_output=True, timeout=TIMEOUT)
            self.assertEqual(done.returncode, 0, done.stderr)
            inputs = sorted(os.path.join(root, name) for root, _, names in os.walk(os.path.join(package, "data"))
                            for name in names if name.endswith(".in"))
            self.assertTrue(any("invalid_input" in path for path in inputs))
            for path in inputs:
                codes = []
                for command in ([os.path.join(package, "input_validators", "table_input", "run")],
                                [sys.executable, os.path.join(package, "input_validators", "validate.py")]):
                    with open(path, "rb") as stdin:
                        codes.append(subprocess.run(command, stdin=stdin, capture_output=True,
                                                    timeout=TIMEOUT).returncode)
                with self.subTest(input=os.path.relpath(path, package)):
                    self.assertEqual(codes, [43, 43] if "invalid_input" in path else [42, 42])


class Build(unittest.TestCase):
    PUBLIC = ["checker.h", "finish.h", "generate.h", "interact.h", "random.h", "readers.h", "short_string.h", "streams.h",
              "tablecheck.h", "text.h", "validate.h", "verdict.h", "version.h"]

    def test_the_installed_headers_are_the_jurys_api_alone(self):
        include = os.path.join(PREFIX, "include")
        self.assertEqual(sorted(os.listdir(include)), ["tablecheck"])
        self.assertEqual(sorted(os.listdir(os.path.join(include, "tablecheck"))), self.PUBLIC)
        # What the one header brings in: itself, its fellows and the standard
        # library; nothing of the library's insides, the processor or the system.
        with tempfile.TemporaryDirectory(prefix="examples-api-") as scratch:
            source = os.path.join(scratch, "api.cc")
            with open(source, "w") as f:
                f.write("#include <tablecheck/tablecheck.h>\n")
            done = subprocess.run([OPTIONS.compiler, "-std=c++17", "-M", "-I", include, source],
                                  capture_output=True, check=True)
            headers = [h for h in done.stdout.decode().replace("\\\n", " ").split()[1:] if h != source]
            own = [h for h in headers if h.startswith(include)]
            self.assertEqual(sorted(os.path.basename(h) for h in own), self.PUBLIC)
            for header in headers:
                self.assertNotRegex(os.path.basename(header), r"intrin|windows|unistd|fcntl|^stat\.h$", header)

    def test_a_checker_in_the_apis_own_names_builds_with_every_warning_an_error(self):
        # The task of partial.cc, written without "using namespace" and built
        # with -Wall -Wextra -Werror against the installed headers.
        with tempfile.TemporaryDirectory(prefix="examples-strict-") as scratch:
            source = os.path.join(scratch, "source")
            os.mkdir(source)
            with open(os.path.join(source, "CMakeLists.txt"), "w") as f:
                f.write("cmake_minimum_required(VERSION 3.16)\nproject(strict LANGUAGES CXX)\n"
                        "find_package(tablecheck REQUIRED)\ntablecheck_add_checker(strict SOURCES strict.cc)\n")
            with open(os.path.join(source, "strict.cc"), "w") as f:
                f.write(
                    "#include <tablecheck/tablecheck.h>\n#include <cstdint>\n#include <string>\n"
                    "void CheckTask() {\n"
                    "  const std::int64_t n = tablecheck::ReadInt(tablecheck::InputStream, 1, 1000, \"n\");\n"
                    "  std::int64_t equal = 0;\n"
                    "  for (std::int64_t i = 0; i < n; ++i) {\n"
                    "    equal += tablecheck::ReadInt64(tablecheck::AnswerStream) ==\n"
                    "             tablecheck::ReadInt64(tablecheck::OutputStream);\n"
                    "  }\n"
                    "  const tablecheck::ShortString word = tablecheck::Format(\"%lld\", static_cast<long long>(equal));\n"
                    "  tablecheck::SetContestantMessage(\"%s right\", tablecheck::Shown(word).c_str());\n"
                    "  tablecheck::FinishPartial(equal, n, \"%lld of %lld\", static_cast<long long>(equal),\n"
                    "                            static_cast<long long>(n));\n"
                    "}\n"
                    "int main(int argc, char** argv) {\n"
                    "  tablecheck::Checker checker;\n  checker.check = CheckTask;\n"
                    "  tablecheck::RunChecker(argc, argv, checker);\n}\n")
            build = os.path.join(scratch, "build")
            strict = "-Wall -Wextra -Werror " + OPTIONS.flags
            subprocess.run([OPTIONS.cmake, "-S", source, "-B", build, "-DCMAKE_PREFIX_PATH=" + PREFIX,
                            "-DCMAKE_CXX_COMPILER=" + OPTIONS.compiler, "-DCMAKE_CXX_FLAGS=" + strict,
                            "-DCMAKE_EXE_LINKER_FLAGS=" + OPTIONS.flags,
                            "-DTABLECHECK_CHECKER_STATIC=" + ("OFF" if OPTIONS.flags else "ON")],
                           check=True, capture_output=True)
            done = subprocess.run([OPTIONS.cmake, "--build", build], capture_output=True)
            self.assertEqual(done.returncode, 0, done.stdout.decode(errors="replace")[-3000:])
            inp, ans, out = (os.path.join(scratch, n) for n in ("in", "ans", "out"))
            for path, data in ((inp, b"2\n"), (ans, b"1 2\n"), (out, b"1 3\n")):
                with open(path, "wb") as f:
                    f.write(data)
            done = subprocess.run([os.path.join(build, "strict-cms"), inp, ans, out], capture_output=True,
                                  timeout=TIMEOUT)
            self.assertEqual((done.returncode, done.stdout), (0, b"0.5\n"), done.stderr)
            self.assertTrue(done.stderr.startswith(b'"1" right\n'), done.stderr)

    def test_a_message_format_that_the_output_could_make_does_not_build(self):
        # FinishWrong(word) with no arguments would let the contestant's output
        # be the format ("%n" writes through the stack): the build refuses it,
        # while the same word as an argument builds.
        with tempfile.TemporaryDirectory(prefix="examples-format-") as scratch:
            for call, builds in (("FinishWrong(word.c_str());", False),
                                 ('FinishWrong("%s", word.c_str());', True)):
                with self.subTest(call=call):
                    source = os.path.join(scratch, "source")
                    shutil.rmtree(source, ignore_errors=True)
                    os.mkdir(source)
                    with open(os.path.join(source, "CMakeLists.txt"), "w") as f:
                        f.write("cmake_minimum_required(VERSION 3.16)\nproject(echo LANGUAGES CXX)\n"
                                "find_package(tablecheck REQUIRED)\ntablecheck_add_checker(echo SOURCES echo.cc)\n")
                    with open(os.path.join(source, "echo.cc"), "w") as f:
                        f.write("#include <tablecheck/tablecheck.h>\n#include <string>\n"
                                "using namespace tablecheck;\n"
                                "void CheckTask() {\n  std::string word;\n  ReadWord(OutputStream, 100, &word);\n"
                                "  " + call + "\n}\n"
                                "int main(int argc, char** argv) { RunChecker(argc, argv, CheckTask); }\n")
                    build = os.path.join(scratch, "build")
                    shutil.rmtree(build, ignore_errors=True)
                    configure = [OPTIONS.cmake, "-S", source, "-B", build, "-DCMAKE_PREFIX_PATH=" + PREFIX,
                                 "-DCMAKE_CXX_COMPILER=" + OPTIONS.compiler]
                    if OPTIONS.flags:
                        configure += ["-DCMAKE_CXX_FLAGS=" + OPTIONS.flags,
                                      "-DCMAKE_EXE_LINKER_FLAGS=" + OPTIONS.flags, "-DTABLECHECK_CHECKER_STATIC=OFF"]
                    subprocess.run(configure, check=True, capture_output=True)
                    done = subprocess.run([OPTIONS.cmake, "--build", build], capture_output=True)
                    self.assertEqual(done.returncode == 0, builds, done.stdout.decode(errors="replace")[-2000:])
                    if not builds:
                        self.assertIn(b"format-security", done.stdout + done.stderr)


class Subproject(unittest.TestCase):
    """The examples built in a project that takes tablecheck in as a subproject, as CMake users do
    besides find_package: with add_subdirectory and with FetchContent."""

    WAYS = {
        "add_subdirectory": "add_subdirectory(\"{source}\" tablecheck)\n",
        "FetchContent": "include(FetchContent)\nFetchContent_Declare(tablecheck SOURCE_DIR \"{source}\")\n"
                        "FetchContent_MakeAvailable(tablecheck)\n",
    }

    def test_a_checker_is_optimised_where_no_build_type_is_given(self):
        with tempfile.TemporaryDirectory(prefix="examples-no-build-type-") as scratch:
            with open(os.path.join(scratch, "CMakeLists.txt"), "w") as f:
                f.write("cmake_minimum_required(VERSION 3.16)\nproject(jury LANGUAGES CXX)\n"
                        "find_package(tablecheck 1.1 REQUIRED)\n"
                        "tablecheck_add_checker(reals SOURCES \"%s\")\n"
                        % os.path.join(os.path.abspath(OPTIONS.source), "examples", "checkers", "reals.cc"))
            build = os.path.join(scratch, "build")
            done = subprocess.run([OPTIONS.cmake, "-S", scratch, "-B", build, "-DCMAKE_PREFIX_PATH=" + PREFIX,
                                   "-DCMAKE_CXX_COMPILER=" + OPTIONS.compiler, "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"],
                                  capture_output=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(os.path.join(build, "compile_commands.json")) as f:
                commands = [c["command"] for c in json.load(f) if c["file"].endswith("reals.cc")]
            self.assertTrue(commands)
            for command in commands:
                self.assertIn(" -O2", command)
                self.assertIn("-DNDEBUG", command)

    def test_the_examples_build_and_judge_in_a_project_of_the_jurys(self):
        source = os.path.abspath(OPTIONS.source)
        for way, lines in self.WAYS.items():
            with self.subTest(way=way), tempfile.TemporaryDirectory(prefix="examples-" + way + "-") as scratch:
                parent = os.path.join(scratch, "jury")
                os.mkdir(parent)
                with open(os.path.join(parent, "CMakeLists.txt"), "w") as f:
                    f.write("cmake_minimum_required(VERSION 3.16)\nproject(jury LANGUAGES CXX)\n" +
                            lines.format(source=source) +
                            "add_subdirectory(\"%s\" examples)\n" % os.path.join(source, "examples", "checkers"))
                build = os.path.join(scratch, "build")
                configure = [OPTIONS.cmake, "-S", parent, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                             "-DCMAKE_CXX_COMPILER=" + OPTIONS.compiler]
                if OPTIONS.flags:
                    configure += ["-DCMAKE_CXX_FLAGS=" + OPTIONS.flags, "-DCMAKE_EXE_LINKER_FLAGS=" + OPTIONS.flags,
                                  "-DTABLECHECK_CHECKER_STATIC=OFF"]
                done = subprocess.run(configure, capture_output=True)
                self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace")[-3000:])
                targets = [name + face for name in ("shortest_path", "reals", "partial")
                           for face in ("", "-kattis", "-cms")]
                done = subprocess.run([OPTIONS.cmake, "--build", build, "-j", "2", "--target"] + targets,
                                      capture_output=True)
                self.assertEqual(done.returncode, 0, done.stdout.decode(errors="replace")[-3000:])
                # No install rule of tablecheck's own comes into the jury's project.
                for folder, _, names in os.walk(build):
                    if "cmake_install.cmake" in names:
                        with open(os.path.join(folder, "cmake_install.cmake")) as f:
                            rules = f.read()
                        self.assertNotIn("tablecheckTargets", rules, folder)
                        self.assertNotIn("tablecheck-package", rules, folder)
                # partial, judged through each face: 1 of 2 numbers right.
                bin_dir = os.path.join(build, "examples")
                inp, ans, out = (os.path.join(scratch, n) for n in ("in", "ans", "out"))
                for path, data in ((inp, b"2\n"), (ans, b"1 2\n"), (out, b"1 3\n")):
                    with open(path, "wb") as f:
                        f.write(data)
                run = lambda *args, **kw: subprocess.run(args, capture_output=True, timeout=TIMEOUT, **kw)
                self.assertEqual(run(os.path.join(bin_dir, "partial"), inp, out, ans).returncode, 6 + 50)
                feedback = os.path.join(scratch, "feedback")
                os.mkdir(feedback)
                with open(out, "rb") as stdin:
                    self.assertEqual(run(os.path.join(bin_dir, "partial-kattis"), inp, ans, feedback + "/",
                                         "--scoring=score", stdin=stdin).returncode, 42)
                with open(os.path.join(feedback, "score.txt"), "rb") as f:
                    self.assertEqual(f.read(), b"0.5\n")
                self.assertEqual(run(os.path.join(bin_dir, "partial-cms"), inp, ans, out).stdout, b"0.5\n")


class Generators(unittest.TestCase):
    """The example generators built against the installed package: every argument in the seed, and
    every failure an exit code 1 with its reason, never a test that looks whole (their bytes are
    pinned on every build by tests/e2e/generators.py)."""

    def generate(self, *args, stdout=subprocess.PIPE):
        return subprocess.run([os.path.join(BIN, args[0])] + list(args[1:]), stdout=stdout,
                              stderr=subprocess.PIPE, timeout=TIMEOUT)

    def test_every_order_of_four_comes_from_some_seed(self):
        orders = {self.generate("permutation", "4", str(seed)).stdout for seed in range(400)}
        self.assertEqual(len(orders), 24)

    def test_every_failure_is_exit_code_1_with_its_reason(self):
        cases = [
            (("uniform", "5", "1", "3"), b"the argument HIGH (the 2nd) is 1, not an integer of [5, "),
            (("uniform", "1", "2"), b"the argument COUNT (the 3rd) is missing"),
            (("uniform", "1", "x", "2"), b"the argument HIGH (the 2nd) is x, not an integer"),
            (("permutation", "-1"), b"the argument N (the 1st) is -1"),
        ]
        for args, reason in cases:
            with self.subTest(args=args):
                done = self.generate(*args)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, b"")
                self.assertIn(args[0].encode() + b": failure of the generator: " + reason, done.stderr)
        # A write that standard output does not take: a full disk, a reader gone.
        if os.path.exists("/dev/full"):
            with open("/dev/full", "wb") as full:
                done = self.generate("permutation", "1000000", stdout=full)
            self.assertEqual(done.returncode, 1)
            self.assertIn(b"standard output does not take the test", done.stderr)
        reader = subprocess.Popen(["head", "-c", "10"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        done = self.generate("permutation", "1000000", stdout=reader.stdin)
        reader.stdin.close()
        reader.wait(timeout=TIMEOUT)
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"standard output does not take the test", done.stderr)

    def test_a_generator_is_linked_statically(self):
        if OPTIONS.flags:
            self.skipTest("a sanitizer's build links dynamically")
        for generator in ("uniform", "permutation"):
            with open(os.path.join(BIN, generator), "rb") as f:
                self.assertFalse(has_program_interpreter(f.read()), generator)


def main():
    global OPTIONS, BIN
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--generator", default="")
    parser.add_argument("--version", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--flags", default="", help="compile and link flags of the library's build (sanitizers)")
    OPTIONS, rest = parser.parse_known_args()
    scratch = tempfile.mkdtemp(prefix="examples-build-")
    try:
        BIN = build_examples(scratch)
        unittest.main(argv=[sys.argv[0]] + rest)
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
