#!/usr/bin/env python3
"""A contestant's program for "guess the number" (examples/interactors/guess.cc), that behaves as
its first argument says:

  right [questions]   binary search, then the guess; with a number, that many questions first
  wrong               guesses 1 without asking (wrong unless x = 1)
  malformed           writes a line that is neither a question nor a guess
  out_of_range        asks "? 0"
  too_many            asks "? 1" 31 times, reading each answer
  silent              reads and writes nothing, for a minute
  flood               writes "? 1" a million times without reading an answer
  close_early         closes its output and ends, with exit code 0, before any guess
  crash               asks one question, then dies of SIGABRT
  right_then_crash    guesses right, then dies of SIGABRT
  numbers             writes "1 2 3 4", then reads up to the end of its input
  right_then_wait     guesses right, then reads up to the end of its input
  right_then_junk     guesses right, then writes "junk" and ends
  right_then_blanks   guesses right, then writes blanks and ends
  close_then_read     closes its output before any guess, then reads up to the end of its input
  double N            writes N, then twice the number that it reads
  stop_reading        closes its input, asks "? 1", and waits a few seconds
"""

import os
import signal
import sys
import time


def ask(y):
    sys.stdout.write("? %d\n" % y)
    sys.stdout.flush()
    return sys.stdin.readline().strip()


def main():
    # A write that nobody reads ends it as it ends a program in C.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    behaviour = sys.argv[1]
    if behaviour in ("right", "right_then_crash", "right_then_wait", "right_then_junk", "right_then_blanks"):
        extra = int(sys.argv[2]) if len(sys.argv) > 2 else 0
        for _ in range(extra):
            ask(1)
        low, high = 1, 10 ** 9
        while True:
            middle = (low + high) // 2
            answer = ask(middle)
            if answer == "=":
                break
            if answer == "<":
                high = middle - 1
            else:
                low = middle + 1
        sys.stdout.write("! %d\n" % middle)
        sys.stdout.flush()
        if behaviour == "right_then_crash":
            os.kill(os.getpid(), signal.SIGABRT)
        if behaviour == "right_then_wait":
            sys.stdin.read()
        if behaviour == "right_then_junk":
            sys.stdout.write("junk\n")
        if behaviour == "right_then_blanks":
            sys.stdout.write("\n \t\r\n")
    elif behaviour == "wrong":
        sys.stdout.write("! 1\n")
    elif behaviour == "malformed":
        sys.stdout.write("hello\n")
    elif behaviour == "out_of_range":
        sys.stdout.write("? 0\n")
    elif behaviour == "too_many":
        for _ in range(31):
            ask(1)
    elif behaviour == "silent":
        time.sleep(60)
    elif behaviour == "flood":
        try:
            for _ in range(10 ** 6):
                sys.stdout.write("? 1\n")
            sys.stdout.flush()
        except BrokenPipeError:
            os._exit(0)
    elif behaviour == "close_early":
        os.close(1)
        os._exit(0)
    elif behaviour == "close_then_read":
        os.close(1)
        sys.stdin.read()
        os._exit(0)
    elif behaviour == "double":
        sys.stdout.write(sys.argv[2] + "\n")
        sys.stdout.flush()
        line = sys.stdin.readline()
        if line:
            sys.stdout.write("%d\n" % (2 * int(line)))
    elif behaviour == "stop_reading":
        os.close(0)
        sys.stdout.write("? 1\n")
        sys.stdout.flush()
        time.sleep(2)
    elif behaviour == "numbers":
        sys.stdout.write("1 2 3 4\n")
        sys.stdout.flush()
        sys.stdin.read()
    elif behaviour == "crash":
        ask(1)
        os.kill(os.getpid(), signal.SIGABRT)
    sys.stdout.flush()


if __name__ == "__main__":
    main()
