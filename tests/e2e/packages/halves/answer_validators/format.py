#!/usr/bin/env python3
"""The layout of this problem's answers: R lines of C tokens, single spaces between, each a decimal
number (digits, perhaps a point and one digit) or "-"; exit code 42, else 43."""
import re
import sys

rows, columns = map(int, open(sys.argv[1]).read().split())
token = r"(-|(0|[1-9][0-9]*)(\.[0-9])?)"
line = token + "( " + token + "){%d}\n" % (columns - 1)
sys.exit(42 if re.fullmatch("(" + line + "){%d}" % rows, sys.stdin.read()) else 43)
