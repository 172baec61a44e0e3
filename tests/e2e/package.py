#!/usr/bin/env python3
"""Judges the example problem package in both its layouts as their tools do, with the built validators:

  - 2025-09 (BAPCtools, Kattis, DOMjudge): examples/problem-package as it is;
  - legacy (problemtools' verifyproblem): laid out from it by tools/tablecheck-package;
and a second problem, tests/e2e/packages/halves, kept in the legacy layout, laid out by the tool in
both layouts, twice over, which must give the same package with every file that the layout allows.

For each: the binaries go beside `run` without their run bit, as a zip import leaves them, and each
validator folder's `build` must give it back, also when run as a DOMjudge judgehost runs it (a build
user that does not own the files, the environment cleared but PATH); every input validator accepts every .in (exit 42); the
answer validators accept every answer and reject (43) each of data/invalid_answer; the output
validator accepts each sample's .out and data/valid_output, rejects data/invalid_output, and accepts
each sample's .ans as an output (with `case_sensitive space_change_sensitive`, as BAPCtools passes them
when it checks an answer as an output; with no flag in the legacy layout, as problemtools does); every
submission is compiled with `c++`, run on every sample and secret case and judged by `run <input>
<answer> <feedback_dir>/ < output` in a fresh feedback folder: one in accepted/ is accepted everywhere,
one in wrong_answer/ rejected somewhere; any other exit code is a judge error, as is a teammessage.txt.

  package.py --validator build/tablecheck-kattis --answer-validator build/tablecheck-answer
"""

import argparse
import glob
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "examples")
TOOL = os.path.join(HERE, "..", "..", "tools", "tablecheck-package")


class Judge:
    def __init__(self, package, layout, scratch):
        self.package, self.layout, self.scratch = package, layout, scratch
        self.problems = []

    def fail(self, text):
        self.problems.append("%s: %s" % (self.layout, text))

    def program(self, path):
        """The command of a validator: a folder with `run`, or a single file."""
        if os.path.isdir(path):
            return [os.path.join(path, "run")]
        return [sys.executable, path] if path.endswith(".py") else [path]

    def build(self, folder, binary):
        """Puts `binary` beside `run` without its run bit, then runs the folder's `build`."""
        target = os.path.join(folder, os.path.basename(binary))
        shutil.copy(binary, target)
        os.chmod(target, 0o644)
        build = os.path.join(folder, "build")
        if not os.access(build, os.X_OK):
            self.fail("%s has no executable build" % os.path.relpath(folder, self.package))
            return
        subprocess.run([build], cwd=folder, check=True, timeout=60)
        if not os.stat(target).st_mode & stat.S_IXUSR:
            self.fail("build left %s without its run bit" % os.path.relpath(target, self.package))
        self.build_as_judgehost(folder, os.path.basename(binary))

    def build_as_judgehost(self, folder, binary_name):
        """Builds a copy of `folder` as a DOMjudge judgehost does: as a build user that does not own the
        package's files (which keep their bits, the binary's without its run bit), in a folder that the
        build user may write, with the environment cleared but PATH. Needs root and runuser."""
        if os.geteuid() != 0 or shutil.which("runuser") is None:
            return
        os.chmod(self.scratch, 0o755)
        work = tempfile.mkdtemp(dir=self.scratch)
        os.chmod(work, 0o755)
        copy = os.path.join(work, "build-" + self.layout)
        shutil.copytree(folder, copy)
        os.chmod(os.path.join(copy, binary_name), 0o644)
        os.chmod(copy, 0o777)
        as_build_user = ["runuser", "-u", "nobody", "--", "env", "-i", "PATH=" + os.environ.get("PATH", "/usr/bin:/bin")]
        done = subprocess.run(as_build_user + ["./build"], cwd=copy, capture_output=True, timeout=60)
        if done.returncode != 0:
            self.fail("build as a judgehost's build user fails in %s: %s" % (
                os.path.relpath(folder, self.package), done.stderr.decode(errors="replace").strip()))
            return
        if subprocess.run(as_build_user + ["test", "-x", binary_name], cwd=copy).returncode != 0:
            self.fail("build as a judgehost's build user leaves %s without its run bit" % binary_name)

    def cases(self, *groups):
        return sorted(c for g in groups for c in glob.glob(os.path.join(self.package, "data", g, "*.in")))

    def validate(self, command, case, stdin_path, extra=(), expect=42):
        with open(stdin_path, "rb") as stdin:
            done = subprocess.run(command + [case] + list(extra), stdin=stdin, capture_output=True, timeout=60)
        if expect is not None and done.returncode != expect:
            self.fail("%s gave %d, not %d, on %s: %s" % (os.path.basename(command[-1]), done.returncode, expect,
                                                         os.path.relpath(stdin_path, self.package),
                                                         done.stderr.decode(errors="replace").strip()))
        return done.returncode

    def judge_output(self, case, answer, output, *flags):
        work = tempfile.mkdtemp(dir=self.scratch)
        feedback = os.path.join(work, "feedback")
        os.mkdir(feedback)
        with open(output, "rb") as stdin:
            done = subprocess.run([self.run, case, answer, feedback + "/", *flags], stdin=stdin, capture_output=True,
                                  cwd=work, timeout=60)
        if done.returncode not in (42, 43):
            self.fail("judge error %d on %s: %s" % (done.returncode, os.path.relpath(output, self.package),
                                                    done.stderr.decode(errors="replace")))
        if os.path.exists(os.path.join(feedback, "teammessage.txt")):
            self.fail("teammessage.txt written")
        if not os.path.exists(os.path.join(feedback, "judgemessage.txt")):
            self.fail("no judgemessage.txt")
        return done.returncode

    def judge(self, kattis, answer_validator):
        legacy = self.layout == "legacy"
        with open(os.path.join(self.package, "problem.yaml")) as f:
            config = f.read()
        if legacy and "validation: custom" not in config:
            self.fail("problem.yaml does not say validation: custom")
        if not legacy and "problem_format_version: 2025-09" not in config:
            self.fail("problem.yaml names no problem_format_version 2025-09")
        validator = os.path.join(self.package, "output_validators/tablecheck" if legacy else "output_validator")
        self.run = os.path.join(validator, "run")
        self.build(validator, kattis)
        answer_validators = []
        if not legacy:
            self.build(os.path.join(self.package, "answer_validators", "tablecheck"), answer_validator)
            answer_validators = [self.program(p) for p in sorted(glob.glob(os.path.join(
                self.package, "answer_validators", "*")))]
            if len(answer_validators) < 1:
                self.fail("no answer validator")

        all_groups = ("sample", "secret") if legacy else (
            "sample", "secret", "invalid_answer", "invalid_output", "valid_output")
        if not self.cases("secret"):
            self.fail("no secret test case")
        for case in self.cases(*all_groups):
            for program in glob.glob(os.path.join(self.package, "input_validators", "*")):
                self.validate(self.program(program), case, case, expect=42)
            answer = case[:-3] + ".ans"
            if not os.path.exists(answer):
                self.fail("%s has no .ans" % case)
                continue
            codes = [self.validate(v, case, answer, expect=None) for v in answer_validators]
            invalid = "/invalid_answer/" in case
            if invalid and 43 not in codes:
                self.fail("no answer validator rejects %s" % os.path.relpath(answer, self.package))
            if not invalid and set(codes) - {42}:
                self.fail("an answer validator rejects %s: %s" % (os.path.relpath(answer, self.package), codes))

        for case in self.cases("sample", "valid_output", "invalid_output"):
            answer, output = case[:-3] + ".ans", case[:-3] + ".out"
            if os.path.exists(output):
                want = 43 if "/invalid_output/" in case else 42
                if self.judge_output(case, answer, output) != want:
                    self.fail("%s is not %s" % (os.path.relpath(output, self.package),
                                                "rejected" if want == 43 else "accepted"))
        for case in self.cases("sample"):
            answer = case[:-3] + ".ans"
            flags = [] if legacy else ["case_sensitive", "space_change_sensitive"]
            if self.judge_output(case, answer, answer, *flags) != 42:
                self.fail("the sample answer %s is not a valid output" % os.path.relpath(answer, self.package))

        verdicts = {}
        for expectation in ("accepted", "wrong_answer"):
            sources = sorted(glob.glob(os.path.join(self.package, "submissions", expectation, "*.cpp")))
            if expectation == "accepted" and not sources:
                self.fail("no accepted submission")
            for source in sources:
                binary = os.path.join(self.scratch, self.layout + "-" + os.path.basename(source) + ".bin")
                built = subprocess.run(["c++", "-O2", "-o", binary, source], capture_output=True)
                if built.returncode != 0:
                    self.fail("%s does not compile: %s" % (source, built.stderr.decode()))
                    continue
                codes = []
                for case in self.cases("sample", "secret"):
                    output = os.path.join(tempfile.mkdtemp(dir=self.scratch), "output")
                    with open(case, "rb") as stdin, open(output, "wb") as stdout:
                        subprocess.run([binary], stdin=stdin, stdout=stdout, timeout=60, check=True)
                    codes.append(self.judge_output(case, case[:-3] + ".ans", output))
                name = os.path.relpath(source, self.package)
                verdicts[name] = codes
                if expectation == "accepted" and set(codes) != {42}:
                    self.fail("%s is not accepted: %s" % (name, codes))
                if expectation == "wrong_answer" and 43 not in codes:
                    self.fail("%s is not rejected: %s" % (name, codes))
        for name, codes in sorted(verdicts.items()):
            print("%s, %s: %s" % (self.layout, name,
                                  " ".join("AC" if c == 42 else "WA" if c == 43 else str(c) for c in codes)))
        return self.problems


def tree(folder):
    """Every file below `folder` with its bytes and run bit, for comparing two lay-outs."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = (f.read(), bool(os.stat(path).st_mode & stat.S_IXUSR))
    return found


def write_files(folder, files):
    for name, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


def check_what_each_judge_takes(scratch, tool, programs, checker):
    """The layouts as the judges' own tools read them: a legacy problem.yaml of legacy keys alone, a
    type as one string, a scoring problem's flag where DOMjudge looks for it (each case folder's own
    settings, and an interactive validator's own run), the BAPCtools layout of a scoring problem, and
    a uuid of each package's own."""
    problems = []
    source = os.path.join(scratch, "rules-source")
    write_files(source, {
        "problem.yaml": "problem_format_version: 2025-09\ntype: [scoring, interactive]\nname: Rules\n"
                        "limits:\n  time_limit: 2\n  memory: 512\n  time_multipliers:\n    ac_to_time_limit: 3\n"
                        "  validation_passes: 2\nkeywords:\n  - graphs\n  - paths\nlanguages: [cpp]\n",
        "data/sample/1.in": "ok\n", "data/sample/1.ans": "\n",
        "data/secret/group/1.in": "ok\n", "data/secret/group/1.ans": "\n",
        "data/secret/group/test_group.yaml": 'output_validator_args: ["case_sensitive"]\n',
        "submissions/accepted/a.py": "", "submissions/partially_accepted/p.py": "",
    })

    def lay_out(dest, *extra):
        done = subprocess.run([sys.executable, tool, "--programs", programs, "--checker", checker] + list(extra)
                              + [source, dest], capture_output=True, timeout=60)
        if done.returncode != 0:
            problems.append("rules: tablecheck-package fails: %r" % done.stderr)
        return done.stderr.decode(errors="replace"), tree(dest) if done.returncode == 0 else {}

    def text(made, name):
        return made.get(name, (b"",))[0].decode()

    said, legacy = lay_out(os.path.join(scratch, "rules-legacy", "rules"), "--layout", "legacy")
    yaml = text(legacy, "problem.yaml")
    keys = re.findall(r"^([A-Za-z_]\w*)\s*:", yaml, re.M)
    if set(keys) - {"type", "name", "uuid", "limits", "validation", "validator_flags", "keywords"} or \
            "limits:\n  memory: 512\n  time_multiplier: 3\n" not in yaml or "type: scoring\n" not in yaml or \
            "validation: custom interactive score\n" not in yaml or "keywords: graphs paths\n" not in yaml:
        problems.append("rules, legacy: problem.yaml holds more or less than the legacy layout defines:\n" + yaml)
    if text(legacy, "domjudge-problem.ini") != "timelimit='2'\n":
        problems.append("rules, legacy: no domjudge-problem.ini with the time limit: %s" % sorted(legacy))
    for named in ("validation_passes has no legacy form", "languages has no place in the legacy layout",
                  "time_limit has no place in the legacy problem.yaml", "for DOMjudge, lay it out in the 2025-09"):
        if named not in said:
            problems.append("rules, legacy: tablecheck-package does not say %r: %s" % (named, said))
    said, new = lay_out(os.path.join(scratch, "rules-new", "rules"))
    if not re.search(r"^type: scoring interactive$", text(new, "problem.yaml"), re.M):
        problems.append("rules: the type is not one string:\n" + text(new, "problem.yaml"))
    for made, layout, settings in ((legacy, "legacy", "testdata.yaml"), (new, "2025-09", "test_group.yaml")):
        run = "output_validator/run" if layout == "2025-09" else "output_validators/behaviour/run"
        if not text(made, run).rstrip().endswith('"$@" --scoring=score'):
            problems.append("rules, %s: the interactive validator's run does not score: %r" % (layout, text(made, run)))
        for folder, flags in (("", "--scoring=score"), ("sample/", "--scoring=score"),
                              ("secret/group/", "case_sensitive --scoring=score")):
            if "output_validator_flags: %s\n" % flags not in text(made, "data/%s%s" % (folder, settings)):
                problems.append("rules, %s: data/%s holds no %s with the scoring flag: %s"
                                % (layout, folder, settings, sorted(made)))
        if "submissions/partially_accepted/p.py" not in made:
            problems.append("rules, %s: the partially accepted submission moved" % layout)
    if 'output_validator_args: ["case_sensitive"]' not in text(new, "data/secret/group/test_group.yaml"):
        problems.append("rules: a group's own arguments are lost: %r" % text(new, "data/secret/group/test_group.yaml"))
    if "BAPCtools refuses `type: scoring`: for bt, lay the problem out with --pass-fail" not in said:
        problems.append("rules: the scoring layout does not say what BAPCtools makes of it: %s" % said)
    # As BAPCtools takes it: pass-fail, the partial submission a rejected one.
    said, bt = lay_out(os.path.join(scratch, "rules-bt", "rules"), "--pass-fail")
    if not re.search(r"^type: interactive$", text(bt, "problem.yaml"), re.M) or "submissions/rejected/p.py" not in bt \
            or any(name.startswith("submissions/partially_accepted") for name in bt) \
            or "--scoring" in "".join(text(bt, n) for n in bt if n.endswith((".yaml", "run"))):
        problems.append("rules, --pass-fail: not a pass-fail package: %s\n%s" % (sorted(bt), text(bt, "problem.yaml")))
    # No uuid of its own: each package a new one, and the tool says how to keep one.
    uuids = {re.search(r"^uuid: (\S+)$", text(made, "problem.yaml"), re.M).group(1) for made in (legacy, new, bt)}
    if len(uuids) != 3 or "has no uuid of its own: the package gets the new uuid" not in said:
        problems.append("rules: packages share a uuid, or the tool does not say how to keep one: %s %s" % (uuids, said))
    # A problem's own output validator that cannot run.
    own = os.path.join(scratch, "rules-own-source")
    write_files(own, {"problem.yaml": "problem_format_version: 2025-09\nname: Own\nuuid: 0d3c2b8e-91f4-4a57-8e2c-7d1b5f60a9c5\n",
                      "data/secret/1.in": "1\n", "data/secret/1.ans": "1\n",
                      "output_validator/validate.txt": "not a program\n"})
    done = subprocess.run([sys.executable, tool, "--programs", programs, own, os.path.join(scratch, "rules-own", "own")],
                          capture_output=True, timeout=60)
    if b"output_validator holds neither `build` nor `run`: DOMjudge cannot run it" not in done.stderr:
        problems.append("rules: an own validator that cannot run is laid out without a warning: %r" % done.stderr)
    return problems


def check_a_jurys_checker(scratch, tool, programs, checker):
    """The tool with a jury's own checker, and with a problem whose output validator is its own."""
    problems = []
    source = os.path.join(scratch, "jury-source")
    files = {
        "problem.yaml": "problem_format_version: 2025-09\ntype: pass-fail\nname: Jury\n",
        "data/sample/1.in": "wrong\n", "data/sample/1.ans": "x\n",  # no valid output, no .out
        "data/secret/1.in": "ok\n", "data/secret/1.ans": "\n",
        "data/secret/2.in": "ok\n",  # no answer
        "output_validator/run": "#!/bin/sh\nexit 42\n",
    }
    for name, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(source, name)), exist_ok=True)
        with open(os.path.join(source, name), "w") as f:
            f.write(text)

    def lay_out(dest, *extra):
        return subprocess.run([sys.executable, tool, "--programs", programs] + list(extra) + [source, dest],
                              capture_output=True, timeout=60)

    kept = os.path.join(scratch, "jury-kept", "jury")
    done = lay_out(kept)
    if done.returncode != 0 or b"is its own and is kept" not in done.stderr:
        problems.append("jury: its own output validator is not kept, or not said to be: %r" % done.stderr)
    made = tree(kept) if done.returncode == 0 else {}
    if made.get("output_validator/run", (None,))[0] != b"#!/bin/sh\nexit 42\n" or any(
            name.startswith("answer_validators") or name.endswith("tablecheck-kattis") for name in made):
        problems.append("jury: tablecheck's validators were laid out over its own: %s" % sorted(made))

    for layout, run in (("2025-09", "output_validator/run"), ("legacy", "output_validators/behaviour/run")):
        dest = os.path.join(scratch, "jury-" + layout, "jury")
        done = lay_out(dest, "--layout", layout, "--checker", checker)
        said = done.stderr.decode(errors="replace")
        for expected in ("is replaced by behaviour-kattis", "data/secret/2.in has no .ans",
                         "data/sample/1.ans is not a valid output for the output validator (exit 43"):
            if expected not in said:
                problems.append("jury, %s: tablecheck-package does not say %r: %s" % (layout, expected, said))
        made = tree(dest) if done.returncode == 0 else {}
        if any(name.startswith("answer_validators") for name in made):
            problems.append("jury, %s: tablecheck's answer validator laid out for a checker of the jury's" % layout)
        with open(os.path.join(dest, "problem.yaml")) as f:
            yaml = f.read()
        if "ans_is_output" in yaml or not re.search(r"^uuid: [0-9a-f-]{36}$", yaml, re.M):
            problems.append("jury, %s: problem.yaml is not the problem's with a uuid of its own:\n%s" % (layout, yaml))
        feedback = os.path.join(scratch, "jury-feedback-" + layout)
        os.makedirs(feedback, exist_ok=True)
        case = os.path.join(dest, "data", "secret", "1")
        with open(case + ".ans", "rb") as stdin:
            judged = subprocess.run([os.path.join(dest, run), case + ".in", case + ".ans", feedback + "/"],
                                    stdin=stdin, capture_output=True, timeout=60)
        if judged.returncode != 42:
            problems.append("jury, %s: the laid out checker does not judge: %r" % (layout, judged))

    # A jury's answer validator, in the layout that has a place for it; a program of another kind, or
    # one that would take the place of tablecheck's own, is refused.
    answer = os.path.join(os.path.dirname(checker), "behaviour-answer")
    dest = os.path.join(scratch, "jury-answer", "jury")
    done = lay_out(dest, "--checker", checker, "--answer-validator", answer)
    run = os.path.join(dest, "answer_validators", "behaviour", "run")
    if done.returncode != 0 or not os.access(run, os.X_OK):
        problems.append("jury: the answer validator is not laid out: %r" % done.stderr)
    else:
        with open(os.path.join(dest, "data", "secret", "1.ans"), "rb") as stdin:
            judged = subprocess.run([run, os.path.join(dest, "data", "secret", "1.in")], stdin=stdin,
                                    capture_output=True, timeout=60)
        if judged.returncode != 42:
            problems.append("jury: the laid out answer validator does not judge: %r" % judged)
    template = os.path.join(EXAMPLES, "problem-package")
    for problem, extra, said in (
            (source, ["--checker", checker, "--answer-validator", checker], b"is no answer validator's"),
            (template, ["--answer-validator", os.path.join(programs, "tablecheck-answer")],
             b"would take the place of tablecheck's own")):
        done = subprocess.run([sys.executable, tool, "--programs", programs] + extra
                              + [problem, os.path.join(scratch, "jury-refused", "jury")],
                              capture_output=True, timeout=60)
        if done.returncode != 2 or said not in done.stderr:
            problems.append("jury: %s is not refused with %r: %r" % (extra, said, done))
    return problems


def check_a_jurys_generator(scratch, tool, programs, generator):
    """A jury's generator laid out as generators/NAME/, called by a `run` of its own, in either layout;
    a program whose name a `run` could not carry is refused, and one that no generators.yaml calls is
    said to be."""
    problems = []
    source = os.path.join(scratch, "generated-source")
    write_files(source, {
        "problem.yaml": "problem_format_version: 2025-09\ntype: pass-fail\nname: Generated\n",
        "data/sample/1.in": "1 1\n", "data/sample/1.ans": "1\n",
        "generators/generators.yaml": "data:\n  secret:\n    data:\n      \"1\": uniform 1 6 3 {seed}\n",
    })
    name = os.path.basename(generator)
    expected = subprocess.run([generator, "1", "6", "3", "x"], capture_output=True, timeout=60).stdout
    for layout in ("2025-09", "legacy"):
        dest = os.path.join(scratch, "generated-" + layout, "generated")
        done = subprocess.run([sys.executable, tool, "--layout", layout, "--programs", programs, "--generator",
                               generator, source, dest], capture_output=True, timeout=60)
        run = os.path.join(dest, "generators", name, "run")
        if done.returncode != 0 or not os.access(run, os.X_OK):
            problems.append("generator, %s: not laid out: %r" % (layout, done.stderr))
            continue
        if b"no generators/generators.yaml" in done.stderr:
            problems.append("generator, %s: a generator that generators.yaml calls is said to be called by none: %r"
                            % (layout, done.stderr))
        made = subprocess.run([run, "1", "6", "3", "x"], capture_output=True, timeout=60)
        if (made.returncode, made.stdout) != (0, expected) or not expected:
            problems.append("generator, %s: the laid out run gives %r, not %r" % (layout, made, expected))
        if not os.path.isfile(os.path.join(dest, "generators", "generators.yaml")):
            problems.append("generator, %s: generators.yaml is not kept" % layout)
    os.remove(os.path.join(source, "generators", "generators.yaml"))
    done = subprocess.run([sys.executable, tool, "--programs", programs, "--generator", generator, source,
                           os.path.join(scratch, "generated-uncalled", "generated")], capture_output=True, timeout=60)
    if done.returncode != 0 or b"no generators/generators.yaml of" not in done.stderr:
        problems.append("generator: one that nothing calls is not said to be: %r" % (done,))
    odd = os.path.join(scratch, "odd name")
    shutil.copy(generator, odd)
    done = subprocess.run([sys.executable, tool, "--programs", programs, "--generator", odd, source,
                           os.path.join(scratch, "generated-odd", "generated")], capture_output=True, timeout=60)
    if done.returncode != 2 or b"is no generator's NAME program" not in done.stderr:
        problems.append("generator: a name with a blank is not refused: %r" % (done,))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--validator", required=True, help="the tablecheck-kattis binary")
    parser.add_argument("--answer-validator", required=True, help="the tablecheck-answer binary")
    parser.add_argument("--jury-checker", required=True, help="a checker of a jury's own, its -kattis program")
    parser.add_argument("--generator", required=True, help="a generator of a jury's own (uniform)")
    options = parser.parse_args()
    problems = []
    packages = 0
    with tempfile.TemporaryDirectory(prefix="tablecheck-package-") as scratch:
        programs = os.path.join(scratch, "programs")
        os.mkdir(programs)
        shutil.copy(options.validator, os.path.join(programs, "tablecheck-kattis"))
        shutil.copy(options.answer_validator, os.path.join(programs, "tablecheck-answer"))

        def lay_out(source, dest, layout):
            done = subprocess.run([sys.executable, TOOL, "--layout", layout, "--programs", programs, source, dest],
                                  capture_output=True, timeout=60)
            if done.returncode != 0:
                problems.append("%s: tablecheck-package fails: %s" % (layout, done.stderr.decode(errors="replace")))
            return done

        current = os.path.join(scratch, "quartertable")
        shutil.copytree(os.path.join(EXAMPLES, "problem-package"), current, symlinks=True)
        judged = [(current, "2025-09")]
        # The example in the legacy layout, and a second problem, kept in the legacy layout, in both.
        judged.append((os.path.join(scratch, "legacy", "quartertable"), "legacy"))
        done = lay_out(os.path.join(EXAMPLES, "problem-package"), judged[-1][0], "legacy")
        # The table's answers are no outputs, and only a sample's answer is judged as one.
        if b"is not a valid output" in done.stderr:
            problems.append("legacy: a secret answer is judged as an output: %r" % done.stderr)
        halves = os.path.join(HERE, "packages", "halves")
        for layout in ("2025-09", "legacy"):
            dest = os.path.join(scratch, layout + "-made", "halves")
            lay_out(halves, dest, layout)
            first = tree(dest)
            # Run again over its own output: the same package, with nothing nested.
            lay_out(halves, dest, layout)
            if tree(dest) != first:
                problems.append("%s: a second run of tablecheck-package gives another package" % layout)
            judged.append((dest, layout))
        made = tree(judged[2][0])
        for expected in ("problem_statement/problem.de.tex", "data/secret/testdata.yaml", "output_validators"):
            if any(name.startswith(expected) for name in made):
                problems.append("2025-09: %s left in the 2025-09 layout" % expected)
        for expected in ("statement/problem.de.tex", "data/secret/test_group.yaml", "input_validators/size/run",
                         "output_validator/README", "answer_validators/tablecheck/run", "answer_validators/format.py"):
            if expected not in made:
                problems.append("2025-09: tablecheck-package dropped %s" % expected)
        expected_lines = {
            (judged[2][0], "problem.yaml"): ("problem_format_version: 2025-09", "name:", "  de: Hälften",
                                             "  en: Halves",
                                             "credits: The tablecheck authors", "  url: https://example.org/tablecheck",
                                             "ans_is_output: false"),
            (judged[2][0], "data/secret/test_group.yaml"): ('output_validator_args: ["case_sensitive"]',),
            (judged[3][0], "data/secret/testdata.yaml"): ("output_validator_flags: case_sensitive",),
            (judged[3][0], "problem.yaml"): ("name: Halves", "author: The tablecheck authors",
                                             "source_url: https://example.org/tablecheck", "validation: custom"),
            # A map of names, which the legacy problem.yaml does not take, gives its English one.
            (judged[1][0], "problem.yaml"): ("name: Quarter Table", "validation: custom"),
        }
        for (package, name), lines in expected_lines.items():
            with open(os.path.join(package, name), encoding="utf-8") as f:
                text = f.read()
            for line in lines:
                if line not in text.splitlines():
                    problems.append("%s: %s lacks %r:\n%s" % (package, name, line, text))
        problems += check_a_jurys_checker(scratch, TOOL, programs, options.jury_checker)
        problems += check_what_each_judge_takes(scratch, TOOL, programs, options.jury_checker)
        problems += check_a_jurys_generator(scratch, TOOL, programs, options.generator)
        # Two packages laid out from the template: a uuid of each one's own, not the template's.
        second = os.path.join(scratch, "second", "quartertable")
        lay_out(os.path.join(EXAMPLES, "problem-package"), second, "2025-09")
        uuids = []
        for package in (os.path.join(EXAMPLES, "problem-package"), judged[1][0], second):
            with open(os.path.join(package, "problem.yaml")) as f:
                uuids += re.findall(r"^uuid: (\S+)$", f.read(), re.M)
        if len(set(uuids)) != 3:
            problems.append("the template's packages share a uuid: %s" % uuids)
        for package, layout in judged:
            packages += 1
            problems += Judge(package, layout, scratch).judge(options.validator, options.answer_validator)
    for problem in problems:
        print("FAIL " + problem)
    failed = len({p.split(":")[0] for p in problems})
    print("%d packages judged, %d problems" % (packages, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
