#!/usr/bin/env python3
"""The contracts of the two front-ends for other judges, run against the built binaries:

  tablecheck-kattis <input> <answer> <feedback_dir> [flags] < output
      exit 42 accepted, 43 wrong answer or wrong output format, 1 a failure of the check (reason on
      standard error); judgemessage.txt in the feedback folder, never teammessage.txt.
  tablecheck-cms <input> <correct_output> <contestant_output> [ignored]
      standard output "1.0" or "0.0"; standard error "translate:success" or "translate:wrong", then
      "ADMIN_MESSAGE: ..."; a failure of the check exits non-zero with its reason on standard error.

The one-cell table of tests/e2e/cells.tsv is run through both, so that they compare exactly as the
checker does.

  frontends.py --kattis build/tablecheck-kattis --cms build/tablecheck-cms
"""

import argparse
import os
import resource
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from run import cell_rows

OPTIONS = None
HERE = os.path.dirname(os.path.abspath(__file__))


class FrontEnds(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="tablecheck-frontends-")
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

    def kattis(self, input_bytes, answer_bytes, output_bytes, *extra, feedback=None, pipe=False, **kwargs):
        """Runs the validator; returns (exit code, judgemessage.txt or None, standard error)."""
        for name in os.listdir(self.feedback):
            os.unlink(os.path.join(self.feedback, name))
        args = OPTIONS.wrap + [OPTIONS.kattis, self.write("in", input_bytes), self.write("ans", answer_bytes),
                self.feedback + "/" if feedback is None else feedback, *extra]
        if pipe:
            done = subprocess.run(args, input=output_bytes, capture_output=True, timeout=60, **kwargs)
        else:
            with open(self.write("out", output_bytes), "rb") as stdin:
                done = subprocess.run(args, stdin=stdin, capture_output=True, timeout=60, **kwargs)
        self.assertEqual(done.stdout, b"")
        left = sorted(os.listdir(self.feedback))
        self.assertIn(left, ([], ["judgemessage.txt"]))  # never teammessage.txt, nothing stray
        message = None
        if left:
            with open(os.path.join(self.feedback, "judgemessage.txt"), "rb") as f:
                message = f.read().decode("utf-8")
        return done.returncode, message, done.stderr.decode("utf-8")

    def cms(self, input_bytes, answer_bytes, output_bytes, *extra, **kwargs):
        """Runs the checker; returns (exit code, standard output, standard error lines)."""
        args = OPTIONS.wrap + [OPTIONS.cms, self.write("in", input_bytes), self.write("ans", answer_bytes),
                self.write("out", output_bytes), *extra]
        done = subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, timeout=60, **kwargs)
        return done.returncode, done.stdout, done.stderr.decode("utf-8").split("\n")

    def test_both_compare_the_table_of_cells_as_the_checker_does(self):
        for _, answer, output, verdict in cell_rows():
            with self.subTest(answer=answer, output=output):
                code, message, err = self.kattis(b"1 1\n", answer, output)
                cms_code, cms_out, cms_err = self.cms(b"1 1\n", answer, output)
                if verdict == "agrees":
                    self.assertEqual((code, message, err), (42, "accepted\n", ""))
                    self.assertEqual((cms_code, cms_out, cms_err),
                                     (0, b"1.0\n", ["translate:success", "ADMIN_MESSAGE: accepted", ""]))
                elif verdict == "wrong":
                    self.assertEqual((code, err), (43, ""))
                    self.assertTrue(message.startswith("wrong answer"), message)
                    self.assertEqual((cms_code, cms_out, cms_err[0], cms_err[2:]),
                                     (0, b"0.0\n", "translate:wrong", [""]))
                    self.assertEqual(cms_err[1], "ADMIN_MESSAGE: " + message.rstrip("\n"))
                else:
                    failure = ("failure of the check: the answer file %s ends at row 1, column 1, before the table does"
                               % os.path.join(self.dir, "ans"))
                    self.assertEqual((code, message, err), (1, failure + "\n", "tablecheck-kattis: " + failure + "\n"))
                    self.assertEqual((cms_code, cms_out, cms_err), (1, b"", ["tablecheck-cms: " + failure, ""]))

    def test_the_diagnosis_names_the_cell_and_the_reason(self):
        """Every verdict and every fault that a front-end explains, in English, with tokens shown as UTF-8
        where they are printable and escaped where they are not."""
        inp = os.path.join(self.dir, "in")
        ans = os.path.join(self.dir, "ans")
        cases = [
            (b"1 2\n", b"1 2\n", b"1. 2.0\n", 42, "accepted"),
            (b"2 2\n", b"1 2 3 4\n", b"1. 2. 3. 4\n", 43,
             'wrong answer at row 2, column 2: the answer "4." (as extended to meet the output), the output "4"'),
            (b"1 2\n", b"2.5 x\n", b"2.51 x\n", 43,
             'wrong answer at row 1, column 1: the answer "2.50" (as extended to meet the output), the output "2.51"'),
            (b"1 1\n", b"2.5\n", b"2.4\n", 43,
             'wrong answer at row 1, column 1: the answer "2.5", the output "2.4"'),
            (b"2 3\n", b"1 2 3 4 5 6\n", b"1. 2. 3. 4.\n", 43,
             'wrong answer: the output ends at row 2, column 2, where the answer is "5."'),
            # Controls, DEL, C1 and invalid UTF-8 escaped; a backslash and a quote escaped as such.
            (b"1 1\n", b"-\n", b"\x1b[2J\\\"\x7f\xc2\x85\xb0\xff\n", 43,
             'wrong answer at row 1, column 1: the answer "-", the output "\\x1B[2J\\\\\\"\\x7F\\xC2\\x85\\xB0\\xFF"'),
            # Printable UTF-8 as it stands: Cyrillic, a Unicode minus, CJK; a line separator escaped.
            ("1 2\n".encode(), "пять −2.25\n".encode(), "пять. −2.250\n".encode(), 42, "accepted"),
            # The rule's extension only where the output begins with the answer: nothing made up.
            (b"1 1\n", "пять\n".encode(), "пЯть\u2028\n".encode(), 43,
             'wrong answer at row 1, column 1: the answer "пять", the output "пЯть\\xE2\\x80\\xA8"'),
            (b"1 1\n", b"1.5\n", b"\xef\xbb\xbf1.5\n", 43,
             'wrong answer at row 1, column 1: the answer "1.5", the output "\\xEF\\xBB\\xBF1.5" '
             '(which begins with a byte-order mark)'),
            (b"1 1\n", "−2.25\n".encode(), "−2.3\n".encode(), 43,
             'wrong answer at row 1, column 1: the answer "−2.25", the output "−2.3"'),
            (b"1 1\n", b"7\n", b"7. 8\n", 43, "wrong output format: more than the table in the output, after row 1, column 1"),
            (b"0 0\n", b"", b"8\n", 43, "wrong output format: more than the table in the output, which is empty"),
            (b"2 1\n", b"7 8\n", b"7. " + b"8" * 300 + b"\n", 43,
             "wrong output format: a token of more than 255 bytes at row 2, column 1"),
            # The jury's faults: the file and the cause.
            (b"", b"1\n", b"1.\n", 1,
             "failure of the check: the input file %s ends where the table's size is expected" % inp),
            (b"1 x\n", b"1\n", b"1.\n", 1,
             'failure of the check: the input file %s holds "x" where an integer (the table\'s size) is expected' % inp),
            (b"1 40000\n", b"1\n", b"1.\n", 1,
             "failure of the check: the input file %s gives a table size outside -32768 to 32767" % inp),
            (b"1 " + b"1" * 300, b"1\n", b"1.\n", 1,
             "failure of the check: the input file %s holds a token of more than 255 bytes where the table's size "
             "stands" % inp),
            (b"1 2\n", b"1\n", b"1. 2.\n", 1,
             "failure of the check: the answer file %s ends at row 1, column 2, before the table does" % ans),
            (b"1 2\n", b"1 " + b"1" * 256, b"1. 1.\n", 1,
             "failure of the check: the answer file %s holds a token of more than 255 bytes at row 1, column 2" % ans),
            # A short answer is never masked by a difference before it.
            (b"1 3\n", b"1 2\n", b"1. 7. 3.\n", 1,
             "failure of the check: the answer file %s ends at row 1, column 3, before the table does" % ans),
        ]
        for input_bytes, answer, output, code, text in cases:
            with self.subTest(text=text):
                if code == 1:
                    self.assertEqual(self.kattis(input_bytes, answer, output),
                                     (1, text + "\n", "tablecheck-kattis: " + text + "\n"))
                    self.assertEqual(self.cms(input_bytes, answer, output), (1, b"", ["tablecheck-cms: " + text, ""]))
                    continue
                self.assertEqual(self.kattis(input_bytes, answer, output), (code, text + "\n", ""))
                cms_code, cms_out, cms_err = self.cms(input_bytes, answer, output)
                self.assertEqual(cms_err[1:], ["ADMIN_MESSAGE: " + text, ""])
                self.assertEqual(cms_err[0], "translate:success" if code == 42 else "translate:wrong")
                # The contestant's line never shows the jury's tokens.
                if answer.strip():
                    self.assertNotIn(answer.strip().decode("latin-1"), cms_err[0])

    def test_a_missing_input_is_reported_as_missing(self):
        inp = os.path.join(self.dir, "no-input")
        text = "failure of the check: the input file %s is missing" % inp
        ans, out = self.write("ans", b"1\n"), self.write("out", b"1.\n")
        with open(out, "rb") as stdin:
            done = subprocess.run(OPTIONS.wrap + [OPTIONS.kattis, inp, ans, self.feedback + "/"], stdin=stdin,
                                  capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stderr.decode()), (1, "tablecheck-kattis: " + text + "\n"))
        done = subprocess.run(OPTIONS.wrap + [OPTIONS.cms, inp, ans, out], capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stderr.decode()), (1, "tablecheck-cms: " + text + "\n"))

    def test_the_diagnosis_names_the_cell_deep_in_a_table(self):
        # Tables long enough that most cells are checked in runs, with the
        # difference inside a run, at a row's start behind a line break, or
        # at the very end, so that the cell is found from the count of cells.
        def table(rows, columns, separator, change=None, drop_last=False):
            answer, output = [], []
            for row in range(1, rows + 1):
                cells_a, cells_o = [], []
                for column in range(1, columns + 1):
                    token = "%d.%d" % (row, column) if column % 3 else str(row * 100 + column)
                    cells_a.append(token)
                    extended = token + ("" if "." in token else ".") + "0" * (column % 4)
                    if (row, column) == change:
                        extended = extended[:-1] + "7"
                    cells_o.append(extended)
                answer.append(" ".join(cells_a))
                output.append(" ".join(cells_o))
            if drop_last:
                output[-1] = output[-1].rsplit(" ", 1)[0] if columns > 1 else ""
            encode = lambda lines: (separator.join(lines) + separator).encode()
            return b"%d %d\n" % (rows, columns), encode(answer), encode(output)

        cases = [
            ((300, 7, "\n", (237, 6)), 'wrong answer at row 237, column 6: the answer "23706.00" '
             '(as extended to meet the output), the output "23706.07"'),
            ((300, 7, "\r\n", (120, 1)), 'wrong answer at row 120, column 1: the answer "120.10" '
             '(as extended to meet the output), the output "120.17"'),
            ((2000, 1, " ", (1999, 1)), 'wrong answer at row 1999, column 1: the answer "1999.10" '
             '(as extended to meet the output), the output "1999.17"'),
            ((300, 7, "\n", None, True), 'wrong answer: the output ends at row 300, column 7, '
             'where the answer is "300.7"'),
            ((300, 7, "\n"), "accepted"),
        ]
        for arguments, text in cases:
            with self.subTest(text=text):
                input_bytes, answer, output = table(*arguments)
                code = 42 if text == "accepted" else 43
                self.assertEqual(self.kattis(input_bytes, answer, output), (code, text + "\n", ""))
                self.assertEqual(self.cms(input_bytes, answer, output)[2][1], "ADMIN_MESSAGE: " + text)

    def test_admin_messages_hold_no_character_that_cms_rejects(self):
        every_byte = bytes(b for b in range(256) if b not in b"\t\n\r \x1a")
        for output in (every_byte[:200] + b"\n", every_byte[200:] + b"\n"):
            code, out, err = self.cms(b"1 1\n", b"7\n", output)
            self.assertEqual((code, out), (0, b"0.0\n"))
            admin = err[1]
            self.assertTrue(admin.startswith("ADMIN_MESSAGE: "))
            for c in admin:
                self.assertFalse(ord(c) < 0x20 or 0x7F <= ord(c) <= 0xBF, "%r in %r" % (c, admin))

    def answer_validator(self, input_bytes, answer_bytes, *extra, stdin=None):
        """Runs tablecheck-answer; returns (exit code, standard error)."""
        args = OPTIONS.wrap + [OPTIONS.answer, self.write("in", input_bytes), *extra]
        if stdin is None:
            done = subprocess.run(args, input=answer_bytes, capture_output=True, timeout=60)
        else:
            done = subprocess.run(args, stdin=stdin, capture_output=True, timeout=60)
        self.assertEqual(done.stdout, b"")
        return done.returncode, done.stderr.decode("utf-8")

    def test_a_feedback_file_that_is_a_checked_file_is_never_written(self):
        inp = self.write("in", b"1 1\n")
        ans = self.write("ans", b"1\n")
        out = self.write("out", b"1.\n")
        message = os.path.join(self.feedback, "judgemessage.txt")
        for target in (inp, ans, out):
            for make in (os.link, os.symlink):
                with self.subTest(target=os.path.basename(target), link=make.__name__):
                    if os.path.lexists(message):
                        os.unlink(message)
                    make(target, message)
                    with open(out, "rb") as stdin:
                        done = subprocess.run(OPTIONS.wrap + [OPTIONS.kattis, inp, ans, self.feedback],
                                              stdin=stdin, capture_output=True, timeout=60)
                    self.assertEqual(done.returncode, 1)
                    self.assertIn("is one of the checked files and is never written", done.stderr.decode())
                    self.assertEqual([open(f, "rb").read() for f in (inp, ans, out)], [b"1 1\n", b"1\n", b"1.\n"])
        # Also where the run ends before the output is open (a flag that it
        # does not take): standard input is known to bring a checked file.
        for make in (os.link, os.symlink):
            with self.subTest(before_open=make.__name__):
                os.unlink(message)
                make(out, message)
                with open(out, "rb") as stdin:
                    done = subprocess.run(OPTIONS.wrap + [OPTIONS.kattis, inp, ans, self.feedback, "bogus"],
                                          stdin=stdin, capture_output=True, timeout=60)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(open(out, "rb").read(), b"1.\n")
        os.unlink(message)
        # A constraints file is held to the same rule.
        for target in (inp, ans):
            with self.subTest(constraints=os.path.basename(target)):
                with open(out, "rb") as stdin:
                    done = subprocess.run(OPTIONS.wrap + [OPTIONS.kattis, inp, ans, self.feedback,
                                                          "--constraints_file", target],
                                          stdin=stdin, capture_output=True, timeout=60)
                self.assertEqual(done.returncode, 1)
                self.assertEqual([open(f, "rb").read() for f in (inp, ans)], [b"1 1\n", b"1\n"])
                self.assertEqual(self.answer_validator(b"1 1\n", b"1\n", "--constraints_file", inp)[0], 1)
                self.assertEqual(open(inp, "rb").read(), b"1 1\n")

    def test_a_non_blocking_standard_input_is_waited_for(self):
        for program in ("kattis", "answer"):
            with self.subTest(program=program):
                reader, writer = os.pipe()
                os.set_blocking(reader, False)
                def feed():
                    time.sleep(0.3)
                    os.write(writer, b"1.0 ")
                    time.sleep(0.3)
                    os.write(writer, b"-\n")
                    os.close(writer)
                feeder = threading.Thread(target=feed)
                feeder.start()
                try:
                    if program == "kattis":
                        args = [OPTIONS.kattis, self.write("in", b"1 2\n"), self.write("ans", b"1 -\n"),
                                self.feedback]
                    else:
                        args = [OPTIONS.answer, self.write("in", b"1 2\n")]
                    before = resource.getrusage(resource.RUSAGE_CHILDREN)
                    done = subprocess.run(OPTIONS.wrap + args, stdin=reader, capture_output=True, timeout=60)
                    after = resource.getrusage(resource.RUSAGE_CHILDREN)
                finally:
                    feeder.join()
                    os.close(reader)
                self.assertEqual(done.returncode, 42, done.stderr)
                spent = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
                self.assertLess(spent, 0.3)  # waited for the data, not spun on it

    def test_validators_take_constraints_files_and_empty_flags(self):
        constraints = os.path.join(self.dir, "constraints")
        expected = "tablecheck:rows rows 0 0 2 2 -32768 32767\ntablecheck:columns columns 0 0 3 3 -32768 32767\n"
        code, message, err = self.kattis(b"2 3\n", b"1 2 3 4 5 6\n", b"1. 2. 3. 4. 5. 6.\n", "case_sensitive", "",
                                         "space_change_sensitive", "", "--constraints_file", constraints)
        self.assertEqual((code, message), (42, "accepted\n"))
        self.assertEqual(open(constraints).read(), expected)
        os.unlink(constraints)
        self.assertEqual(self.answer_validator(b"2 3\n", b"1 2 3 4 5 6\n", "--constraints_file", constraints, ""),
                         (42, ""))
        self.assertEqual(open(constraints).read(), expected)
        self.assertEqual(self.answer_validator(b"32767 -32768\n", b"", "--constraints_file", constraints)[0], 42)
        self.assertEqual(open(constraints).read(), "tablecheck:rows rows 0 1 32767 32767 -32768 32767\n"
                         "tablecheck:columns columns 1 0 -32768 -32768 -32768 32767\n")
        self.assertEqual(self.answer_validator(b"1 1\n", b"1\n", "--constraints_file")[0], 1)
        self.assertEqual(self.answer_validator(b"1 1\n", b"1\n", "bogus")[0], 1)

    def test_an_answer_with_more_than_the_table_is_rejected(self):
        cases = [
            (b"1 2\n", b"1 -\n", 42, ""),
            (b"1 2\n", b"1 -\n \t\r\n", 42, ""),
            (b"1 2\n", b"1 - 3\n", 43, "tablecheck-answer: the answer holds more than the table, after row 1, column 2\n"),
            (b"0 0\n", b"x\n", 43, "tablecheck-answer: the answer holds more than the table, which is empty\n"),
            (b"1 2\n", b"1\n", 43, "tablecheck-answer: the answer ends at row 1, column 2, before the table does\n"),
        ]
        for input_bytes, answer, code, err in cases:
            with self.subTest(answer=answer):
                self.assertEqual(self.answer_validator(input_bytes, answer), (code, err))

    def test_a_cms_output_that_is_no_file_to_read_is_the_contestants_fault(self):
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(listener.close)
        out = os.path.join(self.dir, "out-socket")
        listener.bind(out)
        done = subprocess.run(OPTIONS.wrap + [OPTIONS.cms, self.write("in", b"1 1\n"), self.write("ans", b"1\n"), out],
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stdout), (0, b"0.0\n"))
        self.assertEqual(done.stderr.decode().split("\n")[:2],
                         ["translate:wrong", "ADMIN_MESSAGE: wrong output format: the output file %s is a socket, "
                          "not a file to read" % out])

    def test_the_output_may_come_through_a_pipe_or_a_file(self):
        for pipe in (False, True):
            with self.subTest(pipe=pipe):
                self.assertEqual(self.kattis(b"1 2\n", b"1 -\n", b"1.0 -\n", pipe=pipe)[0], 42)
                self.assertEqual(self.kattis(b"1 2\n", b"1 -\n", b"1 -\n", pipe=pipe)[0], 43)
                big = b"1.5 " * 250000  # several pipe buffers
                self.assertEqual(self.kattis(b"1000 250\n", b"1.5 " * 250000, big, pipe=pipe)[0], 42)

    def test_arguments_and_flags(self):
        code, message, err = self.kattis(b"1 1\n", b"1\n", b"1.\n", feedback=self.feedback)  # no separator
        self.assertEqual((code, message), (42, "accepted\n"))
        # The two flags of the default validator that the comparison meets, as BAPCtools passes them.
        flags = ("case_sensitive", "space_change_sensitive")
        self.assertEqual(self.kattis(b"1 1\n", b"1\n", b"1.\n", "case_sensitive")[:2], (42, "accepted\n"))
        space_cases = [
            (b"2 2\n", b"1.5 -\n2.5 3.5\n", b"1.5 -\n2.5 3.5\n", 42, "accepted"),
            (b"2 2\n", b"1 -\n2.5 3.5\n", b"1.0 -\n2.50 3.5\n", 42, "accepted"),
            (b"2 2\n", b"1.5 -\n2.5 3.5\n", b"1.5  -\n2.5 3.5\n", 43,
             "wrong output format: the blanks before row 1, column 2 are not the answer's, byte for byte"),
            (b"2 2\n", b"1.5 -\n2.5 3.5\n", b"1.5 - 2.5 3.5\n", 43,
             "wrong output format: the blanks before row 2, column 1 are not the answer's, byte for byte"),
            (b"1 1\n", b"1.5\n", b" 1.5\n", 43,
             "wrong output format: the blanks before row 1, column 1 are not the answer's, byte for byte"),
            (b"1 1\n", b"1.5\n", b"1.5", 43,
             "wrong output format: the blanks after the table are not the answer's, byte for byte"),
            (b"1 1\n", b"1.5\n", b"1.5\r\n", 43,
             "wrong output format: the blanks after the table are not the answer's, byte for byte"),
            (b"1 1\n", b"1.5\n9\n", b"1.5\n", 42, "accepted"),  # up to the answer's next token
            (b"1 1\n", b"1.5\n", b"1.5\n7\n", 43,
             "wrong output format: more than the table in the output, after row 1, column 1"),
            (b"1 2\n", b"1.5\n", b"1.5\n2\n", 1,
             "failure of the check: the answer file %s ends at row 1, column 2, before the table does"
             % os.path.join(self.dir, "ans")),
        ]
        for input_bytes, answer, output, code, text in space_cases:
            with self.subTest(output=output):
                got = self.kattis(input_bytes, answer, output, *flags)
                self.assertEqual(got[:2], (code, text + "\n"))
        # Every other flag promises a comparison that is not made.
        for flag in ("float_tolerance", "float_relative_tolerance", "float_absolute_tolerance", "Case_sensitive",
                     "bogus\x1b"):
            with self.subTest(flag=flag):
                code, message, err = self.kattis(b"1 1\n", b"1\n", b"1.\n", "case_sensitive", flag, "1e-6")
                shown = flag.replace("\x1b", "\\x1B")
                text = ("failure of the check: the flag %s asks for a comparison that tablecheck does not make "
                        "(it takes only case_sensitive and space_change_sensitive)" % shown)
                self.assertEqual((code, message, err), (1, text + "\n", "tablecheck-kattis: " + text + "\n"))
        missing = os.path.join(self.dir, "no-feedback")
        code, message, err = self.kattis(b"1 1\n", b"1\n", b"1.\n", feedback=missing)
        self.assertEqual((code, message, err),
                         (1, None, "tablecheck-kattis: failure of the check: no feedback folder %s\n" % missing))
        done = subprocess.run(OPTIONS.wrap + [OPTIONS.kattis, "in", "ans"], stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"usage: tablecheck-kattis", done.stderr)
        # CMS may pass more arguments; they change nothing.
        self.assertEqual(self.cms(b"1 1\n", b"1\n", b"1.\n", "extra", "words")[:2], (0, b"1.0\n"))
        done = subprocess.run(OPTIONS.wrap + [OPTIONS.cms, "in", "ans"], stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stdout), (1, b""))
        self.assertIn(b"usage: tablecheck-cms", done.stderr)

    def test_every_face_answers_help_and_version(self):
        for name, program in (("tablecheck-kattis", OPTIONS.kattis), ("tablecheck-cms", OPTIONS.cms),
                              ("tablecheck-answer", OPTIONS.answer)):
            with self.subTest(program=name):
                run = lambda *args: subprocess.run(OPTIONS.wrap + [program, *args], stdin=subprocess.DEVNULL,
                                                   capture_output=True, timeout=60, cwd=self.dir)
                done = run("--help")
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                self.assertTrue(done.stdout.startswith(b"usage: %s <input> " % name.encode()), done.stdout)
                self.assertTrue(done.stdout.endswith(b".\n"))
                done = run("--version")
                self.assertEqual((done.returncode, done.stdout, done.stderr),
                                 (0, b"%s (tablecheck) %s\n" % (name.encode(), OPTIONS.project_version.encode()), b""))
                # Among other arguments, or as a file's name, neither is a request for help.
                self.write("--help", b"1 1\n")
                self.assertNotEqual(run("--help", "--version").returncode, 0)
                # A standard output that takes nothing: the help is lost, and the exit code says so.
                with open("/dev/full", "wb") as full:
                    done = subprocess.run(OPTIONS.wrap + [program, "--help"], stdin=subprocess.DEVNULL,
                                          stdout=full, stderr=subprocess.PIPE, timeout=60)
                self.assertEqual(done.returncode, 1)
        # The answer validator reads a file named --help as its input when asked to.
        self.write("--help", b"1 1\n")
        done = subprocess.run(OPTIONS.wrap + [OPTIONS.answer, "./--help"], input=b"7\n", capture_output=True,
                              timeout=60, cwd=self.dir)
        self.assertEqual(done.returncode, 42, done.stderr)

    def test_jury_and_host_faults_are_failures_of_the_check(self):
        ans = os.path.join(self.dir, "ans")
        inp = os.path.join(self.dir, "in")
        # A missing answer file, and a missing contestant output for CMS, whose file the judge names.
        self.write("in", b"1 1\n")
        self.write("out", b"1.\n")
        failure = "failure of the check: the answer file %s is missing" % ans
        done = subprocess.run(OPTIONS.wrap + [OPTIONS.cms, inp, ans, os.path.join(self.dir, "out")], capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stderr.decode()), (1, "tablecheck-cms: " + failure + "\n"))
        self.write("in", b"1 1\n")
        self.write("ans", b"1\n")
        done = subprocess.run(OPTIONS.wrap + [OPTIONS.cms, inp, ans, os.path.join(self.dir, "no-output")], capture_output=True,
                              timeout=60)
        self.assertEqual((done.returncode, done.stdout), (0, b"0.0\n"))
        self.assertEqual(done.stderr.decode().split("\n")[:2],
                         ["translate:wrong", "ADMIN_MESSAGE: wrong output format: there is no output file %s"
                          % os.path.join(self.dir, "no-output")])

        if OPTIONS.sanitized or OPTIONS.wrap:
            return  # a sanitizer build, or an emulator, needs descriptors of its own to start

        def three_descriptors():
            resource.setrlimit(resource.RLIMIT_NOFILE, (3, 3))

        code, message, err = self.kattis(b"1 1\n", b"1\n", b"1.\n", preexec_fn=three_descriptors)
        refused = ("failure of the check: the input file %s cannot be opened: the host refused it (no free file "
                   "handle, no memory, an I/O error, or no such stream)" % inp)
        self.assertEqual((code, err), (1, "tablecheck-kattis: " + refused + "\n"))
        self.assertEqual(self.cms(b"1 1\n", b"1\n", b"1.\n", preexec_fn=three_descriptors),
                         (1, b"", ["tablecheck-cms: " + refused, ""]))

    def test_a_closed_or_lost_standard_stream_is_a_failure_never_a_verdict(self):
        if OPTIONS.wrap:
            self.skipTest("an emulator opens files of its own on the descriptors that we close")
        # The input's tail, beyond its first block, is the table: read as the contestant's output through
        # the input's own descriptor, it would be accepted.
        inp = self.write("in", b"1 2\n" + b" " * (1 << 20) + b"1.50 -\n")
        ans = self.write("ans", b"1.5 -\n")
        done = subprocess.run([OPTIONS.kattis, inp, ans, self.feedback], capture_output=True, timeout=60,
                              preexec_fn=lambda: os.close(0))
        self.assertEqual((done.returncode, done.stdout), (1, b""))
        self.assertTrue(done.stderr.startswith(b"tablecheck-kattis: failure of the check: "), done.stderr)
        # CMS's outcome that cannot be written, to a closed standard output or to a pipe without reader.
        out = self.write("out", b"1.50 -\n")
        done = subprocess.run([OPTIONS.cms, inp, ans, out], stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=60, preexec_fn=lambda: os.close(1))
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr,
                         b"tablecheck-cms: failure of the check: the outcome cannot be written to standard output\n")
        reader, writer = os.pipe()
        os.close(reader)
        try:
            done = subprocess.run([OPTIONS.cms, inp, ans, out], stdin=subprocess.DEVNULL, stdout=writer,
                                  stderr=subprocess.PIPE, timeout=60)
        finally:
            os.close(writer)
        self.assertEqual(done.returncode, 1)

    def test_names_on_standard_error_are_one_safe_line(self):
        feedback = os.path.join(self.dir, "feed\x1b[31m\nback")
        os.mkdir(feedback)
        os.mkdir(os.path.join(feedback, "judgemessage.txt"))  # a folder: the message cannot be written
        done = subprocess.run(OPTIONS.wrap + [OPTIONS.kattis, self.write("in", b"1 1\n"), self.write("ans", b"1\n"),
                               feedback], input=b"1.\n", capture_output=True, timeout=60)
        code, err = done.returncode, done.stderr.decode("utf-8")
        self.assertEqual(code, 1)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.endswith("\n"))
        self.assertNotIn("\x1b", err)
        self.assertIn("feed\\x1B[31m\\x0Aback", err)


    def test_a_face_that_reads_a_terminal_says_so(self):
        # A person who runs a face by hand sees why it waits; a judge's pipe or
        # file gets no such word.
        import pty
        inp = self.write("in", b"1 1\n")
        ans = self.write("ans", b"1\n")
        for args, what in (([OPTIONS.kattis, inp, ans, self.feedback + "/"], b"the output"),
                           ([OPTIONS.answer, inp], b"the answer")):
            with self.subTest(program=os.path.basename(args[0])):
                master, slave = pty.openpty()
                try:
                    child = subprocess.Popen(OPTIONS.wrap + args, stdin=slave, stdout=subprocess.PIPE,
                                             stderr=subprocess.PIPE)
                    os.close(slave)
                    os.write(master, b"1.\n\x04")  # a line, then the end of the input
                    _, err = child.communicate(timeout=60)
                finally:
                    os.close(master)
                self.assertIn(b"reading " + what + b" from the terminal", err)
                self.assertIn(child.returncode, (42, 43), err)
            with open(self.write("out", b"1.\n"), "rb") as stdin:
                done = subprocess.run(OPTIONS.wrap + args, stdin=stdin, capture_output=True, timeout=60)
            self.assertNotIn(b"terminal", done.stderr)

def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--kattis", required=True)
    parser.add_argument("--cms", required=True)
    parser.add_argument("--answer", required=True, help="tablecheck-answer")
    parser.add_argument("--project-version", required=True, help="the version that --version shows")
    parser.add_argument("--sanitized", action="store_true", help="the binaries are sanitizer builds")
    parser.add_argument("--wrapper", default="", help="a command to run them under, such as qemu-aarch64")
    OPTIONS, rest = parser.parse_known_args()
    OPTIONS.kattis = os.path.abspath(OPTIONS.kattis)
    OPTIONS.cms = os.path.abspath(OPTIONS.cms)
    OPTIONS.answer = os.path.abspath(OPTIONS.answer)
    OPTIONS.wrap = OPTIONS.wrapper.split()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
