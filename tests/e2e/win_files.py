#!/usr/bin/env python3
"""Result files of the Windows build, under Wine: a judge's reader that holds the old result file
without letting it be renamed over (the checker waits for it, a bounded time, and replaces it then),
a result path whose new file would pass the classic 260-character limit, and the new files that
killed checkers left behind. In each, the result is the new verdict whole, and nothing else is left
in the folder.

  win_files.py --checker build-win/tablecheck.exe --probe build-win/hold_file_probe.exe
"""

import argparse
import os
import subprocess
import sys
import tempfile

RESULT_OK = b".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True)
    parser.add_argument("--probe", required=True)
    options = parser.parse_args()
    checker = os.path.abspath(options.checker)
    failed = 0

    def expect(name, got, want):
        nonlocal failed
        if got != want:
            failed += 1
            print("FAIL %s: %r, expected %r" % (name, got, want))

    with tempfile.TemporaryDirectory(prefix="tablecheck-winfiles-") as folder:
        for name, contents in (("in", b"1 2\n"), ("ans", b"1.5 -\n"), ("out", b"1.50 -\n")):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(contents)
        run = lambda command: subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
                                             timeout=120)

        # Held for half a second by a reader that does not share deletion.
        with open(os.path.join(folder, "held"), "wb") as f:
            f.write(b"old")
        done = run(["wine", os.path.abspath(options.probe), "held", "500", checker, "in", "out", "ans", "held"])
        expect("held result: the checker's exit code", done.stdout.strip(), b"0")
        with open(os.path.join(folder, "held"), "rb") as f:
            expect("held result: the file", f.read(), RESULT_OK)

        # A folder path of about 250 characters: the result's name fits, the new file's would not.
        deep = os.path.join(folder, *["d" * 50] * 4)
        deep = os.path.join(deep, "e" * max(1, 250 - len("Z:" + deep) - 3))
        os.makedirs(deep)
        result = os.path.join(deep, "r")
        done = run(["wine", checker, "in", "out", "ans", "Z:" + result.replace("/", "\\")])
        expect("long path: exit code and console", (done.returncode, done.stderr), (0, b""))
        if os.path.exists(result):
            with open(result, "rb") as f:
                expect("long path: the file", f.read(), RESULT_OK)
        expect("long path: the folder", sorted(os.listdir(deep)), ["r"])
        expect("nothing stray", sorted(n for n in os.listdir(folder) if n.startswith(".")), [])

        # New files that killed checkers left: removed once a minute old, by the next checker that
        # replaces a result there; a fresh one, or one of another name, stays.
        names = {".tablecheck-0000abcd-0001": True, ".tablecheck-0000abcd-0002": False,
                 ".tablecheck-0000abcd-001": False, ".tablecheck-notes": False}
        for name, old in names.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(b"left")
            if old:
                os.utime(os.path.join(folder, name), (0, 0))
        done = run(["wine", checker, "in", "out", "ans", "result"])
        expect("stale new files: exit code", done.returncode, 0)
        expect("stale new files: what is left", sorted(n for n in os.listdir(folder) if n.startswith(".")),
               sorted(name for name, old in names.items() if not old))
    print("%s" % ("all passed" if failed == 0 else "%d failed" % failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
