#!/usr/bin/env python3
"""Faults of the platform around a check, run against the built checker:
files that cannot be read, result files that cannot be written, a keyboard
break, a pipe as the output file, and an output of several gigabytes that must
stream through the checker without growing its memory.

  faults.py --checker build/tablecheck [--meter build/peak_memory] [--big-gigabytes 3]
"""

import argparse
import atexit
import fcntl
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

OPTIONS = None

FAILURE = "ОШИБКА"
WRONG_FORMAT = "PE Неверный формат вывода"
CANNOT_WRITE = "Невозможно создать файл с результатом проверки "
READ_ERROR = "Ошибка чтения файла"
MISSING = "Отсутствует файл "
CANNOT_OPEN = "Ошибка открытия файла "
NEW_FILE_PREFIX = ".tablecheck-"

# Reading this process's own memory from address 0 fails: a file that opens but cannot be read.
UNREADABLE = "/proc/self/mem"


_reachable = None


def reachable_checker():
    """A copy of the checker that another user may run: the checkout may stand in a folder that only
    its owner may enter (mode 700, as mktemp -d and many home folders are)."""
    global _reachable
    if _reachable is None:
        folder = tempfile.mkdtemp(prefix="tablecheck-reachable-")
        os.chmod(folder, 0o755)
        _reachable = os.path.join(folder, os.path.basename(OPTIONS.checker))
        shutil.copy2(OPTIONS.checker, _reachable)
        os.chmod(_reachable, 0o755)
        atexit.register(shutil.rmtree, folder, True)
    return _reachable


def console_line(verdict, comment):
    return (verdict + (" " + comment + " \r\n")).encode("utf-8")


class Faults(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="tablecheck-faults-")
        self.dir = self.scratch.name
        self.input = self.write("input", b"1 2\n")
        self.answer = self.write("answer", b"1.5 -\n")
        self.output = self.write("output", b"1.50 -\n")
        self.held = set()

    def tearDown(self):
        for fd in self.held:
            os.close(fd)
        self.scratch.cleanup()

    def write(self, name, contents):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(contents)
        return path

    def run_checker(self, *args, **kwargs):
        kwargs.setdefault("timeout", 120)
        checker = reachable_checker() if "user" in kwargs else OPTIONS.checker
        return subprocess.run([checker] + list(args), stdin=subprocess.DEVNULL, capture_output=True, **kwargs)

    def test_a_read_error_is_a_failure_naming_only_jury_files(self):
        cases = [
            (UNREADABLE, self.output, self.answer),
            (self.input, self.output, UNREADABLE),
        ]
        result = os.path.join(self.dir, "result")
        for files in cases:
            for extra in ([], [result]):
                with self.subTest(files=files, result_file=bool(extra)):
                    done = self.run_checker(*files, *extra)
                    self.assertEqual(done.returncode, 5)
                    self.assertEqual(done.stderr, console_line(FAILURE, READ_ERROR + " (" + UNREADABLE + ")"))
                    self.assertFalse(os.path.exists(result))

    def test_an_output_that_its_program_can_make_unreadable_is_the_contestants_fault(self):
        # What a contestant's program can make of its own output file with one
        # bind() or symlink(): each fails every read or never ends, and must not
        # pass for a fault of the host or the jury.
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(listener.close)
        listener.bind(os.path.join(self.dir, "socket"))
        targets = [os.path.join(self.dir, "socket"), "/dev/tty", "/dev/zero", UNREADABLE,
                   "/proc/self/attr/current"]
        result = os.path.join(self.dir, "result")
        for target in targets:
            if not os.path.lexists(target):
                continue
            link = os.path.join(self.dir, "output-link")
            if os.path.lexists(link):
                os.remove(link)
            os.symlink(target, link)
            for output in (target, link):
                with self.subTest(output=output):
                    done = self.run_checker(self.input, output, self.answer)
                    self.assertEqual((done.returncode, done.stderr),
                                     (2, console_line(WRONG_FORMAT, MISSING + output)))
                    done = self.run_checker(self.input, output, self.answer, result)
                    self.assertEqual(done.returncode, 0)
                    with open(result, "rb") as f:
                        self.assertTrue(f.read().startswith(b".Result Number = 2\r\n"))
                    # Also for a checker without privileges of its own.
                    if os.geteuid() == 0:
                        os.chmod(self.dir, 0o777)
                        done = self.run_checker(self.input, output, self.answer, user=65534)
                        self.assertEqual(done.returncode, 2)

    def test_an_output_that_is_a_jury_file_is_the_contestants_fault(self):
        # A program that cannot read the jury's folder can still name a file in
        # it: the checker, which can read it, must not take the answer for an
        # output. The answer here is a right output of itself.
        answer = self.write("answer", b"1.50 -\n")
        os.symlink(answer, os.path.join(self.dir, "link-to-answer"))
        os.link(answer, os.path.join(self.dir, "hard-link-to-answer"))
        os.symlink(self.input, os.path.join(self.dir, "link-to-input"))
        result = os.path.join(self.dir, "result")
        cases = [("link-to-answer", answer), ("hard-link-to-answer", answer), (answer, answer),
                 ("link-to-input", self.input)]
        for output, jury in cases:
            output = os.path.join(self.dir, output)
            with self.subTest(output=output):
                done = self.run_checker(self.input, output, answer)
                comment = ("Выходной файл " + output + ": это файл жюри " + jury
                           + " (тот же файл по имени или ссылке), а не вывод")
                self.assertEqual((done.returncode, done.stderr), (2, console_line(WRONG_FORMAT, comment)))
                done = self.run_checker(self.input, output, answer, result)
                self.assertEqual(done.returncode, 0)
                with open(result, "rb") as f:
                    self.assertTrue(f.read().startswith(b".Result Number = 2\r\n"))
        # A copy is an output like any other, and the null device nobody's file.
        shutil.copy(answer, self.output)
        self.assertEqual(self.run_checker(self.input, self.output, answer).returncode, 0)
        empty = self.write("empty-table", b"0 0\n")
        self.assertEqual(self.run_checker(empty, "/dev/null", "/dev/null").returncode, 0)

    def test_a_result_file_that_cannot_be_written_is_a_failure(self):
        os.mkdir(os.path.join(self.dir, "folder"))
        for name in (os.path.join(self.dir, "no such folder", "result"), os.path.join(self.dir, "folder"),
                     "/dev/full"):
            with self.subTest(name=name):
                done = self.run_checker(self.input, self.output, self.answer, name)
                self.assertEqual(done.returncode, 5)
                self.assertEqual(done.stderr, console_line(FAILURE, CANNOT_WRITE + name))
                self.assertEqual(done.stdout, b"")

    def test_an_unwritable_result_file_is_left_as_it_was(self):
        result = self.write("result", b"kept")
        os.chmod(result, 0o444)
        immutable = False
        if os.geteuid() == 0:
            # Root may write to a read-only file, but not to an immutable one.
            immutable = subprocess.run(["chattr", "+i", result], capture_output=True).returncode == 0
            if not immutable:
                self.skipTest("root may write to any file here")
        try:
            done = self.run_checker(self.input, self.output, self.answer, result)
        finally:
            if immutable:
                subprocess.run(["chattr", "-i", result])
        self.assertEqual(done.returncode, 5)
        self.assertEqual(done.stderr, console_line(FAILURE, CANNOT_WRITE + result))
        with open(result, "rb") as f:
            self.assertEqual(f.read(), b"kept")

    def result_lines(self, code, text, comment=""):
        return (".Result Number = %d\r\n.Result Description = %s\r\n.Check Comments = %s\r\n"
                % (code, text, comment)).encode("cp866")

    def test_no_free_file_handle_is_a_failure_not_a_missing_file(self):
        import resource

        if OPTIONS.sanitized:
            self.skipTest("a sanitizer build needs descriptors of its own to start")

        def three_descriptors():
            resource.setrlimit(resource.RLIMIT_NOFILE, (3, 3))

        result = self.write("result", b"kept")
        for extra in ([], [result]):
            with self.subTest(result_file=bool(extra)):
                done = self.run_checker(self.input, self.output, self.answer, *extra, preexec_fn=three_descriptors)
                self.assertEqual(done.returncode, 5)
                self.assertEqual(done.stderr, console_line(FAILURE, "Ошибка открытия файла " + self.input))
        with open(result, "rb") as f:
            self.assertEqual(f.read(), b"kept")

    def test_a_file_size_limit_is_a_failed_write_and_changes_no_console_verdict(self):
        import resource

        def no_file_growth():
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))

        result = self.write("result", b"kept")
        done = self.run_checker(self.input, self.output, self.answer, result, preexec_fn=no_file_growth)
        self.assertEqual((done.returncode, done.stderr), (5, console_line(FAILURE, CANNOT_WRITE + result)))
        with open(result, "rb") as f:
            self.assertEqual(f.read(), b"kept")
        self.assertEqual(sorted(os.listdir(self.dir)), ["answer", "input", "output", "result"])
        # The console redirected to a file under the same limit: its writes fail, the verdict stands.
        wrong = self.write("wrong-output", b"1.5 7\n")
        with open(os.path.join(self.dir, "console"), "wb") as console:
            code = subprocess.run([OPTIONS.checker, self.input, wrong, self.answer], stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=console, preexec_fn=no_file_growth,
                                  timeout=60).returncode
        self.assertEqual(code, 1)

    def test_a_result_file_that_is_a_checked_file_is_refused_and_left_untouched(self):
        os.link(self.answer, os.path.join(self.dir, "answer-link"))
        os.symlink(self.answer, os.path.join(self.dir, "answer-symlink"))
        os.symlink("input", os.path.join(self.dir, "input-symlink"))
        for name in (self.input, self.output, self.answer, os.path.join(self.dir, "answer-link"),
                     os.path.join(self.dir, "answer-symlink"), os.path.join(self.dir, "input-symlink"),
                     os.path.join(self.dir, ".", "answer")):
            with self.subTest(name=name):
                done = self.run_checker(self.input, self.output, self.answer, name)
                self.assertEqual((done.returncode, done.stderr), (5, console_line(FAILURE, CANNOT_WRITE + name)))
                for path, contents in ((self.input, b"1 2\n"), (self.answer, b"1.5 -\n"),
                                       (self.output, b"1.50 -\n")):
                    with open(path, "rb") as f:
                        self.assertEqual(f.read(), contents)

    def test_a_symbolic_link_keeps_pointing_at_the_file_it_names(self):
        os.mkdir(os.path.join(self.dir, "results"))
        target = self.write("results/real", b"old")
        link = os.path.join(self.dir, "link")
        os.symlink("results/real", link)
        dangling = os.path.join(self.dir, "dangling")
        os.symlink("results/new", dangling)
        for name, real in ((link, target), (dangling, os.path.join(self.dir, "results", "new"))):
            with self.subTest(name=name):
                done = self.run_checker(self.input, self.output, self.answer, name)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                self.assertTrue(os.path.islink(name))
                with open(real, "rb") as f:
                    self.assertEqual(f.read(), self.result_lines(0, "ok"))
        self.assertEqual(sorted(os.listdir(os.path.join(self.dir, "results"))), ["new", "real"])

    def test_a_fifo_as_the_result_file_is_written_in_place_and_never_waits(self):
        pipe, fd = self.held_fifo("result-pipe")
        done = self.run_checker(self.input, self.output, self.answer, pipe)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(os.read(fd, 4096), self.result_lines(0, "ok"))
        self.assertTrue(os.path.exists(pipe) and not os.path.isfile(pipe))
        # With no reader, the write is refused at once.
        lonely = self.fifo("lonely-pipe")
        done = self.run_checker(self.input, self.output, self.answer, lonely, timeout=10)
        self.assertEqual((done.returncode, done.stderr), (5, console_line(FAILURE, CANNOT_WRITE + lonely)))

    def test_a_folder_that_refuses_new_files_still_lets_the_result_file_be_written(self):
        folder = os.path.join(self.dir, "locked")
        os.mkdir(folder)
        result = self.write("locked/result", b"old")
        new = os.path.join(folder, "new")
        if os.geteuid() == 0:
            if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode != 0:
                self.skipTest("no immutable folders here")
            unlock = lambda: subprocess.run(["chattr", "-i", folder])
        else:
            os.chmod(folder, 0o555)
            unlock = lambda: os.chmod(folder, 0o755)
        try:
            done = self.run_checker(self.input, self.output, self.answer, result)
            # No result file there yet: nothing can be made.
            refused = self.run_checker(self.input, self.output, self.answer, new)
        finally:
            unlock()
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        with open(result, "rb") as f:
            self.assertEqual(f.read(), self.result_lines(0, "ok"))
        self.assertEqual(os.listdir(folder), ["result"])
        self.assertEqual((refused.returncode, refused.stderr), (5, console_line(FAILURE, CANNOT_WRITE + new)))

    def test_parallel_checkers_and_kills_never_leave_a_mixed_or_stray_file(self):
        verdicts = {
            self.write("ok-output", b"1.50 -\n"): self.result_lines(0, "ok"),
            self.write("wa-output", b"1.5 7\n"): self.result_lines(1, "WA Неверный ответ"),
            self.write("pe-output", b"1.5 - x\n"): self.result_lines(
                2, "PE Неверный формат вывода", "Лишняя информация в выходном файле"),
        }
        result = os.path.join(self.dir, "result")
        wholes = set(verdicts.values())
        mixed = 0
        for _ in range(OPTIONS.rounds):
            checkers = [self.start(self.input, output, self.answer, result) for output in verdicts]
            for checker in checkers:
                checker.communicate(timeout=30)
                self.assertEqual(checker.returncode, 0)
            with open(result, "rb") as f:
                if f.read() not in wholes:
                    mixed += 1
        # A kill at any moment leaves the old file or the new one, never an empty or partial one.
        for round_number in range(OPTIONS.rounds // 4):
            checker = self.start(self.input, list(verdicts)[round_number % 3], self.answer, result)
            time.sleep((round_number % 20) / 10000.0)
            checker.kill()
            checker.communicate(timeout=30)
            with open(result, "rb") as f:
                if f.read() not in wholes:
                    mixed += 1
            for name in os.listdir(self.dir):
                if name.startswith(NEW_FILE_PREFIX):
                    os.unlink(os.path.join(self.dir, name))  # a killed writer's new file; never the result
        print("%d rounds of three checkers and %d kills: %d files mixed" %
              (OPTIONS.rounds, OPTIONS.rounds // 4, mixed), file=sys.stderr)
        self.assertEqual(mixed, 0)
        strays = [n for n in os.listdir(self.dir) if n.startswith(".")]
        self.assertEqual(strays, [])

    def test_a_checked_file_that_the_checker_writes_to_is_never_read(self):
        """The console and standard output share one pipe, as when a judge reads `2>&1`: a checked file
        that is a link to either would wait on the checker itself for ever."""
        result = os.path.join(self.dir, "result")
        for target in ("/dev/stderr", "/dev/stdout", "/proc/self/fd/2", "/proc/self/fd/1"):
            link = os.path.join(self.dir, "link")
            if os.path.lexists(link):
                os.unlink(link)
            os.symlink(target, link)
            for role in ("input", "output", "answer"):
                files = {"input": self.input, "output": self.output, "answer": self.answer}
                files[role] = link
                for extra in ([], [result]):
                    with self.subTest(target=target, role=role, result_file=bool(extra)):
                        if os.path.exists(result):
                            os.unlink(result)
                        done = subprocess.run([OPTIONS.checker, files["input"], files["output"], files["answer"],
                                               *extra], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                              stderr=subprocess.STDOUT, timeout=10)
                        if role != "output":
                            self.assertEqual((done.returncode, done.stdout),
                                             (5, console_line(FAILURE, CANNOT_OPEN + link)))
                            self.assertFalse(os.path.exists(result))
                        elif extra:
                            self.assertEqual((done.returncode, done.stdout), (0, b""))
                            with open(result, "rb") as f:
                                self.assertEqual(f.read(), self.result_lines(2, WRONG_FORMAT, MISSING + link))
                        else:
                            self.assertEqual((done.returncode, done.stdout),
                                             (2, console_line(WRONG_FORMAT, MISSING + link)))

    def test_an_output_that_is_the_console_file_or_the_result_file_is_no_output(self):
        console = os.path.join(self.dir, "console")
        link = os.path.join(self.dir, "to-console")
        os.symlink("console", link)
        with open(console, "wb") as f:
            done = subprocess.run([OPTIONS.checker, self.input, link, self.answer], stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=f, timeout=30)
        self.assertEqual(done.returncode, 2)
        with open(console, "rb") as f:
            self.assertEqual(f.read(), console_line(WRONG_FORMAT, MISSING + link))
        # The contestant's link to the result file, whose old verdict it would read.
        result = self.write("result", self.result_lines(0, "ok"))
        link = os.path.join(self.dir, "to-result")
        os.symlink("result", link)
        done = self.run_checker(self.input, link, self.answer, result)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        with open(result, "rb") as f:
            self.assertEqual(f.read(), self.result_lines(2, WRONG_FORMAT, MISSING + link))

    def test_closed_standard_descriptors_never_become_checked_files(self):
        # Every standard descriptor closed: the checked files would open on 0, 1 and 2.
        result = os.path.join(self.dir, "result")
        wrong = self.write("wrong-output", b"1.5 7\n")
        for extra, code in (([], 1), ([result], 0)):
            with self.subTest(result_file=bool(extra)):
                done = subprocess.run([OPTIONS.checker, self.input, wrong, self.answer, *extra],
                                      stdin=subprocess.DEVNULL, capture_output=True, timeout=30,
                                      preexec_fn=lambda: [os.close(fd) for fd in (0, 1, 2)])
                self.assertEqual(done.returncode, code)
        with open(result, "rb") as f:
            self.assertEqual(f.read(), self.result_lines(1, "WA Неверный ответ"))
        for path, contents in ((self.input, b"1 2\n"), (self.answer, b"1.5 -\n"), (wrong, b"1.5 7\n")):
            with open(path, "rb") as f:
                self.assertEqual(f.read(), contents)

    def three_verdicts(self):
        """Outputs of three verdicts, each with the result file's bytes that it must leave."""
        return {
            self.write("ok-output", b"1.50 -\n"): self.result_lines(0, "ok"),
            self.write("wa-output", b"1.5 7\n"): self.result_lines(1, "WA Неверный ответ"),
            self.write("pe-output", b"1.5 - x\n"): self.result_lines(
                2, "PE Неверный формат вывода", "Лишняя информация в выходном файле"),
        }

    def parallel_rounds(self, result, locked_reads=False):
        """Rounds of three checkers on one result file, with a reader that reads it all along (under a
        shared lock when `locked_reads`); returns the counts of (mixed, empty) files that it found."""
        verdicts = self.three_verdicts()
        wholes = set(verdicts.values())
        seen = {"mixed": 0, "empty": 0, "reads": 0}
        stop = threading.Event()

        def read_all_along():
            while not stop.is_set():
                try:
                    with open(result, "rb") as f:
                        if locked_reads:
                            fcntl.flock(f, fcntl.LOCK_SH)
                        contents = f.read()
                except FileNotFoundError:
                    continue
                seen["reads"] += 1
                if contents == b"":
                    seen["empty"] += 1
                elif contents not in wholes:
                    seen["mixed"] += 1

        reader = threading.Thread(target=read_all_along)
        reader.start()
        try:
            for _ in range(OPTIONS.rounds):
                checkers = [self.start(self.input, output, self.answer, result) for output in verdicts]
                for checker in checkers:
                    out, err = checker.communicate(timeout=30)
                    self.assertEqual((checker.returncode, err, out), (0, b"", b""))
        finally:
            stop.set()
            reader.join()
        with open(result, "rb") as f:
            self.assertIn(f.read(), wholes)
        print("%s: %d rounds of three checkers, %d reads: %d mixed, %d empty" %
              (os.path.basename(result)[:12], OPTIONS.rounds, seen["reads"], seen["mixed"], seen["empty"]),
              file=sys.stderr)
        return seen["mixed"], seen["empty"]

    def test_a_result_name_as_long_as_the_folder_takes_is_replaced_whole(self):
        for length in (240, 250, 255):
            with self.subTest(length=length):
                result = os.path.join(self.dir, "r" * length)
                done = self.run_checker(self.input, self.output, self.answer, result)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                with open(result, "rb") as f:
                    self.assertEqual(f.read(), self.result_lines(0, "ok"))
        self.assertEqual(self.parallel_rounds(os.path.join(self.dir, "r" * 250)), (0, 0))
        self.assertEqual([n for n in os.listdir(self.dir) if n.startswith(".")], [])

    def test_a_lock_that_cannot_be_had_is_a_failure_that_leaves_no_new_file(self):
        # Only a sweep that holds the new file's lock is a race to try again
        # after; any other refusal of the lock is a failure at once.
        if shutil.which("strace") is None:
            self.skipTest("no strace here")
        result = self.write("result", b"old")
        done = subprocess.run(["strace", "-f", "-o", "/dev/null", "-e", "inject=flock:error=ENOLCK",
                               OPTIONS.checker, self.input, self.output, self.answer, result],
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        if b"ptrace" in done.stderr and done.returncode != 5:
            self.skipTest("strace cannot trace here: " + done.stderr.decode(errors="replace"))
        self.assertEqual(done.returncode, 5, done.stderr)
        self.assertEqual(done.stderr, console_line(FAILURE, CANNOT_WRITE + result))
        with open(result, "rb") as f:
            self.assertEqual(f.read(), b"old")
        self.assertEqual([n for n in os.listdir(self.dir) if n.startswith(NEW_FILE_PREFIX)], [])

    def test_a_writable_result_file_of_another_owner_in_a_sticky_folder_is_written_in_place(self):
        if os.geteuid() != 0:
            self.skipTest("needs root, to run the checker as another user")
        os.chmod(self.dir, 0o1777)
        for name in (self.input, self.output, self.answer):
            os.chmod(name, 0o644)
        result = self.write("result", b"old")
        os.chmod(result, 0o666)
        done = self.run_checker(self.input, self.output, self.answer, result, user=65534)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(result, "rb") as f:
            self.assertEqual(f.read(), b".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n")
        self.assertEqual(os.stat(result).st_uid, 0)
        self.assertEqual([n for n in os.listdir(self.dir) if n.startswith(NEW_FILE_PREFIX)], [])

    def refuse_new_files(self, folder):
        """Makes `folder` refuse new files (immutable for root, read-only otherwise); returns the undoing."""
        if os.geteuid() == 0:
            if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode != 0:
                self.skipTest("no immutable folders here")
            return lambda: subprocess.run(["chattr", "-i", folder])
        os.chmod(folder, 0o555)
        return lambda: os.chmod(folder, 0o755)

    def test_in_a_folder_that_refuses_new_files_the_old_result_survives_and_writers_take_turns(self):
        import resource

        folder = os.path.join(self.dir, "locked")
        os.mkdir(folder)
        old = self.result_lines(2, "PE Неверный формат вывода", "Лишняя информация в выходном файле")
        result = self.write("locked/result", old)
        unlock = self.refuse_new_files(folder)
        try:
            # A size limit: the write fails and the old bytes stay whole.
            limited = self.run_checker(self.input, self.output, self.answer, result,
                                       preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0)))
            self.assertEqual((limited.returncode, limited.stderr),
                             (5, console_line(FAILURE, CANNOT_WRITE + result)))
            with open(result, "rb") as f:
                self.assertEqual(f.read(), old)
            # A shorter verdict over a longer one is cut to its own length.
            done = self.run_checker(self.input, self.output, self.answer, result)
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            with open(result, "rb") as f:
                self.assertEqual(f.read(), self.result_lines(0, "ok"))
            # Writers take turns; a reader that takes the lock, as they do, never sees a mix.
            self.assertEqual(self.parallel_rounds(result, locked_reads=True), (0, 0))
            self.assertEqual(os.listdir(folder), ["result"])
        finally:
            unlock()

    def test_in_place_a_write_stopped_at_any_byte_leaves_the_old_bytes_whole(self):
        import resource

        folder = os.path.join(self.dir, "locked")
        os.mkdir(folder)
        wrong = self.write("wrong", b"1.5 5\n")
        verdicts = [
            # (old result, output, new result): a longer verdict over a shorter one, then the other way
            (self.result_lines(0, "ok"), wrong, self.result_lines(1, "WA Неверный ответ")),
            (self.result_lines(2, "PE Неверный формат вывода", "Лишняя информация в выходном файле"),
             self.output, self.result_lines(0, "ok")),
        ]
        result = os.path.join(folder, "result")
        for old, output, new in verdicts:
            with open(result, "wb") as f:
                f.write(old)
            unlock = self.refuse_new_files(folder)
            try:
                for limit in range(len(new) + 1):
                    with self.subTest(old=old[-12:], limit=limit):
                        done = self.run_checker(
                            self.input, output, self.answer, result,
                            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit)))
                        with open(result, "rb") as f:
                            left = f.read()
                        if limit < len(new):
                            self.assertEqual((done.returncode, left), (5, old))
                        else:
                            self.assertEqual((done.returncode, left), (0, new))
            finally:
                unlock()

    def test_a_new_file_that_a_killed_checker_left_is_removed_by_the_next(self):
        result = os.path.join(self.dir, "result")
        stale = [NEW_FILE_PREFIX + "0000abcd-0001", NEW_FILE_PREFIX + "7fffffff-ffff"]
        kept = [NEW_FILE_PREFIX + "0000abcd-001", NEW_FILE_PREFIX + "0000ABCD-0001", ".tablecheck-notes"]
        for name in stale + kept:
            self.write(name, b"left")
        # A live checker holds a lock on its new file all its life.
        live = self.write(NEW_FILE_PREFIX + "00001234-0000", b"")
        holder = open(live, "rb")
        self.addCleanup(holder.close)
        fcntl.flock(holder, fcntl.LOCK_EX)
        # A link of that name is no checker's file; it stays, and nothing it points to is touched.
        os.symlink(self.answer, os.path.join(self.dir, NEW_FILE_PREFIX + "00005678-0000"))
        done = self.run_checker(self.input, self.output, self.answer, result)
        self.assertEqual(done.returncode, 0)
        left = sorted(n for n in os.listdir(self.dir) if n.startswith("."))
        self.assertEqual(left, sorted(kept + [os.path.basename(live), NEW_FILE_PREFIX + "00005678-0000"]))
        with open(self.answer, "rb") as f:
            self.assertEqual(f.read(), b"1.5 -\n")
        # A checker killed for real between its new file and the rename.
        if shutil.which("strace") is None:
            return
        checker = subprocess.Popen(["strace", "-f", "-qq", "-o", "/dev/null", "-e", "inject=rename,renameat,renameat2:delay_enter=5000000",
                                    OPTIONS.checker, self.input, self.output, self.answer, result],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.time() + 10
        while time.time() < deadline and len([n for n in os.listdir(self.dir) if n.startswith(".")]) == len(left):
            time.sleep(0.02)
        newcomers = set(n for n in os.listdir(self.dir) if n.startswith(".")) - set(left)
        self.assertEqual(len(newcomers), 1)
        # While it lives, another checker leaves its file alone.
        self.assertEqual(self.run_checker(self.input, self.output, self.answer, result).returncode, 0)
        self.assertTrue(newcomers <= set(os.listdir(self.dir)))
        subprocess.run(["pkill", "-KILL", "-f", "^" + OPTIONS.checker + " " + self.input])
        checker.kill()
        checker.communicate()
        self.assertEqual(self.run_checker(self.input, self.output, self.answer, result).returncode, 0)
        self.assertFalse(newcomers & set(os.listdir(self.dir)))

    def test_a_standard_stream_named_as_the_result_file_is_written_in_place(self):
        for name in ("/dev/stdout", "/proc/self/fd/1"):
            with self.subTest(name=name):
                done = subprocess.run([OPTIONS.checker, self.input, self.output, self.answer, name],
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      timeout=30)
                self.assertEqual((done.returncode, done.stderr, done.stdout), (0, b"", self.result_lines(0, "ok")))

    def test_a_result_name_that_spells_a_checked_file_otherwise_is_refused_while_that_file_is_absent(self):
        os.unlink(self.output)
        os.mkdir(os.path.join(self.dir, "sub"))
        os.symlink("output", os.path.join(self.dir, "to-output"))
        for name in (os.path.join(self.dir, ".", "output"), os.path.join(self.dir, "sub", "..", "output"),
                     os.path.join(self.dir, "to-output")):
            with self.subTest(name=name):
                done = self.run_checker(self.input, self.output, self.answer, name)
                self.assertEqual((done.returncode, done.stderr), (5, console_line(FAILURE, CANNOT_WRITE + name)))
                self.assertFalse(os.path.exists(self.output))

    def test_an_empty_result_name_is_a_failure_not_the_console(self):
        done = self.run_checker(self.input, self.output, self.answer, "")
        self.assertEqual((done.returncode, done.stderr), (5, console_line(FAILURE, CANNOT_WRITE)))
        self.assertEqual(sorted(os.listdir(self.dir)), ["answer", "input", "output"])

    def test_a_termination_signal_before_the_rename_leaves_no_new_file(self):
        if shutil.which("strace") is None:
            self.skipTest("no strace to hold the checker inside its write")
        result = self.write("result", b"kept")
        for signal_number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=signal_number.name):
                # The write of the new file is held back for a moment: the signal comes while it exists.
                checker = subprocess.Popen(
                    ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=write",
                     "-e", "inject=write:delay_enter=800000", OPTIONS.checker, self.input, self.output,
                     self.answer, result], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                deadline = time.time() + 20
                while not [n for n in os.listdir(self.dir) if n.startswith(NEW_FILE_PREFIX)]:
                    self.assertLess(time.time(), deadline, "the new file never appeared")
                    time.sleep(0.005)
                traced = [int(p) for p in os.listdir("/proc") if p.isdigit()
                          and os.path.exists("/proc/%s/exe" % p) and self.is_checker(int(p), checker.pid)]
                self.assertEqual(len(traced), 1)
                os.kill(traced[0], signal_number)
                checker.communicate(timeout=30)
                self.assertEqual([n for n in os.listdir(self.dir) if n.startswith(".")], [])
                with open(result, "rb") as f:
                    contents = f.read()
                # SIGINT is a keyboard break, acted on only at a console write: the check goes on.
                self.assertEqual(contents, self.result_lines(0, "ok") if signal_number == signal.SIGINT
                                 else b"kept")

    @staticmethod
    def is_checker(pid, tracer):
        try:
            with open("/proc/%d/stat" % pid) as f:
                return int(f.read().rsplit(")", 1)[1].split()[1]) == tracer
        except (OSError, ValueError, IndexError):
            return False

    def fifo(self, name):
        path = os.path.join(self.dir, name)
        os.mkfifo(path)
        return path

    def start(self, *args):
        return subprocess.Popen([OPTIONS.checker] + list(args), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def held_fifo(self, name):
        """A FIFO that this process holds open for writing before the checker opens it (read and write, so
        that the open itself never waits). The checker reads its end once the descriptor is closed."""
        path = self.fifo(name)
        fd = os.open(path, os.O_RDWR)
        self.held.add(fd)
        return path, fd

    def close_held(self, fd):
        self.held.discard(fd)
        os.close(fd)

    def test_a_pipe_serves_as_the_output_file(self):
        pipe, fd = self.held_fifo("output-pipe")
        os.write(fd, b"1.5")
        checker = self.start(self.input, pipe, self.answer)
        time.sleep(0.05)
        os.write(fd, b"0 -\n")
        time.sleep(0.05)
        self.close_held(fd)
        out, err = checker.communicate(timeout=30)
        self.assertEqual((checker.returncode, err, out), (0, console_line("ok", ""), b""))

    def test_a_fifo_with_no_writer_reads_as_an_empty_file_at_once(self):
        cases = [
            ("input", FAILURE, "Неожиданный конец файла, ожидалось целое число (%s)", 5),
            ("output", "WA Неверный ответ", "", 1),
            ("answer", FAILURE, "Неожиданный конец файла (%s)", 5),
        ]
        for role, verdict, comment, code in cases:
            with self.subTest(role=role):
                pipe = self.fifo(role + "-pipe")
                files = {"input": self.input, "output": self.output, "answer": self.answer}
                files[role] = pipe
                done = self.run_checker(files["input"], files["output"], files["answer"], timeout=10)
                self.assertEqual(done.returncode, code)
                self.assertEqual(done.stderr, console_line(verdict, comment.replace("%s", pipe)))

    def break_while_waiting(self, *extra, pipe_name="output-pipe"):
        """Starts a check whose output pipe has a silent writer, and breaks it while it waits."""
        pipe, fd = self.held_fifo(pipe_name)
        os.write(fd, b"1.50 ")  # the first cell, then silence
        checker = self.start(self.input, pipe, self.answer, *extra)
        time.sleep(0.3)  # it now waits in a read
        checker.send_signal(signal.SIGINT)
        try:
            out, err = checker.communicate(timeout=10)
        finally:
            checker.kill()
        return checker.returncode, err, out

    def test_a_keyboard_break_while_a_read_waits_ends_the_check_at_once(self):
        self.assertEqual(self.break_while_waiting(), (255, b"^C\r\n", b""))
        result = self.write("result", b"kept")
        self.assertEqual(self.break_while_waiting(result, pipe_name="pipe-2"), (255, b"^C\r\n", b""))
        with open(result, "rb") as f:
            self.assertEqual(f.read(), b"kept")
        self.assertEqual(sorted(os.listdir(self.dir)), ["answer", "input", "output", "output-pipe", "pipe-2", "result"])

    def test_each_checked_file_is_opened_once(self):
        # A second open could find the file gone or refused, and change the verdict.
        if shutil.which("strace") is None:
            self.skipTest("no strace to count the opens")
        trace = os.path.join(self.dir, "trace")
        # LeakSanitizer cannot run under ptrace; the opens are the same without it.
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        done = subprocess.run(["strace", "-f", "-qq", "-o", trace, "-e", "trace=open,openat,openat2",
                               OPTIONS.checker, self.input, self.output, self.answer],
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60, env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(trace) as f:
            opens = f.read()
        for path in (self.input, self.output, self.answer):
            self.assertEqual(opens.count('"%s"' % path), 1, path)

    def test_a_signal_that_the_parent_ignores_stays_ignored(self):
        # A judge that starts the checker in the background, or wants it to
        # outlive a hang-up, ignores the signal: the checker must too.
        for signal_number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=signal_number.name):
                pipe, fd = self.held_fifo("pipe-" + signal_number.name)
                os.write(fd, b"1.50 ")
                ignore = lambda: signal.signal(signal_number, signal.SIG_IGN)
                checker = subprocess.Popen([OPTIONS.checker, self.input, pipe, self.answer],
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, preexec_fn=ignore)
                try:
                    time.sleep(0.3)
                    checker.send_signal(signal_number)
                    time.sleep(0.3)
                    self.assertIsNone(checker.poll())
                    os.write(fd, b"-\n")
                    self.close_held(fd)
                    out, err = checker.communicate(timeout=30)
                finally:
                    checker.kill()
                self.assertEqual((checker.returncode, err), (0, console_line("ok", "")))

    def test_bytes_of_a_token_reach_the_console_only_as_characters(self):
        bad_input = self.write("bad-input", b"\x1b]0;title\x07\x1b[2J\x9b1m 1")
        done = self.run_checker(bad_input, self.output, self.answer)
        self.assertEqual(done.returncode, 5)
        self.assertNotIn(b"\x1b", done.stderr)
        self.assertNotIn("\x9b".encode("utf-8"), done.stderr)  # no C1 control either
        # Byte 7 is the bell, which the console sounds as such; the rest are glyphs.
        self.assertIn("←]0;title\a←[2JЫ1m".encode("utf-8"), done.stderr)

    def test_memory_does_not_grow_with_the_output(self):
        if not OPTIONS.meter:
            self.skipTest("no memory meter given")
        # A megabyte fills the checker's buffers as a larger output does.
        small = self.write("small-output", b"1.5 -\n" + b" " * (1 << 20))

        def peak(output):
            done = subprocess.run([OPTIONS.meter, OPTIONS.checker, self.input, output, self.answer],
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=600)
            self.assertEqual(done.returncode, 0, done.stderr)
            return int(done.stdout)

        # Several gigabytes of output, through a pipe so that nothing need be stored: the table, then
        # blanks, which the checker must read to the end before it accepts.
        pipe, fd = self.held_fifo("big-output")
        gigabytes = OPTIONS.big_gigabytes
        chunk = b"1.5 -\n" + b" " * (1 << 20) + b"\n"

        def feed():
            with open(fd, "wb", closefd=False) as writer:
                writer.write(chunk)
                blanks = b" \t\r\n" * (1 << 18)
                for _ in range(gigabytes * 1024):
                    writer.write(blanks)
            self.close_held(fd)

        feeder = threading.Thread(target=feed)
        feeder.start()
        big = peak(pipe)
        feeder.join()
        little = peak(small)
        print("peak memory: %d KiB for a 1 MiB output, %d KiB for %d GiB" % (little, big, gigabytes),
              file=sys.stderr)
        self.assertLess(big, 2 * 1024)
        self.assertLessEqual(big, little + 64)


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True)
    parser.add_argument("--meter", default="")
    parser.add_argument("--big-gigabytes", type=int, default=3)
    parser.add_argument("--sanitized", action="store_true", help="the checker is a sanitizer build")
    parser.add_argument("--rounds", type=int, default=300, help="rounds of parallel checkers on one result file")
    OPTIONS, rest = parser.parse_known_args()
    OPTIONS.checker = os.path.abspath(OPTIONS.checker)
    if OPTIONS.meter:
        OPTIONS.meter = os.path.abspath(OPTIONS.meter)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
