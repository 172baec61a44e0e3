#!/usr/bin/env python3
"""The library's promises through every face, whatever a checker does.

Runs tests/checkers/behaviour.cc, built as every face, with the behaviour that
each case puts in the test's input:

  library.py --checker build/behaviour [--wrapper "qemu-aarch64 -L ..."]

(the faces are CHECKER, CHECKER-kattis, CHECKER-cms and CHECKER-answer).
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
        # A cleanup, so that whatever a test adds (an immutable folder undone) runs first.
        self.addCleanup(self.scratch.cleanup)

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

    def kattis(self, behaviour, output=b"", answer=b"", flags=(), reuse_folder=False):
        for name in [] if reuse_folder else os.listdir(self.feedback):
            os.unlink(os.path.join(self.feedback, name))
        inp, ans, out = self.write("in", behaviour), self.write("ans", answer), self.write("out", output)
        with open(out, "rb") as stdin:
            done = self.run_program([OPTIONS.checker + "-kattis", inp, ans, self.feedback + "/"] + list(flags),
                                    stdin=stdin)
        written = {}
        for name in sorted(os.listdir(self.feedback)):
            with open(os.path.join(self.feedback, name), "rb") as f:
                written[name] = f.read()
        return Run(done, written)

    def cms(self, behaviour, output=b"", answer=b""):
        inp, ans, out = self.write("in", behaviour), self.write("ans", answer), self.write("out", output)
        return Run(self.run_program([OPTIONS.checker + "-cms", inp, ans, out]), {})

    def test_a_check_that_ends_without_a_verdict_fails_in_every_face(self):
        for behaviour in [b"return", b"exit 0", b"exit 42", b"exit 43", b"quick_exit 0", b"throw", b"throw_int",
                          b"terminate"]:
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

    def test_every_face_settles_a_verdict_alike(self):
        # behaviour, output, then the console's exit code, the problem package
        # format's exit code and score_multiplier.txt under --scoring=multiplier
        # (pass-fail, the default, rejects what is not all the points), and
        # CMS's outcome (None: a failure of the check, exit 1).
        cases = [
            (b"partial 5 10", b"", 56, 42, b"0.5\n", b"0.5\n"),
            (b"partial 0 10", b"", 1, 43, None, b"0.0\n"),
            (b"partial 10 10", b"", 0, 42, b"1\n", b"1.0\n"),
            (b"partial 5 10", b" x", 2, 43, None, b"0.0\n"),
            (b"partial 5 10", None, 2, None, None, b"0.0\n"),
            (b"partial -1 10", b"", 5, 1, None, None),
            (b"partial 11 10", b"", 5, 1, None, None),
            (b"partial 0 0", b"", 5, 1, None, None),
            (b"partial 5 -3", b"", 5, 1, None, None),
            (b"code 56", b"", 56, 42, b"0.5\n", b"0.5\n"),
            (b"code 106", b"", 106, 42, b"1\n", b"1\n"),
            (b"code 3", b"", 5, 1, None, None),
            (b"code 107", b"", 5, 1, None, None),
            (b"code 127", b"", 5, 1, None, None),
            (b"code -1", b"", 5, 1, None, None),
            (b"code -128", b"", 5, 1, None, None),
            (b"ok", b" x", 2, 43, None, b"0.0\n"),
            (b"ok", b"", 0, 42, b"1\n", b"1.0\n"),
            # A share short of the whole never rounds up to it.
            (b"partial 999999999999999999 1000000000000000000", b"", 105, 42, b"0.99999999999999989\n",
             b"0.99999999999999989\n"),
        ]
        for behaviour, output, console, kattis, multiplier, cms in cases:
            with self.subTest(behaviour=behaviour, output=output):
                if output is None:
                    # No output at all: the console and CMS name a file that is not there.
                    inp, ans = self.write("in", behaviour), self.write("ans", b"")
                    missing = os.path.join(self.dir, "missing")
                    self.assertEqual(self.run_program([OPTIONS.checker, inp, missing, ans]).returncode, console)
                    done = self.run_program([OPTIONS.checker + "-cms", inp, ans, missing])
                    self.assertEqual((done.returncode, done.stdout), (0, cms))
                    continue
                self.assertEqual(self.console(behaviour, output).code, console)
                run = self.kattis(behaviour, output, flags=["--scoring=multiplier"])
                self.assertEqual(run.code, kattis, run)
                self.assertEqual(run.files.get("score_multiplier.txt"), multiplier, run)
                run = self.kattis(behaviour, output)
                self.assertEqual(run.code, kattis if multiplier in (None, b"1\n") else 43, run)
                self.assertNotIn("score_multiplier.txt", run.files, run)
                run = self.cms(behaviour, output)
                if cms is None:
                    self.assertEqual((run.code, run.stdout), (1, b""), run)
                else:
                    self.assertEqual((run.code, run.stdout), (0, cms), run)

    def test_a_score_is_written_only_where_the_problem_scores_and_only_on_an_accept(self):
        # behaviour, output, --scoring= (None: no flag), exit code, the files that score
        cases = [
            (b"partial 5 10", b"", None, 43, {}),
            (b"partial 5 10", b"", "pass-fail", 43, {}),
            (b"partial 5 10", b"", "multiplier", 42, {"score_multiplier.txt": b"0.5\n"}),
            (b"partial 5 10", b"", "score", 42, {"score.txt": b"0.5\n"}),
            (b"ok", b"", "score", 42, {"score.txt": b"1\n"}),
            (b"ok", b"", None, 42, {}),
            (b"wrong", b"", "score", 43, {}),
            (b"partial 0 10", b"", "score", 43, {}),
            (b"partial 5 10", b" x", "score", 43, {}),
            (b"fail", b"", "multiplier", 1, {}),
        ]
        for behaviour, output, scoring, code, scores in cases:
            with self.subTest(behaviour=behaviour, output=output, scoring=scoring):
                # The face's flag may stand anywhere among the checker's, empty words between.
                flags = [] if scoring is None else ["", "--scoring=" + scoring, ""]
                run = self.kattis(behaviour, output, flags=flags)
                self.assertEqual(run.code, code, run)
                self.assertEqual({k: v for k, v in run.files.items() if k.startswith("score")}, scores, run)
        run = self.kattis(b"partial 5 10")
        self.assertEqual(run.files["judgemessage.txt"], b"partially correct (5 of 10 points): 5 of 10\n", run)
        # A feedback folder used again holds only this run's files, whatever an earlier run left.
        for first, then, flags, left in (
                (b"partial 5 10", b"wrong", ["--scoring=score"], {"judgemessage.txt"}),
                (b"partial 5 10", b"ok", ["--scoring=pass-fail"], {"judgemessage.txt"}),
                (b"ok_told hello", b"ok", [], {"judgemessage.txt"}),
                (b"ok", b"ok", ["--scoring=multiplier"], {"judgemessage.txt", "score_multiplier.txt"})):
            with self.subTest(first=first, then=then):
                self.kattis(first, flags=["--scoring=score"])
                run = self.kattis(then, flags=flags, reuse_folder=True)
                self.assertEqual(set(run.files), left, run)
        # A failure writes only judgemessage.txt, which says why, whatever the check told the
        # contestant before.
        run = self.kattis(b"told_then_refused hello", flags=["--scoring=score"])
        self.assertEqual((run.code, set(run.files)), (1, {"judgemessage.txt"}), run)
        self.assertIn(b"the report is refused", run.files["judgemessage.txt"], run)
        # CMS's own words for a partial verdict, where the checker has none for the contestant.
        run = self.cms(b"partial 5 10")
        self.assertEqual(run.stdout, b"0.5\n", run)
        self.assertTrue(run.stderr.startswith(b"translate:partial\n"), run)
        run = self.kattis(b"ok", flags=["--scoring=sum"])
        self.assertEqual(run.code, 1, run)
        self.assertIn(b"--scoring=sum names no scoring", run.stderr)

    def test_a_fault_of_the_jurys_is_the_verdict_whatever_the_order_of_reads(self):
        # behaviour, output, answer, then the console's, the package format's and CMS's exit codes
        cases = [
            (b"turns 3", b"1 2 3", b"1 2 3", 0, 42, 0),
            (b"turns 3", b"1 2", b"1 2 3", 2, 43, 0),          # the output short: its fault
            (b"turns 3", b"1", b"1 2", 5, 1, 1),               # the answer short too: the jury's
            (b"turns 3", b"", b"1 2", 5, 1, 1),
            (b"turns 3", b"x 2 3", b"1 2", 5, 1, 1),
            (b"turns 3", b"x 2 3", b"1 2 3", 2, 43, 0),
            (b"output_first 3", b"1", b"1 2", 5, 1, 1),
            (b"output_first 3", b"1", b"1 2 3", 2, 43, 0),
            (b"spent_wrong", b"x", b"", 2, 43, 0),             # the output's fault, not the check's verdict
            (b"spent_wrong", b"1", b"", 1, 43, 0),
        ]
        for behaviour, output, answer, console, kattis, cms in cases:
            with self.subTest(behaviour=behaviour, output=output, answer=answer):
                self.assertEqual(self.console(behaviour, output, answer).code, console)
                run = self.kattis(behaviour, output, answer)
                self.assertEqual(run.code, kattis, run)
                run = self.cms(behaviour, output, answer)
                self.assertEqual(run.code, cms, run)
        # The held fault is the first one met in the output.
        run = self.kattis(b"turns 3", b"1 x", b"1 2 3")
        self.assertEqual(run.files["judgemessage.txt"],
                         b'wrong output format: the output holds "x" where an integer is expected\n', run)

    def test_a_fault_of_the_checkers_own_is_routed_by_the_streams_role(self):
        self.assertEqual(self.console(b"fault_output").code, 2)
        run = self.kattis(b"fault_output")
        self.assertEqual((run.code, run.files["judgemessage.txt"]), (43, b"wrong output format: bad 5\n"), run)
        self.assertEqual(self.cms(b"fault_output").stdout, b"0.0\n")
        self.assertEqual(self.console(b"fault_answer").code, 5)
        run = self.kattis(b"fault_answer")
        self.assertEqual(run.code, 1, run)
        self.assertEqual(run.files["judgemessage.txt"],
                         ("failure of the check: bad 5 (in the answer file %s)\n" % os.path.join(self.dir, "ans")).encode(),
                         run)
        self.assertEqual(self.cms(b"fault_answer").code, 1)

    def test_a_jurys_console_speaks_english_alone(self):
        # The verdict's text and a fault's words in English, beside the checker's own message.
        out = os.path.join(self.dir, "out")
        cases = [
            (b"wrong", b"", b"WA wrong answer wrong"),
            (b"turns 3", b"1 x", b'PE wrong output format the output file %s holds "x" where an integer is expected'
             % out.encode()),
            (b"turns 3", b"1 2 3", b"FAIL failure of the check the answer file %s ends where an integer is expected"
             % os.path.join(self.dir, "ans").encode()),
            (b"partial 1 4", b"", b"PC25 partially correct 1 of 4"),
        ]
        for behaviour, output, shown in cases:
            with self.subTest(behaviour=behaviour, output=output):
                run = self.console(behaviour, output, b"1 2" if output == b"1 2 3" else b"1 2 3")
                console = run.stdout + run.stderr
                self.assertIn(shown, console, run)
                self.assertNotRegex(console.decode("utf-8", errors="replace"), "[\u0400-\u04FF]")
        run = self.console(b"turns 3", b"1 x", b"1 2 3", result=True)
        self.assertEqual(run.files["res"], b".Result Number = 2\r\n.Result Description = PE wrong output format\r\n"
                         b'.Check Comments = the output file %s holds "x" where an integer is expected\r\n'
                         % out.encode(), run)

    def test_a_jurys_console_speaks_russian_alone(self):
        # Each fault names the stream and the value, in the words of one language.
        out, ans = os.path.join(self.dir, "out"), os.path.join(self.dir, "ans")
        cases = [
            (b"turns 3", b"1 x", b"1 2 3",
             'PE Неверный формат вывода Выходной файл %s: вместо "x" ожидалось целое число' % out),
            (b"turns 3", b"1 2 3", b"1 2",
             "ОШИБКА Файл ответа %s: неожиданный конец файла, ожидалось целое число" % ans),
            (b"int_between 1 3", b"04", b"",
             'PE Неверный формат вывода Выходной файл %s: вместо "04" ожидалось целое число (n) от 1 до 3'
             % out),
            (b"real", b"1e999", b"",
             'PE Неверный формат вывода Выходной файл %s: "1e999" вне диапазона вещественных чисел (double)'
             % out),
            (b"line 3", b"abcd", b"",
             "PE Неверный формат вывода Выходной файл %s: строка длиннее 3 байт" % out),
            (b"ok", b"1 2", b"", "PE Неверный формат вывода Выходной файл %s: лишняя информация после данных"
             % out),
            (b"wrong", b"", b"", "WA Неверный ответ wrong"),
            (b"partial 1 4", b"", b"", "PC25 Частично верный ответ 1 of 4"),
        ]
        for behaviour, output, answer, shown in cases:
            with self.subTest(behaviour=behaviour, output=output):
                files = [self.write("in", behaviour), self.write("out", output), self.write("ans", answer)]
                run = self.run_program([OPTIONS.checker + "-russian"] + files)
                self.assertIn(shown.encode(), run.stdout + run.stderr, run)
        # A jury's file that is not there is missing, not short.
        missing = os.path.join(self.dir, "no-answer")
        run = self.run_program([OPTIONS.checker + "-russian", self.write("in", b"turns 1"), self.write("out", b"1"),
                                missing])
        self.assertIn(("ОШИБКА Файл ответа %s: отсутствует" % missing).encode(), run.stdout + run.stderr, run)
        # The result file holds the same words in code page 866.
        self.write("res", OLD_RESULT)
        run = self.run_program([OPTIONS.checker + "-russian", self.write("in", b"turns 3"), self.write("out", b"1 x"),
                                self.write("ans", b"1 2 3"), os.path.join(self.dir, "res")])
        with open(os.path.join(self.dir, "res"), "rb") as f:
            self.assertEqual(f.read(), (".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
                                        '.Check Comments = Выходной файл %s: вместо "x" ожидалось целое число\r\n'
                                        % out).encode("cp866"), run)

    def test_the_contestant_is_told_only_beside_the_verdict_it_was_set_for(self):
        run = self.kattis(b"ok_told Correct", b"")
        self.assertEqual((run.code, run.files.get("teammessage.txt")), (42, b"Correct\n"), run)
        self.assertTrue(self.cms(b"ok_told Correct", b"").stderr.startswith(b"Correct\n"))
        # Data left after the accepted output: the verdict is the library's now.
        run = self.kattis(b"ok_told Correct", b"more")
        self.assertEqual((run.code, run.files.get("teammessage.txt")), (43, None), run)
        run = self.cms(b"ok_told Correct", b"more")
        self.assertEqual(run.stdout, b"0.0\n", run)
        self.assertTrue(run.stderr.startswith(b"translate:wrong\n"), run)

    def test_what_the_judges_read_holds_no_control(self):
        hostile = b"a\x1b[2Jb\x07c\x0bd\xffe\xc2\x85f\\g"
        shown = b"a\\x1B[2Jb\\x07c\\x0Bd\\xFFe\\xC2\\x85f\\g"
        run = self.kattis(b"echo", hostile)
        self.assertEqual(run.code, 43, run)
        self.assertEqual(run.files["judgemessage.txt"], b"wrong answer: the output says " + shown + b"\n")
        run = self.kattis(b"tell_echo", hostile)
        self.assertEqual(run.code, 42, run)
        self.assertEqual(run.files["teammessage.txt"], shown + b"\n")
        # A failure's reason goes to standard error, escaped alike.
        self.assertIn(b"out of cheese", self.kattis(b"throw").stderr)
        run = self.cms(b"echo", hostile)
        self.assertNotRegex(run.stderr, rb"[\x00-\x09\x0b-\x1f\x7f]")
        self.assertEqual(self.console(b"echo", hostile).code, 1)

    def test_a_message_has_one_limit_on_every_path(self):
        # Longer than the limit: cut to it, also where the feedback file is
        # written in place, in a folder that refuses new files.
        run = self.kattis(b"long_message 100000")
        self.assertEqual(run.code, 43, run)
        message = run.files["judgemessage.txt"]
        self.assertEqual(len(message), 65536 + 1)
        # Around the length where the message is formatted in a second go.
        for length in (497, 498, 499, 511, 512, 513):
            run = self.kattis(b"long_message %d" % length)
            self.assertEqual(run.files["judgemessage.txt"], b"wrong answer: " + b"m" * length + b"\n")
        self.assertEqual(message, (b"wrong answer: " + b"m" * 100000)[:65536] + b"\n")
        for name in ("judgemessage.txt", "teammessage.txt"):
            with open(os.path.join(self.feedback, name), "wb") as f:
                f.write(b"old\n")
        if os.geteuid() == 0:
            if subprocess.run(["chattr", "+i", self.feedback], capture_output=True).returncode != 0:
                self.skipTest("no immutable folders here")
            self.addCleanup(subprocess.run, ["chattr", "-i", self.feedback])
        else:
            os.chmod(self.feedback, 0o555)
            self.addCleanup(os.chmod, self.feedback, 0o755)
        inp, ans, out = self.write("in", b"long_message 100000"), self.write("ans", b""), self.write("out", b"")
        with open(out, "rb") as stdin:
            done = self.run_program([OPTIONS.checker + "-kattis", inp, ans, self.feedback + "/"], stdin=stdin)
        self.assertEqual(done.returncode, 43, done.stderr)
        with open(os.path.join(self.feedback, "judgemessage.txt"), "rb") as f:
            self.assertEqual(f.read(), message)
        # The earlier run's message for the contestant cannot be removed there: it is emptied.
        with open(os.path.join(self.feedback, "teammessage.txt"), "rb") as f:
            self.assertEqual(f.read(), b"")

    def test_a_break_ends_every_face_at_its_next_read_or_write(self):
        big = b"word " * 100000  # more than one block: a read of a regular file follows the break
        for behaviour, output in ((b"break_ok", b""), (b"break_read", big)):
            with self.subTest(behaviour=behaviour):
                run = self.kattis(behaviour, output)
                self.assertEqual((run.code, run.files), (255, {}), run)
                self.assertTrue(run.stderr.endswith(b"^C\r\n"), run)
                run = self.cms(behaviour, output)
                self.assertEqual((run.code, run.stdout), (255, b""), run)
        # The console acts on it after its next write, which shows the verdict.
        run = self.console(b"break_ok")
        self.assertEqual((run.code, run.stderr), (255, b"ok^C\r\n"), run)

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
        run = Run(self.run_program([OPTIONS.checker + "-cms", inp, answer, inp]), {})
        self.assertIn(b"ADMIN_MESSAGE: wrong output format: the output file " + inp.encode() +
                      b" is the input file " + inp.encode() + b" of the jury's", run.stderr)
        # The problem package format's judge hands the output over itself, and
        # checks its answers as outputs by handing over the answer.
        with open(answer, "rb") as stdin:
            run = Run(self.run_program([OPTIONS.checker + "-kattis", inp, answer, self.feedback + "/"],
                                       stdin=stdin), {})
        self.assertEqual(run.code, 42, run)

    def test_a_word_that_fills_a_piece_ends_there_in_every_face(self):
        # A word of 256 or 512 bytes fills the reader's pieces exactly: the
        # word behind it is not joined on.
        for length in (255, 256, 511, 512):
            with self.subTest(length=length):
                word = b"a" * length
                run = self.kattis(b"echo", word + b" bbb")
                self.assertEqual(run.files["judgemessage.txt"], b"wrong answer: the output says " + word + b"\n")
                run = self.cms(b"echo", word + b" bbb")
                self.assertIn(b"ADMIN_MESSAGE: wrong answer: the output says " + word + b"\n", run.stderr)
                # The console shows the message's first 255 bytes; the verdict is what differs.
                self.assertEqual(self.console(b"echo", word + b" bbb").code, 1)

    def test_a_value_too_long_is_told_with_its_limit(self):
        for limit in (b"0", b"3"):
            with self.subTest(limit=limit):
                run = self.kattis(b"line " + limit, b"abcd\n")
                self.assertEqual(run.code, 43, run)
                self.assertEqual(run.files["judgemessage.txt"],
                                 b"wrong output format: the output holds a line of more than " + limit + b" bytes\n")

    def answer_face(self, behaviour, answer):
        inp = self.write("in", behaviour)
        with open(self.write("ans", answer), "rb") as stdin:
            return Run(self.run_program([OPTIONS.checker + "-answer", inp], stdin=stdin), {})

    def test_the_answer_face_rejects_only_what_is_the_answers_fault(self):
        # behaviour, answer, exit code, standard error (None: any, with a reason)
        cases = [
            (b"ok", b"", 42, b""),
            (b"ok", b" \n\t", 42, b""),
            (b"ok", b" x", 43, b"behaviour-answer: the answer holds more than blanks after what the check read\n"),
            (b"answer_int", b"12\n", 42, b""),
            (b"answer_int", b"x", 43, None),
            (b"answer_int", b"", 43, None),
            (b"answer_int", b"99999999999999999999", 43, None),
            (b"wrong", b"", 43, b"behaviour-answer: wrong\n"),
            (b"format", b"", 43, b"behaviour-answer: format\n"),
            (b"fail", b"", 1, b"behaviour-answer: failure of the check: fail\n"),
            (b"partial 5 10", b"", 1, None),
            (b"partial 10 10", b"", 42, b""),
            (b"code 56", b"", 1, None),
            (b"exit", b"", 1, None),  # the input ends before its number: the jury's fault
            (b"return", b"", 1, None),
            (b"throw", b"", 1, None),
        ]
        for behaviour, answer, code, stderr in cases:
            with self.subTest(behaviour=behaviour, answer=answer):
                run = self.answer_face(behaviour, answer)
                self.assertEqual(run.code, code, run)
                if stderr is None:
                    self.assertTrue(run.stderr.startswith(b"behaviour-answer: "), run)
                    self.assertEqual(run.stderr.count(b"\n"), 1, run)
                else:
                    self.assertEqual(run.stderr, stderr, run)
        # Arguments are the checker's, as in the other faces: this one takes none.
        self.assertEqual(self.run_program([OPTIONS.checker + "-answer", self.write("in", b"ok"), "bogus"]).returncode, 1)

    def test_every_face_shows_the_checkers_own_words_in_its_help(self):
        for face in ("-kattis", "-cms", "-answer"):
            done = self.run_program([OPTIONS.checker + face, "--help"])
            self.assertEqual(done.returncode, 0)
            self.assertTrue(done.stdout.endswith(b"\nDoes what the first word of its input says.\n"), done.stdout)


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
