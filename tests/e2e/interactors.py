#!/usr/bin/env python3
"""The example interactor guess (examples/interactors/guess.cc) and its scored twin, through every
face, talking with tests/e2e/guess_solution.py as each judge connects them: the package format's
interactive validator as problemtools' runner runs one (who ends first, and whose verdict counts),
CMS's Communication manager with its two FIFOs, ejudge's interactor and the checker after it, as
ejudge's runner connects them, and the console face, which starts the solution itself. The jury's faults go through tests/checkers/behaviour.cc, built as an interactor.

  interactors.py --build BUILD_FOLDER
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

from olympiad_judges import ejudge_check, ejudge_interactive

HERE = os.path.dirname(os.path.abspath(__file__))
SOLUTION = [sys.executable, os.path.join(HERE, "guess_solution.py")]
OPTIONS = None
LIMIT = 3  # the solution's wall time in seconds


def kattis_verdict(validator_status, user_status, validator_first, user_timed_out):
    """The judgement of problemtools' interactive runs: the validator's rejection where it ended
    first, else the submission's time limit or crash, else the validator's verdict."""
    if not os.WIFEXITED(validator_status) or os.WEXITSTATUS(validator_status) not in (42, 43):
        return "JE"
    rejected = os.WEXITSTATUS(validator_status) == 43
    if rejected and validator_first:
        return "WA"
    if user_timed_out:
        return "TLE"
    if not os.WIFEXITED(user_status) or os.WEXITSTATUS(user_status) != 0:
        return "RTE"
    return "WA" if rejected else "AC"


class Interactors(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="tablecheck-interactors-")
        self.dir = self.scratch.name
        self.addCleanup(self.scratch.cleanup)
        self.feedback = os.path.join(self.dir, "feedback")
        os.mkdir(self.feedback)

    def write(self, name, contents):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(contents)
        return path

    def program(self, name):
        return os.path.join(OPTIONS.build, name)

    def kattis(self, interactor, test_input, solution, answer=b"", present_answer=True, who_first=False):
        """Runs the validator and the solution as problemtools' interactive runner does; returns the
        judgement, the validator's exit status and its feedback files."""
        for name in os.listdir(self.feedback):
            os.unlink(os.path.join(self.feedback, name))
        inp = self.write("in", test_input)
        ans = self.write("ans", answer) if present_answer else os.path.join(self.dir, "no-answer")
        to_user_read, to_user_write = os.pipe()
        from_user_read, from_user_write = os.pipe()
        with open(os.path.join(self.dir, "validator-stderr"), "wb") as errors:
            validator = subprocess.Popen([self.program(interactor + "-kattis"), inp, ans, self.feedback + "/"],
                                         stdin=from_user_read, stdout=to_user_write, stderr=errors)
        user = subprocess.Popen(SOLUTION + solution, stdin=to_user_read, stdout=from_user_write)
        os.close(to_user_write)
        os.close(to_user_read)  # the runner keeps this end; here the validator's copy is its own
        timed_out = []

        def time_limit():
            if user.poll() is None:
                timed_out.append(True)
                user.kill()
        timer = threading.Timer(LIMIT, time_limit)
        timer.start()
        ended = {}
        first = None
        while len(ended) < 2:
            pid, status = os.wait()
            if pid == validator.pid:
                first = first or "validator"
                ended["validator"] = status
                if status != 42 << 8:
                    os.close(from_user_read)
                    from_user_read = None
            elif pid == user.pid:
                first = first or "user"
                ended["user"] = status
                os.close(from_user_write)
                from_user_write = None
        timer.cancel()
        for end in (from_user_read, from_user_write):
            if end is not None:
                os.close(end)
        validator.returncode = user.returncode = 0  # reaped above
        files = {}
        for name in sorted(os.listdir(self.feedback)):
            with open(os.path.join(self.feedback, name), "rb") as f:
                files[name] = f.read()
        verdict = kattis_verdict(ended["validator"], ended["user"], first == "validator", bool(timed_out))
        if who_first:
            return verdict, ended["validator"] >> 8, files, first
        return verdict, ended["validator"] >> 8, files

    def cms(self, interactor, test_input, solution):
        """Runs the manager and the solution as CMS's Communication task type connects them; returns
        the outcome (None for an evaluation error), the manager's standard error and exit code."""
        fifos = tempfile.mkdtemp(dir=self.dir)
        to_manager, to_user = os.path.join(fifos, "u0_to_m"), os.path.join(fifos, "m_to_u0")
        os.mkfifo(to_manager)
        os.mkfifo(to_user)
        with open(self.write("input.txt", test_input), "rb") as stdin:
            manager = subprocess.Popen([self.program(interactor + "-cms"), to_manager, to_user], stdin=stdin,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # As CMS's sandbox redirects a user process: its input first, then its output.
        user = subprocess.Popen(["sh", "-c", 'i=$1 o=$2; shift 2; exec "$@" < "$i" > "$o"', "sh", to_user,
                                 to_manager] + SOLUTION + solution)
        try:
            user_status = user.wait(timeout=LIMIT)
            timed_out = False
        except subprocess.TimeoutExpired:
            user.kill()
            user_status = user.wait()
            timed_out = True
        stdout, stderr = manager.communicate(timeout=60)
        if manager.returncode != 0:
            return None, stderr, manager.returncode
        if timed_out or user_status != 0:
            return 0.0, stderr, manager.returncode
        return float(stdout.decode().split()[0]), stderr, manager.returncode

    def cms_processes(self, interactor, test_input, solutions):
        """The manager with several processes of the contestant's, each its own solution, connected
        as CMS connects them: the manager's outcome and standard error."""
        fifos, users = [], []
        for i, solution in enumerate(solutions):
            folder = tempfile.mkdtemp(dir=self.dir)
            to_manager, to_user = os.path.join(folder, "u%d_to_m" % i), os.path.join(folder, "m_to_u%d" % i)
            os.mkfifo(to_manager)
            os.mkfifo(to_user)
            fifos += [to_manager, to_user]
            users.append(subprocess.Popen(["sh", "-c", 'i=$1 o=$2; shift 2; exec "$@" < "$i" > "$o"', "sh", to_user,
                                           to_manager] + SOLUTION + solution))
        with open(self.write("input.txt", test_input), "rb") as stdin:
            manager = subprocess.run([self.program(interactor + "-cms")] + fifos, stdin=stdin, capture_output=True,
                                     timeout=60)
        for user in users:
            user.wait(timeout=60)
        return manager.stdout, manager.stderr, manager.returncode

    def test_several_processes_on_cms(self):
        stdout, stderr, code = self.cms_processes("behaviour_interactor", b"processes",
                                                  [["double", "5"], ["double", "7"], ["double", "11"]])
        self.assertEqual((stdout, code), (b"1.0\n", 0), stderr)
        self.assertIn(b"accepted: 3 processes", stderr)
        # A process that writes no number: the contestant's, and named.
        stdout, stderr, code = self.cms_processes("behaviour_interactor", b"processes",
                                                  [["double", "5"], ["malformed"]])
        self.assertEqual((stdout, code), (b"0.0\n", 0), stderr)
        self.assertIn(b"the output of process 1 holds", stderr)

    def console(self, interactor, test_input, solution, answer=b""):
        inp, ans = self.write("in", test_input), self.write("ans", answer)
        done = subprocess.run([self.program(interactor), "--time-limit=%d" % LIMIT, inp, ans] + SOLUTION + solution,
                              capture_output=True, timeout=60)
        return done.returncode, (done.stdout + done.stderr).decode(errors="replace")

    def test_every_solution_gets_its_verdict_on_every_face(self):
        # solution, the package format's judgement, CMS's outcome, the console's exit code
        cases = [
            (["right"], "AC", 1.0, 0),
            (["wrong"], "WA", 0.0, 1),
            (["malformed"], "WA", 0.0, 2),
            (["out_of_range"], "WA", 0.0, 2),
            (["too_many"], "WA", 0.0, 1),
            (["silent"], "TLE", 0.0, 1),
            (["flood"], "WA", 0.0, 1),
            (["close_early"], "WA", 0.0, 2),
            # What the interactor sends finds no reader.
            (["stop_reading"], "WA", 0.0, 2),
            (["crash"], "RTE", 0.0, 1),
            (["right_then_crash"], "RTE", 0.0, 1),
            # An accept closes the program's input and waits for the end of its output, which
            # must hold nothing but blanks, though the interactor reads no further than the guess.
            (["right_then_wait"], "AC", 1.0, 0),
            (["right_then_blanks"], "AC", 1.0, 0),
            (["right_then_junk"], "WA", 0.0, 2),
        ]
        for solution, judgement, outcome, console in cases:
            with self.subTest(solution=solution):
                verdict, code, files, first = self.kattis("guess", b"123456789\n", solution, who_first=True)
                self.assertEqual(verdict, judgement, (code, files))
                # BAPCtools warns of an accept that comes before the program's end: the
                # validator could not have seen what the program wrote after it.
                if verdict == "AC":
                    self.assertEqual(first, "user")
                self.assertEqual(self.cms("guess", b"123456789\n", solution)[0], outcome)
                code, shown = self.console("guess", b"123456789\n", solution)
                self.assertEqual(code, console, shown)
                self.assertIn("solution: ", shown)

    def test_a_jury_closes_the_channel_and_reads_the_end(self):
        # The program reads its input to the end and then ends, which ends its output.
        for behaviour, judgement, outcome, console in (
                (b"close_then_end 4", "AC", 1.0, 0),
                (b"close_then_end 3", "WA", 0.0, 2)):
            with self.subTest(behaviour=behaviour):
                self.assertEqual(self.kattis("behaviour_interactor", behaviour, ["numbers"])[0], judgement)
                self.assertEqual(self.cms("behaviour_interactor", behaviour, ["numbers"])[0], outcome)
                self.assertEqual(self.console("behaviour_interactor", behaviour, ["numbers"])[0], console)
        # What is sent after the close reaches nobody: the jury's fault.
        verdict, code, files = self.kattis("behaviour_interactor", b"send_after_close", ["numbers"])
        self.assertEqual((verdict, code), ("JE", 1))
        self.assertIn(b"channel to the contestant's program is closed", files["judgemessage.txt"])
        self.assertEqual(self.console("behaviour_interactor", b"send_after_close", ["numbers"])[0], 5)

    def test_the_feedback_says_why(self):
        verdict, code, files = self.kattis("guess", b"42\n", ["right"])
        self.assertEqual((verdict, code), ("AC", 42))
        self.assertRegex(files["judgemessage.txt"].decode(), r"^accepted: 42 guessed after \d+ questions\n$")
        verdict, code, files = self.kattis("guess", b"42\n", ["too_many"])
        self.assertEqual(files["judgemessage.txt"], b"wrong answer: a question beyond the 30 allowed\n")
        verdict, code, files = self.kattis("guess", b"42\n", ["out_of_range"])
        self.assertEqual(files["judgemessage.txt"],
                         b'wrong output format: the program\'s output holds "0" where an integer (y) from 1 to '
                         b'1000000000 is expected\n')
        code, shown = self.console("guess", b"42\n", ["silent"])
        self.assertIn("solution: passed the time limit of %d.00 s and was killed" % LIMIT, shown)
        code, shown = self.console("guess", b"42\n", ["crash"])
        self.assertIn("the solution was killed by signal %d" % signal.SIGABRT, shown)

    def test_a_score_where_the_judge_scores(self):
        # 30 questions and fewer: full marks; q of 31 to 60: 60 - q of 30 points.
        _, code, files = self.kattis("guess_scored", b"42\n", ["right", "15"])
        self.assertEqual(code, 43)  # pass-fail, the default: a partial answer is rejected
        found = re.match(rb"partially correct \((\d+) of 30 points\): 42 guessed after (\d+) questions\n$",
                         files["judgemessage.txt"])
        self.assertIsNotNone(found, files)
        points, questions = int(found.group(1)), int(found.group(2))
        self.assertEqual(points, 60 - questions)
        self.assertEqual(self.cms("guess_scored", b"42\n", ["right", "15"])[0], points / 30)
        self.assertEqual(self.cms("guess_scored", b"42\n", ["right"])[0], 1.0)
        # A 61st question: a wrong answer at once.
        self.assertEqual(self.kattis("guess_scored", b"42\n", ["right", "61"])[:2], ("WA", 43))

    def test_a_jurys_fault_is_a_failure_on_every_face(self):
        # A bad input: before any word of the solution's.
        for test_input in (b"0\n", b"x\n", b""):
            with self.subTest(test_input=test_input):
                self.assertEqual(self.kattis("guess", test_input, ["right"])[:2], ("JE", 1))
                self.assertIsNone(self.cms("guess", test_input, ["right"])[0])
                self.assertEqual(self.console("guess", test_input, ["right"])[0], 5)
        # An answer that the interactor reads, missing or short, during the conversation.
        self.assertEqual(self.kattis("behaviour_interactor", b"answer_int", ["silent"],
                                     present_answer=False)[:2], ("JE", 1))
        self.assertEqual(self.kattis("behaviour_interactor", b"turns 2", ["numbers"], answer=b"1")[:2], ("JE", 1))
        code, shown = self.console("behaviour_interactor", b"turns 2", ["numbers"], answer=b"1")
        self.assertEqual(code, 5, shown)
        done = subprocess.run([self.program("behaviour_interactor"), self.write("in", b"answer_int"),
                               os.path.join(self.dir, "no-answer")] + SOLUTION + ["silent"],
                              capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 5, done)
        self.assertIn(b"missing", done.stdout + done.stderr)
        manager = self.cms("behaviour_interactor", b"answer_int", ["silent"])
        self.assertIsNone(manager[0], manager)
        self.assertIn(b"missing", manager[1])

    def ejudge(self, interactor, test_input, solution, answer=b"", present_answer=True, scoring=None):
        """The interactor and the solution as ejudge's runner connects them, then the problem's
        checker where the interactor accepts: (status, score, log, the interactor's exit code)."""
        inp = self.write("in", test_input)
        ans = self.write("ans", answer) if present_answer else None
        return ejudge_interactive(self.program(interactor + "-ejudge"), self.program(interactor + "-ejudge-checker"),
                                  inp, ans, SOLUTION + solution, scoring=scoring, limit=LIMIT)

    def test_every_solution_gets_its_verdict_through_ejudges_flow(self):
        # solution, ejudge's status, the interactor's exit code; where the program ends badly, its
        # own end (a time limit, a crash) is ejudge's verdict, whatever the interactor said.
        cases = [
            (["right"], "OK", 0),
            (["wrong"], "WA", 5),
            (["malformed"], "PE", 4),
            (["out_of_range"], "PE", 4),
            (["too_many"], "WA", 5),
            (["silent"], "TL", 4),
            (["close_early"], "PE", 4),
            (["stop_reading"], "PE", 4),
            (["crash"], "RT", 4),
            (["right_then_crash"], "RT", 0),
            (["right_then_wait"], "OK", 0),
            (["right_then_blanks"], "OK", 0),
            (["right_then_junk"], "PE", 4),
        ]
        for solution, status, code in cases:
            with self.subTest(solution=solution):
                judged = self.ejudge("guess", b"123456789\n", solution)
                self.assertEqual((judged[0], judged[3]), (status, code), judged)
        status, score, log, code = self.ejudge("guess", b"42\n", ["right"])
        self.assertRegex(log, r"^accepted: 42 guessed after \d+ questions\naccepted: 42 guessed after")
        self.assertEqual(self.ejudge("guess", b"42\n", ["right"], scoring=100)[:2], ("OK", 100))

    def test_a_score_through_ejudges_flow(self):
        # q of 31 to 60 questions: 60 - q of 30 points, floor(points * 100 / 30) of 100 where the
        # problem scores, a wrong answer where it does not.
        status, score, log, code = self.ejudge("guess_scored", b"42\n", ["right", "15"], scoring=100)
        found = re.search(r"partially correct \((\d+) of 30 points\)", log)
        self.assertIsNotNone(found, log)
        self.assertEqual((status, score, code), ("WA", int(found.group(1)) * 100 // 30, 0))
        self.assertEqual(self.ejudge("guess_scored", b"42\n", ["right", "15"])[::3], ("WA", 5))
        self.assertEqual(self.ejudge("guess_scored", b"42\n", ["right"], scoring=100)[:2], ("OK", 100))

    def test_a_jurys_fault_is_check_failed_through_ejudges_flow(self):
        for test_input in (b"0\n", b"x\n", b""):
            with self.subTest(test_input=test_input):
                self.assertEqual(self.ejudge("guess", test_input, ["right"])[::3], ("CF", 6))
        # ejudge passes the program's process number after the answer; without use_corr, in its
        # place: there is no answer then, and reading one is the jury's fault.
        judged = self.ejudge("behaviour_interactor", b"answer_int", ["silent"], present_answer=False)
        self.assertEqual(judged[::3], ("CF", 6), judged)
        self.assertIn("missing", judged[2])
        judged = self.ejudge("behaviour_interactor", b"answer_int", ["silent"], answer=b"5\n")
        self.assertEqual(judged[::3], ("TL", 0), judged)  # the answer read, the program silent

    def test_the_checker_reports_only_what_the_interactor_left(self):
        inp = self.write("in", b"42\n")
        checker = [os.path.abspath(self.program("guess-ejudge-checker"))]
        header = b"tablecheck interactor verdict 1\n"
        for record, status, score in (
                (header + b"accepted\n42 guessed\n", "OK", 100),
                (header + b"partial 1 4\n42 guessed\n", "WA", 25),
                (b"", "CF", None),  # the contestant's own words never reach here; nothing is no verdict
                (b"! 42\n", "CF", None),
                (header + b"partial 4 4\n\n", "CF", None),
                (header + b"partial 1 4 5\n\n", "CF", None),
                (header + b"rejected\n\n", "CF", None),
                (header + b"accepted\nwords\nmore\n", "CF", None)):
            with self.subTest(record=record):
                out = self.write("out", record)
                self.assertEqual(ejudge_check(checker, inp, out, None, scoring=100)[:2], (status, score))
        self.assertEqual(ejudge_check(checker, inp, os.path.join(self.dir, "none"), None)[0], "CF")

    def test_the_console_runner_ends_what_the_solution_started(self):
        def alive(pid):
            try:
                with open("/proc/%d/stat" % pid) as f:
                    return f.read().rsplit(")", 1)[1].split()[0] != "Z"
            except FileNotFoundError:
                return False
        if not os.path.isdir("/proc/self"):
            self.skipTest("no /proc here")
        inp, ans, pid_file = self.write("in", b"42\n"), self.write("ans", b""), os.path.join(self.dir, "pid")
        # A descendant in the solution's group holds its pipes: it ends with the solution, and the
        # output's end without a guess is the verdict.
        done = subprocess.run([self.program("guess"), "--time-limit=%d" % LIMIT, inp, ans, "/bin/sh", "-c",
                               'sleep 1000 & echo $! > "$0"; exit 0', pid_file], capture_output=True, timeout=60)
        shown = done.stderr.decode()
        self.assertEqual(done.returncode, 2, shown)
        self.assertRegex(shown, r"solution: exited with code 0, \d+\.\d\d s\r\n")
        with open(pid_file) as f:
            self.assertFalse(alive(int(f.read())))
        # A solution that closes its output and reads on: its output's end is the verdict, at once,
        # for the runner holds none of its ends; not the time limit's wrong answer.
        code, shown = self.console("guess", b"42\n", ["close_then_read"])
        self.assertEqual(code, 2, shown)
        self.assertIn("solution: exited with code 0", shown)
        # One that leaves the group is out of reach, but holds nothing past the time limit: the
        # runner's waits end there, and the run is the solution's time limit.
        escape = ("import subprocess, sys; p = subprocess.Popen(['sleep', '1000'], start_new_session=True); "
                  "open(sys.argv[1], 'w').write(str(p.pid))")
        # It holds the runner's standard error too: a file, which has no end to wait for.
        with open(os.path.join(self.dir, "shown"), "w+b") as errors:
            done = subprocess.run([self.program("guess"), "--time-limit=%d" % LIMIT, inp, ans, sys.executable,
                                   "-c", escape, pid_file], stdout=subprocess.DEVNULL, stderr=errors, timeout=60)
            errors.seek(0)
            shown = errors.read().decode()
        with open(pid_file) as f:
            os.kill(int(f.read()), signal.SIGKILL)
        self.assertEqual(done.returncode, 1, shown)
        self.assertRegex(shown, r"exited with code 0, \d+\.\d\d s, but a process that it started held its "
                                r"pipes past the time limit of %d\.00 s" % LIMIT)

    def test_the_solution_cannot_open_the_interactors_files(self):
        # Through /proc/<pid>/fd of the console runner, its parent: refused to another program of
        # the same user. Root may open anything, so as root both run as nobody.
        if not os.path.isdir("/proc/self/fd"):
            self.skipTest("no /proc here")
        as_user = []
        if os.geteuid() == 0:
            as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
            os.chmod(self.dir, 0o755)
        probe = self.write("probe.sh", b"for n in 3 4 5 6 7 8 9 10 11; do cat /proc/$PPID/fd/$n 2>/dev/null; done |\n"
                                       b"  grep -q secret && echo secret || echo none\n")
        inp, ans = self.write("in", b"echo"), self.write("ans", b"secret answer")
        os.chmod(inp, 0o644)
        os.chmod(ans, 0o644)
        os.chmod(probe, 0o644)
        done = subprocess.run(as_user + [self.program("behaviour_interactor"), inp, ans, "/bin/sh", probe],
                              capture_output=True, timeout=60)
        self.assertIn("the output says none", done.stderr.decode() + done.stdout.decode())

    def test_the_solution_never_gets_the_jurys_files(self):
        # What the console face starts inherits no file of the interactor's but its two pipes.
        probe = self.write("probe.py", b"import os, sys\nsys.stdout.write(','.join(sorted(os.listdir('/proc/self/fd'))))\n")
        if not os.path.isdir("/proc/self/fd"):
            self.skipTest("no /proc here")
        done = subprocess.run([self.program("behaviour_interactor"), self.write("in", b"echo"),
                               self.write("ans", b""), sys.executable, probe], capture_output=True, timeout=60)
        self.assertIn("the output says 0,1,2,3", done.stderr.decode() + done.stdout.decode())


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
