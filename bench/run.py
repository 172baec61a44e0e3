#!/usr/bin/env python3
"""Benchmark of the table checker against `cmp` on the same data.

Generates its cases deterministically into a scratch folder, then times
build/tablecheck on each case and `cmp` of the answer file with an identical
copy of itself, alternating the two, after a warm-up, each pinned to one
processor where taskset is at hand. Prints for each case the median wall time
of both, the median of their ratio run by run with its spread and the
checker's peak resident memory,
and fails when a verdict is not the expected one, so that a fast wrong answer
cannot pass as speed.

  bench/run.py [--checker build/tablecheck] [--baseline OTHER/tablecheck] [--runs 7] [--work bench/work]

With --baseline, a second build (an earlier commit's, say) is timed in the same
run, case by case, alternating with the other two, and the speedup of
--checker over it is printed beside the ratio to `cmp`; in case j, where the
baseline's folder holds a value_check of its own, that one is timed too. The ratio to `cmp`
is the machine's own: `cmp` is bound by memory and the checker by the core,
so it moves from machine to machine; the speedup over a baseline timed in the
same run does not.

It needs a release build (the README's build command makes one): the
checker, and build/peak_memory beside it.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FORMAT_VERSION = "2"  # bump when cases a to e change; f and g keep a mark of their own


def decimal_rows(rng, rows, columns):
    for _ in range(rows):
        yield [b"%d.%03d" % (rng.randrange(1000), rng.randrange(1000)) for _ in range(columns)]


def write_table(path, rows):
    with open(path, "wb") as f:
        for row in rows:
            f.write(b" ".join(row) + b"\n")


def generate(work):
    """Writes every case that is not there yet; returns {name: (folder, expected exit)}."""
    cases = {}
    stamp = os.path.join(work, "version")
    if not os.path.exists(stamp) or open(stamp).read() != FORMAT_VERSION:
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)

        rng = random.Random(20261231)
        table = list(decimal_rows(rng, 3000, 3000))
        extended = [[token + b"0" * rng.randrange(4) for token in row] for row in table]

        def case(name, size, answer_rows, output_rows):
            folder = os.path.join(work, name)
            os.makedirs(folder)
            with open(os.path.join(folder, "input"), "wb") as f:
                f.write(b"%d %d\n" % size)
            write_table(os.path.join(folder, "answer"), answer_rows)
            write_table(os.path.join(folder, "output"), output_rows)

        case("a-decimals-extra-zeros", (3000, 3000), table, extended)
        case("b-decimals-identical", (3000, 3000), table, table)
        case("c-one-cell", (1, 1), [[b"1.5"]], [[b"1.50"]])
        digits = b"0123456789"
        long_rows = [[bytes(rng.choice(digits) for _ in range(100)) + b"." +
                      bytes(rng.choice(digits) for _ in range(99)) for _ in range(300)]
                     for _ in range(300)]
        case("d-200-byte-tokens", (300, 300), long_rows, long_rows)
        wrong_last = [list(row) for row in extended]
        wrong_last[-1][-1] = b"999.9991"
        case("e-last-cell-wrong", (3000, 3000), table, wrong_last)
        for name in os.listdir(work):
            folder = os.path.join(work, name)
            shutil.copyfile(os.path.join(folder, "answer"), os.path.join(folder, "answer-copy"))
        with open(stamp, "w") as f:
            f.write(FORMAT_VERSION)
    expected = {"a-decimals-extra-zeros": 0, "b-decimals-identical": 0, "c-one-cell": 0,
                "d-200-byte-tokens": 0, "e-last-cell-wrong": 1}
    for name, code in expected.items():
        cases[name] = (os.path.join(work, name), code)

    # f: a 1 x 1 table, then 256 MiB of mixed blanks; cmp compares that output with its copy.
    folder = os.path.join(work, "f-blanks-after-one-cell")
    if not os.path.exists(os.path.join(folder, "done")):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        rng = random.Random(256)
        chunk = bytes(rng.choice(b" \t\r\n") for _ in range(1 << 20))
        with open(os.path.join(folder, "input"), "wb") as f:
            f.write(b"1 1\n")
        with open(os.path.join(folder, "answer"), "wb") as f:
            f.write(b"1.5\n")
        with open(os.path.join(folder, "output"), "wb") as f:
            f.write(b"1.50")
            for _ in range(256):
                f.write(chunk)
        shutil.copyfile(os.path.join(folder, "output"), os.path.join(folder, "output-copy"))
        open(os.path.join(folder, "done"), "w").close()
    cases["f-blanks-after-one-cell"] = (folder, 0)
    return cases


# g: one table shape at growing sizes.
def generate_scaling(work):
    """Writes the tables of case g that are not there yet; returns [(cells, folder)]. Rows repeat a
    few distinct rows, so that even 10^8 cells are written quickly."""
    folders = []
    # 10^3, 10^5, 10^7 and about 10^8 cells, ten times as many columns as rows.
    for rows, columns in [(10, 100), (100, 1000), (1000, 10000), (3162, 31623)]:
        folder = os.path.join(work, "g-scaling", "%dx%d" % (rows, columns))
        folders.append((rows * columns, folder))
        if os.path.exists(os.path.join(folder, "done")):
            continue
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        rng = random.Random(rows)
        variants = []
        for _ in range(16):
            row = next(decimal_rows(rng, 1, columns))
            variants.append((b" ".join(row) + b"\n", b" ".join(t + b"0" * rng.randrange(4) for t in row) + b"\n"))
        with open(os.path.join(folder, "input"), "wb") as f:
            f.write(b"%d %d\n" % (rows, columns))
        with open(os.path.join(folder, "answer"), "wb") as answer, open(os.path.join(folder, "output"), "wb") as out:
            for r in range(rows):
                answer_row, output_row = variants[(r * 7) % 16]
                answer.write(answer_row)
                out.write(output_row)
        open(os.path.join(folder, "done"), "w").close()
    return folders


# h: 64-bit integers through the library, against a plain loop over the same files.
def generate_integers(work):
    """Writes the files of case h that are not there yet: 10^7 integers of 1 to 19 digits, with a
    sign on half of them (all within 64 bits), in the answer and the same in the output; and 10^5 and one of them for
    callgrind. Returns {count: folder}."""
    folders = {}
    for count in (10 ** 7, 10 ** 5, 1):
        folder = os.path.join(work, "h-integers", str(count))
        folders[count] = folder
        if os.path.exists(os.path.join(folder, "done")):
            continue
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        rng = random.Random(count)
        with open(os.path.join(folder, "input"), "wb") as f:
            f.write(b"%d\n" % count)
        with open(os.path.join(folder, "answer"), "wb") as f:
            lines = []
            for i in range(count):
                digits = rng.randrange(1, 20)
                value = rng.randrange(10 ** (digits - 1), min(10 ** digits, 2 ** 63))
                lines.append(b"%d" % (-value if rng.random() < 0.5 else value))
                if len(lines) == 100000 or i == count - 1:
                    f.write(b"\n".join(lines) + b"\n")
                    lines = []
        shutil.copyfile(os.path.join(folder, "answer"), os.path.join(folder, "output"))
        open(os.path.join(folder, "done"), "w").close()
    return folders


# Case j's kinds of value: (name, the checkers' kind, one value's text from a random generator, the
# bytes between two values).
# Tables that turn random bytes into letters, and into printable bytes (space to '~'), nearly evenly.
LETTERS = bytes(b"abcdefghijklmnopqrstuvwxyz"[i % 26] for i in range(256))
PRINTABLE = bytes(32 + i % 95 for i in range(256))


def signed_of_digits(rng, digits):
    """An integer of `digits` digits within 64 bits, of either sign."""
    return rng.choice((-1, 1)) * rng.randrange(10 ** (digits - 1), min(10 ** digits, 2 ** 63))


VALUE_KINDS = [
    ("int64-full", "int64", lambda rng: b"%d" % rng.randrange(-2 ** 63, 2 ** 63), b"\n"),
    ("int64-small", "int64", lambda rng: b"%d" % rng.randrange(-999, 1000), b"\n"),
    ("int64-digits", "int64", lambda rng: b"%d" % signed_of_digits(rng, rng.randrange(1, 20)), b"\n"),
    ("bounded-named", "bounded", lambda rng: b"%d" % rng.randrange(-999, 1000), b"\n"),
    ("real-fixed", "real", lambda rng: b"%.6f" % rng.uniform(-1000, 1000), b"\n"),
    ("real-exponent", "real", lambda rng: b"%.6e" % (rng.choice((-1, 1)) * 10 ** rng.uniform(-300, 300)),
     b"\n"),
    ("real-17g", "real", lambda rng: b"%.17g" % rng.uniform(-1e6, 1e6), b"\n"),
    ("real-mixed", "real", lambda rng: b"%de-7" % rng.randrange(1, 10) if rng.random() < 0.5 else
        b"%d.%09d" % (rng.randrange(10 ** 8, 10 ** 9), rng.randrange(10 ** 9)), b"\n"),
    ("real-fixed-crlf", "real", lambda rng: b"%.6f" % rng.uniform(-1000, 1000), b"\r\n"),
    ("word", "word", lambda rng: bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz")
                                       for _ in range(rng.randint(1, 20))), b"\n"),
    ("word-short", "word", lambda rng: rng.randbytes(rng.randint(1, 3)).translate(LETTERS), b"\n"),
    ("word-short-view", "wordview", lambda rng: rng.randbytes(rng.randint(1, 3)).translate(LETTERS), b"\n"),
    ("word-short-fixed", "shortword", lambda rng: rng.randbytes(rng.randint(1, 3)).translate(LETTERS),
     b"\n"),
    ("line", "line", lambda rng: rng.randbytes(rng.randint(0, 80)).translate(PRINTABLE), b"\n"),
    ("line-view", "lineview", lambda rng: rng.randbytes(rng.randint(0, 80)).translate(PRINTABLE), b"\n"),
]


def generate_values(work, count):
    """Writes the files of case j that are not there yet: `count` values of each kind in the answer,
    the same in the output, and 10^5 and one of them for callgrind. Returns {(kind, count): folder}."""
    folders = {}
    for name, kind, value, between in VALUE_KINDS:
        for size in (count, 10 ** 5, 1):
            folder = os.path.join(work, "j-values", name, str(size))
            folders[(name, size)] = folder
            if os.path.exists(os.path.join(folder, "done")):
                continue
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            rng = random.Random(size)
            with open(os.path.join(folder, "input"), "wb") as f:
                f.write(b"%s %d\n" % (kind.encode(), size))
            with open(os.path.join(folder, "answer"), "wb") as f:
                for start in range(0, size, 100000):
                    f.write(between.join(value(rng) for _ in range(min(100000, size - start))) + between)
            shutil.copyfile(os.path.join(folder, "answer"), os.path.join(folder, "output"))
            open(os.path.join(folder, "done"), "w").close()
    return folders


def pinned(command):
    """The command on one processor of its own, where taskset is at hand."""
    return (["taskset", "-c", "1"] if shutil.which("taskset") and (os.cpu_count() or 1) > 1 else []) + command


def timed(command):
    """Wall time in seconds and exit code of one run."""
    start = time.perf_counter()
    done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    return time.perf_counter() - start, done.returncode


def written(command, path):
    """Wall time in seconds and exit code of one run whose standard output goes to the file `path`."""
    with open(path, "wb") as out:
        start = time.perf_counter()
        done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL)
        return time.perf_counter() - start, done.returncode


def peak_memory(meter, command):
    """Peak resident memory in KiB of one run, measured by the small meter
    program: this process is too large to fork the checker from directly."""
    done = subprocess.run([meter] + command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
    return int(done.stdout.decode().strip() or 0)


def instructions(command):
    """Instructions that the command executes, counted by callgrind; None without valgrind."""
    if shutil.which("valgrind") is None:
        return None
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    for line in done.stderr.decode(errors="replace").splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1].strip())
    return None


def instruction_cases(work, cases):
    """Tables of 10^5 cells of the shapes of cases a, b and e, and case d itself: callgrind runs
    each about fifty times slower than the processor. Returns [(name, cells, folder)]."""
    folder_g = os.path.join(work, "g-scaling", "100x1000")
    small = os.path.join(work, "instructions")
    if not os.path.exists(os.path.join(small, "done")):
        shutil.rmtree(small, ignore_errors=True)
        for name in ("a", "b", "e"):
            os.makedirs(os.path.join(small, name))
            shutil.copyfile(os.path.join(folder_g, "input"), os.path.join(small, name, "input"))
            shutil.copyfile(os.path.join(folder_g, "answer"), os.path.join(small, name, "answer"))
        shutil.copyfile(os.path.join(folder_g, "output"), os.path.join(small, "a", "output"))
        shutil.copyfile(os.path.join(folder_g, "answer"), os.path.join(small, "b", "output"))
        with open(os.path.join(folder_g, "output"), "rb") as f:
            wrong = f.read().rstrip() + b"1\n"
        with open(os.path.join(small, "e", "output"), "wb") as f:
            f.write(wrong)
        open(os.path.join(small, "done"), "w").close()
    return [("a, extra zeros", 100000, os.path.join(small, "a")),
            ("b, identical", 100000, os.path.join(small, "b")),
            ("d, 200-byte tokens", 90000, cases["d-200-byte-tokens"][0]),
            ("e, last cell wrong", 100000, os.path.join(small, "e"))]


def converse(interactor, peer, folder, count, valgrind=False, meter=None):
    """One conversation of `count` questions between `interactor` (the package format's command
    line: input, answer, feedback folder) and `peer`, on two pipes: the wall time of the pair, the
    interactor's exit code, with `meter` its peak memory in KiB, with valgrind its instructions."""
    with open(os.path.join(folder, "input"), "w") as f:
        f.write("%d\n" % count)
    to_interactor_read, to_interactor_write = os.pipe()
    to_peer_read, to_peer_write = os.pipe()
    command = [interactor, os.path.join(folder, "input"), os.path.join(folder, "input"), folder + "/"]
    if valgrind:
        command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command
    if meter:
        command = [meter, "--stderr"] + command
    start = time.perf_counter()
    peer_process = subprocess.Popen([peer, str(count)], stdin=to_peer_read, stdout=to_interactor_write)
    interactor_process = subprocess.Popen(command, stdin=to_interactor_read, stdout=to_peer_write,
                                          stderr=subprocess.PIPE if valgrind or meter else subprocess.DEVNULL)
    for end in (to_interactor_read, to_interactor_write, to_peer_read, to_peer_write):
        os.close(end)
    errors = interactor_process.stderr.read().decode(errors="replace") if valgrind or meter else ""
    code = interactor_process.wait()
    peer_process.wait()
    elapsed = time.perf_counter() - start
    counted = None
    for line in errors.splitlines():
        if "Collected :" in line:
            counted = int(line.split(":")[-1].strip())
    peak = int(errors.split()[-1]) if meter and errors.split() else 0
    return elapsed, code, peak, counted


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", default=os.path.join(HERE, "..", "build", "tablecheck"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--work", default=os.path.join(HERE, "work"))
    parser.add_argument("--baseline", default="", help="a second build of the checker, timed beside it")
    parser.add_argument("-k", default="", help="only the cases whose name holds this text")
    parser.add_argument("--values", type=int, default=10 ** 7, help="the values of each kind in case j")
    parser.add_argument("--only-values", default="", help="case j's kinds to run, by name, comma-separated")
    options = parser.parse_args()
    checker = os.path.abspath(options.checker)
    baseline = os.path.abspath(options.baseline) if options.baseline else ""
    meter = os.path.join(os.path.dirname(checker), "peak_memory")

    # Generated in a child that then ends, so that this process stays small:
    # a child's peak memory counts what it inherits until it runs the checker.
    pid = os.fork()
    if pid == 0:
        generate(options.work)
        os._exit(0)
    os.waitpid(pid, 0)
    cases = generate(options.work)
    failed = False
    print("%-24s %12s %12s %8s %15s %12s" % ("case", "tablecheck", "cmp", "ratio", "ratio spread",
                                               "peak memory") +
          (" %12s %8s" % ("baseline", "speedup") if baseline else ""))
    for name, (folder, expected) in sorted(cases.items()):
        if options.k not in name:
            continue
        check = [checker] + [os.path.join(folder, f) for f in ("input", "output", "answer")]
        reference = ["cmp", os.path.join(folder, "answer"), os.path.join(folder, "answer-copy")]
        if name.startswith("f-"):
            reference = ["cmp", os.path.join(folder, "output"), os.path.join(folder, "output-copy")]
        ours, theirs, earlier, ratios = [], [], [], []
        for run in range(options.runs + 1):  # the first run of each only warms the caches
            elapsed, code = timed(pinned(check))
            if code != expected:
                print("%s: exit code %d, expected %d" % (name, code, expected))
                failed = True
            if baseline:
                baseline_elapsed, baseline_code = timed(pinned([baseline] + check[1:]))
                if baseline_code != expected:
                    print("%s: the baseline's exit code %d, expected %d" % (name, baseline_code, expected))
                    failed = True
                if run > 0:
                    earlier.append(baseline_elapsed)
            reference_elapsed, reference_code = timed(pinned(reference))
            if reference_code != 0:
                print("%s: cmp found the copies different" % name)
                failed = True
            if run > 0:
                ours.append(elapsed)
                theirs.append(reference_elapsed)
                ratios.append(elapsed / reference_elapsed)
        peak = peak_memory(meter, check)
        mine, base = statistics.median(ours), statistics.median(theirs)
        line = "%-24s %10.4f s %10.4f s %7.2fx %7.2f-%.2fx %9d KiB" % (
            name, mine, base, statistics.median(ratios), min(ratios), max(ratios), peak)
        if baseline:
            before = statistics.median(earlier)
            line += " %10.4f s %7.2fx" % (before, before / mine)
        print(line)

    if options.k in "instructions" and shutil.which("valgrind"):
        generate_scaling(options.work)
        builds = [("tablecheck", checker)] + ([("baseline", baseline)] if baseline else [])
        print("\ninstructions per cell (callgrind), less those of the 1 x 1 table c; 10^5 cells of a, b and e")
        print("%-24s" % "case" + "".join(" %12s" % name for name, _ in builds))
        one_cell = [os.path.join(cases["c-one-cell"][0], f) for f in ("input", "output", "answer")]
        start = {name: instructions([program] + one_cell) for name, program in builds}
        for name, cells, folder in instruction_cases(options.work, cases):
            files = [os.path.join(folder, f) for f in ("input", "output", "answer")]
            counts = [instructions([program] + files) for _, program in builds]
            print("%-24s" % name + "".join(
                " %12.1f" % ((count - start[build]) / cells) for count, (build, _) in zip(counts, builds)))

    if options.k in "g-scaling":
        # The time of a 1 x 1 table is the start-up and end, which no cell pays for.
        start_up = statistics.median(
            timed([checker] + [os.path.join(cases["c-one-cell"][0], f) for f in ("input", "output", "answer")])[0]
            for _ in range(options.runs))
        print("\ng-scaling, ten times as many columns as rows; the time per cell, and per cell less the"
              " %.2f ms that a 1 x 1 table takes (start-up and end)" % (start_up * 1000))
        print("%-24s %12s %12s %16s %12s" % ("cells", "tablecheck", "per cell", "less start-up", "peak memory"))
        for cells, folder in generate_scaling(options.work):
            check = [checker] + [os.path.join(folder, f) for f in ("input", "output", "answer")]
            times = []
            for run in range(options.runs + 1):
                elapsed, code = timed(check)
                if code != 0:
                    print("g %d cells: exit code %d, expected 0" % (cells, code))
                    failed = True
                if run > 0:
                    times.append(elapsed)
            mine = statistics.median(times)
            print("%-24d %10.4f s %9.2f ns %13.2f ns %9d KiB" % (
                cells, mine, mine / cells * 1e9, (mine - start_up) / cells * 1e9, peak_memory(meter, check)))
    if options.k in "h-integers":
        folders = generate_integers(options.work)
        library = os.path.join(os.path.dirname(checker), "int64_check")
        loop = os.path.join(os.path.dirname(checker), "int64_loop")
        files = lambda count: [os.path.join(folders[count], f) for f in ("input", "output", "answer")]
        ours, theirs = [], []
        for run in range(options.runs + 1):
            for program, times in ((library, ours), (loop, theirs)):
                elapsed, code = timed([program] + files(10 ** 7))
                if code != 0:
                    print("h: %s exits with %d, expected 0" % (os.path.basename(program), code))
                    failed = True
                if run > 0:
                    times.append(elapsed)
        mine, base = statistics.median(ours), statistics.median(theirs)
        print("\nh-integers, 10^7 64-bit integers in the output and the answer, compared")
        print("%-24s %12s %12s %8s %12s" % ("", "library", "fread loop", "ratio", "peak memory"))
        print("%-24s %10.4f s %10.4f s %7.2fx %9d KiB" % (
            "time", mine, base, mine / base, peak_memory(meter, [library] + files(10 ** 7))))
        if shutil.which("valgrind"):
            per = []
            for program in (library, loop):
                counts = [instructions([program] + files(count)) for count in (10 ** 5, 1)]
                per.append((counts[0] - counts[1]) / (2 * (10 ** 5 - 1)))
            print("%-24s %12.1f %12.1f %7.2fx" % ("instructions per number", per[0], per[1], per[0] / per[1]))
    if options.k in "j-values":
        folders = generate_values(options.work, options.values)
        library = os.path.join(os.path.dirname(checker), "value_check")
        loop = os.path.join(os.path.dirname(checker), "value_loop")
        # The baseline's own checker of values, where its build has one.
        earlier = os.path.join(os.path.dirname(baseline), "value_check") if baseline else ""
        earlier = earlier if earlier and os.path.exists(earlier) else ""
        print("\nj-values, %d values of each kind in the output and the answer, compared; pinned, in turn."
              " Ratios of the library's time to the mmap loop's, the fread loop's and cmp's, each the"
              " median of the runs' own with its spread; instructions a value by callgrind, the"
              " library's / the mmap loop's" % options.values)
        print("%-16s %9s %15s %15s %15s %15s %7s" % ("kind", "library", "/ mmap loop", "/ fread loop",
                                                  "/ cmp", "instr/value", "peak") +
              (" %15s %7s" % ("baseline / lib", "instr") if earlier else ""))
        kinds = [name for name, _, _, _ in VALUE_KINDS]
        for name in kinds:
            if options.only_values and name not in options.only_values.split(","):
                continue
            files = lambda size: [os.path.join(folders[(name, size)], f) for f in ("input", "output", "answer")]
            programs = [("library", [library] + files(options.values)),
                        ("mmap", [loop, "mmap"] + files(options.values)),
                        ("fread", [loop, "fread"] + files(options.values)),
                        ("cmp", ["cmp", files(options.values)[2], files(options.values)[1]])]
            if earlier:
                programs.insert(1, ("baseline", [earlier] + files(options.values)))
            times = {program: [] for program, _ in programs}
            # A baseline older than a kind of value has no reader for it: its column stays empty.
            baseline_reads = bool(earlier)
            for run in range(options.runs + 1):
                for program, command in programs:
                    if program == "baseline" and not baseline_reads:
                        continue
                    elapsed, code = timed(pinned(command))
                    if program == "baseline" and code != 0 and run == 0:
                        baseline_reads = False
                        continue
                    if code != 0:
                        print("j %s: %s exits with %d, expected 0" % (name, program, code))
                        failed = True
                    if run > 0:
                        times[program].append(elapsed)

            def ratio(over, under):
                ratios = [a / b for a, b in zip(times[over], times[under])]
                return "%5.2f %4.2f-%.2f" % (statistics.median(ratios), min(ratios), max(ratios))

            per = {}
            if shutil.which("valgrind"):
                for program, command in (("library", [library]), ("mmap", [loop, "mmap"]),
                                         ("baseline", [earlier])):
                    if program == "baseline" and not baseline_reads:
                        continue
                    pair = [instructions(command + files(size)) for size in (10 ** 5, 1)]
                    per[program] = (pair[0] - pair[1]) / (2 * (10 ** 5 - 1))
            print("%-16s %7.4f s %15s %15s %15s %15s %5d KiB" % (
                name, statistics.median(times["library"]), ratio("library", "mmap"), ratio("library", "fread"),
                ratio("library", "cmp"),
                "%.1f / %.1f" % (per["library"], per["mmap"]) if per else "",
                peak_memory(meter, [library] + files(options.values))) +
                (" %15s %7s" % ((ratio("baseline", "library"), "%.1f" % per["baseline"] if per else "")
                                if baseline_reads else ("-", "-"))
                 if earlier else ""))
    if options.k in "k-generator":
        folder = os.path.join(options.work, "k-generator")
        os.makedirs(folder, exist_ok=True)
        count = 10 ** 7
        here = os.path.dirname(checker)
        programs = [("library", [os.path.join(here, "uniform"), "0", "1000000000000"]),
                    ("printf", [os.path.join(here, "printf_generator")]),
                    ("to_chars", [os.path.join(here, "to_chars_generator")])]
        times = {name: [] for name, _ in programs}
        ratios = {name: [] for name, _ in programs[1:]}
        for run in range(options.runs + 1):
            elapsed = {}
            for name, command in programs:
                elapsed[name], code = written(pinned(command + [str(count)]), os.path.join(folder, name))
                if code != 0:
                    print("k: %s exits with %d, expected 0" % (name, code))
                    failed = True
            if run > 0:
                for name, _ in programs:
                    times[name].append(elapsed[name])
                for name in ratios:
                    ratios[name].append(elapsed["library"] / elapsed[name])
        print("\nk-generator, 10^7 integers of [0, 10^12] written to a file, one a line; pinned, in turn")
        print("%-24s %12s %12s %12s" % ("", "library", "printf", "to_chars"))
        print("%-24s %10.4f s %10.4f s %10.4f s" % tuple(
            ["time"] + [statistics.median(times[name]) for name, _ in programs]))
        print("%-24s %12s %7.2fx %4.2f-%.2f %7.2fx %4.2f-%.2f" % (
            "library / each", "", statistics.median(ratios["printf"]), min(ratios["printf"]),
            max(ratios["printf"]), statistics.median(ratios["to_chars"]), min(ratios["to_chars"]),
            max(ratios["to_chars"])))
        if shutil.which("valgrind"):
            per = []
            for _, command in programs:
                counts = [instructions(command + [str(n)]) for n in (10 ** 5, 1)]
                per.append((counts[0] - counts[1]) / (10 ** 5 - 1))
            print("%-24s %12.1f %12.1f %12.1f" % tuple(["instructions per value"] + per))
    if options.k in "i-conversation":
        folder = os.path.join(options.work, "i-conversation")
        os.makedirs(folder, exist_ok=True)
        library = os.path.join(os.path.dirname(checker), "echo_interactor-kattis")
        loop = os.path.join(os.path.dirname(checker), "echo_loop")
        peer = os.path.join(os.path.dirname(checker), "echo_peer")
        ours, theirs, memory = [], [], {}
        for run in range(options.runs + 1):
            for program, times in ((library, ours), (loop, theirs)):
                elapsed, code, peak, _ = converse(program, peer, folder, 10 ** 6)
                if code != 42:
                    print("i: %s exits with %d, expected 42" % (os.path.basename(program), code))
                    failed = True
                if run > 0:
                    times.append(elapsed)
        for count in (10 ** 4, 10 ** 6):
            memory[count] = converse(library, peer, folder, count, meter=meter)[2]
        mine, base = statistics.median(ours), statistics.median(theirs)
        print("\ni-conversation, 10^6 questions and answers between an interactor and a program, on pipes")
        print("%-24s %12s %12s %8s %12s" % ("", "library", "fgets loop", "ratio", "peak memory"))
        print("%-24s %10.4f s %10.4f s %7.2fx %5d / %d KiB (10^4 / 10^6 questions)" % (
            "time", mine, base, mine / base, memory[10 ** 4], memory[10 ** 6]))
        if shutil.which("valgrind"):
            per = []
            for program in (library, loop):
                counts = [converse(program, peer, folder, count, valgrind=True)[3] for count in (10 ** 4, 1)]
                per.append((counts[0] - counts[1]) / (10 ** 4 - 1))
            print("%-24s %12.1f %12.1f %7.2fx" % ("instructions a question", per[0], per[1], per[0] / per[1]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
