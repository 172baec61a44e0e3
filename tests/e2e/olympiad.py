#!/usr/bin/env python3
"""The faces of the olympiad judges, ejudge's and DMOJ's, as their runners read them
(olympiad_judges.py): the table checker's, and the library's promises through tests/checkers/behaviour.cc
(every verdict, partial ones, the jury's faults, the contestant's message), the same on each face.

  olympiad.py --build BUILD_FOLDER [--wrapper COMMAND]
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile
import unittest

from olympiad_judges import dmoj_check, ejudge_check

OPTIONS = None
HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "examples")


class Olympiad(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="tablecheck-olympiad-")
        self.dir = self.scratch.name
        self.addCleanup(self.scratch.cleanup)

    def write(self, name, contents):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(contents)
        return path

    def program(self, name):
        return OPTIONS.wrap + [os.path.join(os.path.abspath(OPTIONS.build), name)]

    def faces(self, checker, inp, out, ans):
        """What each judge makes of one check: ejudge without and with scoring (of 100 points), and
        DMOJ's two types."""
        return {
            "ejudge": ejudge_check(self.program(checker + "-ejudge"), inp, out, ans),
            "ejudge 100": ejudge_check(self.program(checker + "-ejudge"), inp, out, ans, scoring=100),
            "dmoj": dmoj_check(self.program(checker + "-dmoj"), inp, out, ans),
            "peg": dmoj_check(self.program(checker + "-dmoj-scored"), inp, out, ans, kind="peg"),
        }

    def test_the_table_checkers_verdicts(self):
        inp = os.path.join(EXAMPLES, "input.txt")
        ans = os.path.join(EXAMPLES, "answer.txt")
        with open(os.path.join(EXAMPLES, "output.txt"), "rb") as f:
            right = f.read()
        cases = [
            ("the bundled example", right, "OK", "AC", "accepted"),
            ("a cell that differs", right.replace(b"30.0", b"30.1", 1), "WA", "WA", "wrong answer"),
            ("a cell more", right + b"7\n", "PE", "WA", "wrong output format"),
        ]
        for name, output, ejudge, dmoj, words in cases:
            with self.subTest(case=name):
                out = self.write("out", output)
                judged = self.faces("tablecheck", inp, out, ans)
                self.assertEqual(judged["ejudge"][:2], (ejudge, None))
                self.assertTrue(judged["ejudge"][2].startswith(words), judged["ejudge"])
                self.assertEqual(judged["ejudge 100"][:2], (ejudge, 100 if ejudge == "OK" else 0))
                for kind in ("dmoj", "peg"):
                    result, share, feedback, errors = judged[kind]
                    self.assertEqual((result, share), (dmoj, None))
                    # The contestant sees the verdict's words, never the jury's cells.
                    self.assertEqual(feedback, "" if dmoj == "AC" else words + "\n")
        # The jury's fault: no answer file.
        out = self.write("out", right)
        judged = self.faces("tablecheck", inp, out, os.path.join(self.dir, "no-answer"))
        self.assertEqual(judged["ejudge"][0], "CF")
        self.assertIn("tablecheck-ejudge: failure of the check: the answer file", judged["ejudge"][2])
        self.assertEqual(judged["ejudge 100"][:2], ("CF", None))
        for kind in ("dmoj", "peg"):
            self.assertEqual(judged[kind][0], "IE")
            self.assertIn("failure of the check: the answer file", judged[kind][3])

    def behaviour(self, test_input, output=b"", answer=b"1\n"):
        return self.faces("behaviour", self.write("in", test_input), self.write("out", output),
                          self.write("ans", answer))

    def test_every_verdict_and_share_on_every_face(self):
        # input, ejudge's status, ejudge's score of 100, DMOJ's result, the peg type's result and share
        cases = [
            (b"ok", "OK", 100, "AC", "AC", None),
            (b"wrong", "WA", 0, "WA", "WA", None),
            (b"format", "PE", 0, "WA", "WA", None),
            (b"partial 1 4", "WA", 25, "WA", "PC", 0.25),
            (b"partial 2 3", "WA", 66, "WA", "PC", 2 / 3),  # never rounded up
            (b"partial 999 1000", "WA", 99, "WA", "PC", 0.999),
            (b"partial 0 4", "WA", 0, "WA", "WA", None),
            (b"partial 4 4", "OK", 100, "AC", "AC", None),  # every point
            (b"partial 9223372036854775806 9223372036854775807", "WA", 99, "WA", "PC",
             9223372036854775806 / 9223372036854775807),
            (b"code 106", "OK", 100, "AC", "AC", None),  # a bare code of every point
        ]
        for test_input, ejudge, score, dmoj, peg, share in cases:
            with self.subTest(test_input=test_input):
                judged = self.behaviour(test_input)
                self.assertEqual(judged["ejudge"][0], "WA" if ejudge == "WA" else ejudge, judged)
                self.assertEqual(judged["ejudge 100"][:2], (ejudge, score), judged)
                self.assertEqual(judged["dmoj"][0], dmoj, judged)
                self.assertEqual(judged["peg"][:2], (peg, share), judged)
                if dmoj == "AC":
                    self.assertEqual((judged["dmoj"][2], judged["peg"][2]), ("", ""), judged)

    def test_the_logs_first_words_are_the_verdicts(self):
        for test_input, words in ((b"ok", "accepted"), (b"wrong", "wrong answer: wrong"),
                                  (b"format", "wrong output format: format"),
                                  (b"partial 1 4", "partially correct (1 of 4 points): 1 of 4")):
            with self.subTest(test_input=test_input):
                judged = self.behaviour(test_input)
                self.assertEqual(judged["ejudge"][2], words + "\n")
                self.assertEqual(judged["ejudge 100"][2], words + "\n")
        # A long message is one line, and ejudge keeps its start.
        judged = self.behaviour(b"long_message 100000")
        self.assertEqual(judged["ejudge"][2].count("\n"), 1)
        self.assertTrue(judged["ejudge"][2].startswith("wrong answer: "))

    def test_a_jurys_fault_is_check_failed_and_an_internal_error(self):
        for test_input in (b"fail", b"fault_answer", b"return", b"exit 0", b"throw", b"terminate",
                           b"partial 5 4", b"code 3", b"answer_int", b"told_then_refused hello"):
            with self.subTest(test_input=test_input):
                judged = self.behaviour(test_input, answer=b"")
                for face in ("ejudge", "ejudge 100"):
                    status, score, log = judged[face]
                    self.assertEqual((status, score), ("CF", None), judged)
                    self.assertTrue(log.startswith("behaviour-ejudge: failure of the check"), log)
                for face in ("dmoj", "peg"):
                    self.assertEqual(judged[face][0], "IE", judged)
                    self.assertIn("failure of the check", judged[face][3])
        # A scoring problem without its most points is the host's fault.
        env = {"PATH": os.environ.get("PATH", ""), "EJUDGE": "1", "EJUDGE_SCORING_CHECKER": "1"}
        args = self.program("behaviour-ejudge") + [self.write("in", b"ok"), self.write("out", b""),
                                                    self.write("ans", b"")]
        for max_score in (None, "x", "-1", "2147483648"):
            with self.subTest(max_score=max_score):
                if max_score is not None:
                    env["EJUDGE_MAX_SCORE"] = max_score
                done = subprocess.run(args, env=env, capture_output=True, timeout=60)
                self.assertEqual((done.returncode, done.stdout), (6, b""))
                self.assertIn(b"EJUDGE_MAX_SCORE", done.stderr)

    def test_the_contestant_sees_only_their_own_message(self):
        # The judges' words name the output's word; DMOJ's feedback never does.
        judged = self.behaviour(b"echo", output=b"secret\n")
        self.assertIn("secret", judged["ejudge"][2])
        for face in ("dmoj", "peg"):
            self.assertEqual(judged[face][2], "wrong answer\n")
            self.assertIn("secret", judged[face][3])
        judged = self.behaviour(b"ok_told well_done")
        for face in ("dmoj", "peg"):
            self.assertEqual(judged[face][:3], ("AC", None, "well_done\n"))

    def test_no_other_output_reads_as_a_share(self):
        # A contestant's message of numbers, or any form that Python's float takes, stays one line.
        for told in (b"1", b"inf", b"nan", b"2\n3", b"1e5\r\n7"):
            with self.subTest(told=told):
                judged = self.faces("behaviour", self.write("in", b"ok_told_rest\n" + told),
                                    self.write("out", b""), self.write("ans", b""))
                self.assertEqual(judged["peg"][:2], ("AC", None), judged)
                self.assertEqual(judged["peg"][2].count("\n"), 1, judged)

    def test_the_arguments_each_judge_gives(self):
        inp, out, ans = self.write("in", b"answer_int"), self.write("out", b""), self.write("ans", b"5\n")
        # ejudge without use_corr: no answer, which a checker that reads it may not do.
        self.assertEqual(ejudge_check(self.program("behaviour-ejudge"), inp, out, None)[0], "CF")
        self.assertEqual(ejudge_check(self.program("behaviour-ejudge"), self.write("in2", b"ok"), out,
                                      None)[0], "OK")
        # After the answer, an info file and a tgz folder, which mean nothing here.
        env = {"PATH": os.environ.get("PATH", ""), "EJUDGE": "1"}
        done = subprocess.run(self.program("behaviour-ejudge") + [inp, out, ans, inp, self.dir], env=env,
                              capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 0, done)
        # Too few: check failed, and an internal error.
        for face, code in (("behaviour-ejudge", 6), ("behaviour-dmoj", 2), ("behaviour-dmoj-scored", 2)):
            done = subprocess.run(self.program(face) + [inp], capture_output=True, timeout=60)
            self.assertEqual(done.returncode, code, face)
            self.assertIn(b"usage: " + face.encode(), done.stderr)
            done = subprocess.run(self.program(face) + ["--help"], capture_output=True, timeout=60)
            self.assertEqual(done.returncode, 0)
            self.assertTrue(done.stdout.startswith(b"usage: " + face.encode()), done.stdout)


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--wrapper", default="", help="a command that runs each program (an emulator)")
    OPTIONS, rest = parser.parse_known_args()
    OPTIONS.wrap = shlex.split(OPTIONS.wrapper)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=1)


if __name__ == "__main__":
    main()
