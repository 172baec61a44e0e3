#!/usr/bin/env python3
"""The guess interactor's console face of the Windows build, under Wine: it starts the solution on
two pipes, lets the two talk, and gives each solution its verdict, with how the solution ended.

  win_interactor.py --interactor build-win/guess.exe --probe build-win/guess_probe.exe
"""

import argparse
import os
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--interactor", required=True)
    parser.add_argument("--probe", required=True)
    options = parser.parse_args()
    failed = 0
    cases = [
        ("right", 0, "ok 123456789 guessed after 29 questions"),
        ("wrong", 1, "WA wrong answer the guess is 123456790, not 123456789"),
        ("malformed", 2, "PE wrong output format a line begins with"),
        ("crash", 1, "WA wrong answer the solution exited with code 3"),
        ("silent", 1, "the solution passed the time limit of 2.00 s and was killed"),
    ]
    with tempfile.TemporaryDirectory(prefix="tablecheck-win-interactor-") as scratch:
        test_input, answer = os.path.join(scratch, "in"), os.path.join(scratch, "ans")
        with open(test_input, "w") as f:
            f.write("123456789\n")
        open(answer, "w").close()
        for mode, code, shown in cases:
            done = subprocess.run(["wine", options.interactor, "--time-limit=2", test_input, answer,
                                   options.probe, mode], capture_output=True, timeout=120)
            console = (done.stdout + done.stderr).decode(errors="replace")
            if done.returncode != code or shown not in console or "solution: " not in console:
                print("%s: exit %d, expected %d, with %r: %r" % (mode, done.returncode, code, shown, console))
                failed += 1
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
