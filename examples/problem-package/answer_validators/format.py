#!/usr/bin/env python3
"""This problem's own answer format, beside tablecheck-answer's check that the answer holds the table:
R lines of C tokens separated by single spaces, each a decimal number or "-" (exit code 42)."""
import re
import sys

rows, columns = map(int, open(sys.argv[1]).read().split()[:2])
data = sys.stdin.read()
token = r"(?:-|[0-9]+(?:\.[0-9]+)?)"
line = r"%s(?: %s){%d}\n" % (token, token, columns - 1)
sys.exit(42 if re.fullmatch("(?:%s){%d}" % (line, rows), data) else 43)
