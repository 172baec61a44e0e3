"""How ejudge and DMOJ read a checker, rebuilt here from their runners' contracts, for the tests of
the faces that speak to them (olympiad.py, examples.py, interactors.py).

  ejudge (its runner, lib/run_common.c: invoke_checker, parse_checker_score, the interactor's flow):
    a checker is run as CHECKER INPUT OUTPUT [ANSWER] in a fresh folder, standard input the null
    device, EJUDGE=1 in the environment; where the problem scores, also EJUDGE_SCORING_CHECKER=1
    and EJUDGE_MAX_SCORE=M, and standard output is then the score file (else it goes to the log
    with standard error). Exit 0 OK, 1 or 5 WA, 2 or 4 PE, 6 CF; any other code or a signal CF.
    Scoring: after OK or WA the score file must hold one integer in [0, M] and nothing else
    (blanks after it aside); after OK a score that cannot be read is M; after WA it is CF; a score
    of M (M > 0) makes the test OK; PE scores 0.
    An interactor is run as INTERACTOR INPUT OUTPUT [ANSWER] PID with the program's pipes as its
    standard input and output and its standard error in the log; its timeout, a signal or a code
    other than 0, 1, 2, 4 and 5 is CF; the program's own end (a time limit, a crash) comes next;
    then the interactor's WA or PE; after its 0 the problem's checker judges OUTPUT.
  DMOJ (bridged checkers with the contrib modules default and peg of DMOJ/judge-server):
    default type: CHECKER INPUT OUTPUT ANSWER; exit 0 accepted, 1 rejected, any other code an
    internal error; peg type: CHECKER ANSWER OUTPUT INPUT, exit 0 or 1, and the first two lines in a
    row of standard output that read as numbers a and b (Python's float) with a / b > 0 make a
    partial of a / b, which shows no feedback. Standard output is the feedback.
"""

import os
import re
import signal
import subprocess
import tempfile
import threading

TIMEOUT = 60


def absolute(path):
    """A file's name as it stays right in the judge's own folder."""
    return os.path.abspath(path) if path is not None else None


def ejudge_check(command, inp, out, ans, scoring=None):
    """Runs a checker as ejudge does; returns (status, score or None, log): status one of OK, WA,
    PE, CF."""
    inp, out, ans = absolute(inp), absolute(out), absolute(ans)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "EJUDGE": "1"}
    if scoring is not None:
        env.update(EJUDGE_SCORING_CHECKER="1", EJUDGE_MAX_SCORE=str(scoring))
    args = list(command) + [inp, out] + ([ans] if ans is not None else [])
    with tempfile.TemporaryDirectory(prefix="ejudge-") as folder:
        done = subprocess.run(args, cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=TIMEOUT)
    log = done.stderr if scoring is not None else done.stdout + done.stderr
    return ejudge_status(done.returncode, done.stdout if scoring is not None else None, scoring) + (
        log.decode("utf-8", "replace"),)


def ejudge_status(code, score_file, scoring):
    """The status and score that ejudge makes of a checker's exit code and score file."""
    status = {0: "OK", 1: "WA", 5: "WA", 2: "PE", 4: "PE", 6: "CF"}.get(code, "CF") if code >= 0 else "CF"
    if scoring is None or status == "CF":
        return status, None
    if status == "PE":
        return status, 0
    text = score_file.rstrip(b" \t\r\n\v\f")
    found = re.fullmatch(rb"[ \t\r\n\v\f]*([+-]?[0-9]+)", text) if b"\0" not in text else None
    score = int(found.group(1)) if found else None
    if score is None or not 0 <= score <= scoring:
        return ("OK", scoring) if status == "OK" else ("CF", None)
    if score == scoring and scoring > 0:
        status = "OK"
    return status, score


def ejudge_interactive(interactor, checker, inp, ans, solution, scoring=None, limit=3):
    """Runs an interactor and a solution as ejudge connects them, then the problem's checker where
    the interactor accepts; returns (status, score or None, log, the interactor's exit code): status
    one of OK, WA, PE, CF, TL, RT."""
    interactor, checker, inp, ans = absolute(interactor), absolute(checker), absolute(inp), absolute(ans)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "EJUDGE": "1"}
    if scoring is not None:
        env["EJUDGE_SCORING_CHECKER"] = "1"  # an interactor is given no most score
    with tempfile.TemporaryDirectory(prefix="ejudge-") as folder:
        out = os.path.join(folder, "output")
        to_user_read, to_user_write = os.pipe()
        from_user_read, from_user_write = os.pipe()
        # ejudge's program, as its interactor, ignores SIGPIPE: a write to a closed pipe fails.
        user = subprocess.Popen(solution, stdin=to_user_read, stdout=from_user_write, cwd=folder,
                                preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        with open(os.path.join(folder, "log"), "wb") as log:
            args = [interactor, inp, out] + ([ans] if ans is not None else []) + [str(user.pid)]
            judge = subprocess.Popen(args, stdin=from_user_read, stdout=to_user_write, stderr=log, env=env,
                                     cwd=folder,
                                     preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        for end in (to_user_read, to_user_write, from_user_read, from_user_write):
            os.close(end)
        timed_out = []

        def time_limit():
            if user.poll() is None:
                timed_out.append(True)
                user.kill()
        timer = threading.Timer(limit, time_limit)
        timer.start()
        user.wait()
        timer.cancel()
        judge.wait(timeout=TIMEOUT)
        with open(os.path.join(folder, "log"), "rb") as f:
            log = f.read().decode("utf-8", "replace")
        exit_code = judge.returncode
        code = {1: 5, 2: 4}.get(exit_code, exit_code)
        if code not in (0, 4, 5):
            return "CF", None, log, exit_code
        if timed_out:
            return "TL", None, log, exit_code
        if user.returncode != 0:
            return "RT", None, log, exit_code
        if code != 0:
            return ("WA" if code == 5 else "PE"), (0 if scoring is not None else None), log, exit_code
        status, score, checker_log = ejudge_check([checker], inp, out, ans, scoring)
        return status, score, log + checker_log, exit_code


def dmoj_check(command, inp, out, ans, kind="default"):
    """Runs a bridged checker as DMOJ does; returns (result, share or None, feedback, standard
    error): result one of AC, WA, PC (a partial of the peg type, with its share), IE (an internal
    error)."""
    inp, out, ans = absolute(inp), absolute(out), absolute(ans)
    args = list(command) + ([inp, out, ans] if kind == "default" else [ans, out, inp])
    with tempfile.TemporaryDirectory(prefix="dmoj-") as folder:
        done = subprocess.run(args, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=TIMEOUT)
    feedback = done.stdout.decode("utf-8", "replace")
    errors = done.stderr.decode("utf-8", "replace")
    if done.returncode not in (0, 1):
        return "IE", None, feedback, errors
    if kind == "peg":
        lines = feedback.split("\n")
        for first, second in zip(lines, lines[1:]):
            try:
                share = float(first) / float(second)
            except (ValueError, ZeroDivisionError):
                continue
            if share > 0:
                return "PC", share, "", errors
    return ("AC" if done.returncode == 0 else "WA"), None, feedback, errors
