#!/usr/bin/env python3
"""The library's promises through every face, whatever a checker does.

Runs tests/checkers/behaviour.cc, built as every face, with the behaviour that
each case puts in the test's input:

  library.py --checker build/behaviour [--wrapper "qemu-aarch64 -L ..."]

(the faces are CHECKER, CHECKER-kattis and CHECKER-cms).
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile
import unittest

OPTIONS = None
TIMEOUT = 60
OLD_RESULT = b".Result Number = 1\r\n.Result Description = old\r\n.Check Comments = \r\n"


class Run:
    """One face's run: its exit code, standard output and error, and the files it wrote."""

    def __init__(self, done, files):
        self.code = done.returncode
        self.stdout = done.stdout
        self.stderr = done.stderr
        self.files = files

    def __repr__(self):
        return "exit %d, stdout %r, stderr %r, files %r" % (self.code, self.stdout, self.stderr, self.files)


class Library(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="tablecheck-library-")
        self.dir = self.scratch.name
        self.feedback = os.path.join(self.dir, "feedback")
        os.mkdir(self.feedback)

    def tearDown(self):
        self.scratch.cleanup()

    def write(self, name, contents):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(contents)
        return path

    def run_program(self, args, stdin=subprocess.DEVNULL):
        return subprocess.run(OPTIONS.wrap + args, stdin=stdin, capture_output=True, timeout=TIMEOUT)

    def console(self, behaviour, output=b"", answer=b"", result=False):
        """The console face, or with result=True the result file face (the file held OLD_RESULT)."""
        files = [self.write("in", behaviour), self.write("out", output), self.write("ans", answer)]
        if result:
            files.append(self.write("res", OLD_RESULT))
        done = self.run_program([OPTIONS.checker] + files)
        written = {}
        if result:
            with open(files[3], "rb") as f:
                written["res"] = f.read()
        return Run(done, written)

    def kattis(self, behaviour, output=b"", answer=b""):
        for name in os.listdir(self.feedback):
            os.unlink(os.path.join(self.feedback, name))
        inp, ans, out = self.write("in", behaviour), self.write("ans", answer), self.write("out", output)
        with open(out, "rb") as stdin:
            done = self.run_program([OPTIONS.checker + "-kattis", inp, ans, self.feedback + "/"], stdin=stdin)
        written = {}
        for name in sorted(os.listdir(self.feedback)):
            with open(os.path.join(self.feedback, name), "rb") as f:
                written[name] = f.read()
        return Run(done, written)

    def cms(self, behaviour, output=b"", answer=b""):
        inp, ans, out = self.write("in", behaviour), self.write("ans", answer), self.write("out", output)
        return Run(self.run_program([OPTIONS.checker + "-cms", inp, ans, out]), {})

    def test_a_check_that_ends_without_a_verdict_fails_in_every_face(self):
        for behaviour in [b"return", b"exit 0", b"exit 42", b"exit 43", b"quick_exit 0", b"throw", b"throw_int"]:
            with self.subTest(behaviour=behaviour):
                run = self.console(behaviour)
                self.assertEqual(run.code, 5, run)
                self.assertIn(b"without a verdict", run.stderr, run)
                run = self.console(behaviour, result=True)
                self.assertEqual(run.code, 5, run)
                self.assertEqual(run.files["res"], OLD_RESULT, run)
                run = self.kattis(behaviour)
                self.assertEqual(run.code, 1, run)
                self.assertIn(b"without a verdict", run.stderr, run)
                run = self.cms(behaviour)
                self.assertEqual(run.code, 1, run)
                self.assertEqual(run.stdout, b"", run)
        self.assertIn(b"threw an exception: out of cheese", self.kattis(b"throw").stderr)

    def test_an_output_that_is_a_jury_file_is_a_wrong_output_format(self):
        answer = self.write("ans", b"\n")
        link = os.path.join(self.dir, "link")
        os.symlink(answer, link)
        inp = self.write("in", b"ok")
        run = Run(self.run_program([OPTIONS.checker, inp, link, answer]), {})
        self.assertEqual(run.code, 2, run)
        run = Run(self.run_program([OPTIONS.checker + "-cms", inp, answer, link]), {})
        self.assertEqual((run.code, run.stdout), (0, b"0.0\n"), run)
        self.assertIn(b"ADMIN_MESSAGE: wrong output format: the output file " + link.encode() +
                      b" is the answer file " + answer.encode() + b" of the jury's", run.stderr)
        # The problem package format's judge hands the output over itself, and
        # checks its answers as outputs by handing over the answer.
        with open(answer, "rb") as stdin:
            run = Run(self.run_program([OPTIONS.checker + "-kattis", inp, answer, self.feedback + "/"],
                                       stdin=stdin), {})
        self.assertEqual(run.code, 42, run)


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True)
    parser.add_argument("--wrapper", default="")
    OPTIONS, rest = parser.parse_known_args()
    OPTIONS.wrap = shlex.split(OPTIONS.wrapper)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
