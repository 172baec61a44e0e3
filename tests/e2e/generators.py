#!/usr/bin/env python3
"""The example generators of a build give the same bytes for the same arguments as every other
build: these bytes, pinned, are checked on the x86-64 builds (libstdc++ and libc++, the portable
layer, the sanitizers), on the arm64 build under qemu and on the Windows build under Wine. Every
argument takes part in the seed; a failure is exit code 1 with its reason and nothing on standard
output.

  generators.py --dir build [--suffix .exe] [--wrapper wine]
"""

import argparse
import hashlib
import os
import subprocess
import sys

CASES = [
    (("uniform", "-5", "5", "10"), b"0\n5\n2\n-3\n1\n3\n5\n3\n2\n0\n"),
    (("uniform", "-5", "5", "10", "x"), b"-2\n-3\n-5\n2\n1\n1\n3\n1\n0\n1\n"),
    (("uniform", "-9223372036854775808", "9223372036854775807", "3"),
     b"6473809748431345705\n-8602621285146091144\n-6769864364232707472\n"),
    (("uniform", "7", "7", "2"), b"7\n7\n"),
    (("uniform", "1", "2", "0"), b""),
    (("permutation", "10"), b"5 7 6 9 10 4 3 2 1 8\n"),
    (("permutation", "10", "x"), b"8 6 5 3 1 7 4 2 10 9\n"),
    (("permutation", "0"), b"\n"),
]

# Outputs longer than the writers' buffer, pinned by their hashes.
HASHES = [
    (("uniform", "0", "1000000000000", "100000"), "df2b3df02ca11f46e9bbf2658c063edb3ef5f038fe548c606ef74659e46d9fca"),
    (("permutation", "100000", "seed"), "2c99fcd124f3f5577b17775bfb3b6a4919891739d0f0f58f1c5df1033a452ba3"),
]

FAILURES = [
    (("uniform", "5", "1", "3"), b"uniform: failure of the generator: the argument HIGH (the 2nd) is 1, not an integer"),
    (("permutation",), b"permutation: failure of the generator: the argument N (the 1st) is missing"),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True, help="the build folder that holds uniform and permutation")
    parser.add_argument("--suffix", default="", help="the programs' suffix (.exe)")
    parser.add_argument("--wrapper", default="", help="a command to run them under, such as wine")
    options = parser.parse_args()
    failed = 0

    def run(args):
        command = options.wrapper.split() + [os.path.join(os.path.abspath(options.dir), args[0] + options.suffix)]
        return subprocess.run(command + list(args[1:]), stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=120)

    def expect(name, got, want):
        nonlocal failed
        if got != want:
            failed += 1
            print("FAIL %s: %r, expected %r" % (name, got, want))

    for args, expected in CASES:
        done = run(args)
        expect(" ".join(args), (done.returncode, done.stdout), (0, expected))
    for args, digest in HASHES:
        done = run(args)
        expect(" ".join(args), (done.returncode, hashlib.sha256(done.stdout).hexdigest()), (0, digest))
    for args, reason in FAILURES:
        done = run(args)
        expect(" ".join(args), (done.returncode, done.stdout, reason in done.stderr), (1, b"", True))
    total = len(CASES) + len(HASHES) + len(FAILURES)
    print("%d of %d generator runs as pinned" % (total - failed, total))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
