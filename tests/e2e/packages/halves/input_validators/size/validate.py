#!/usr/bin/env python3
"""Accepts exactly one line "R C" with 1 <= R, C <= 50 (exit code 42)."""
import re
import sys

match = re.fullmatch(r"([1-9][0-9]*) ([1-9][0-9]*)\n", sys.stdin.read())
sys.exit(42 if match and all(1 <= int(v) <= 50 for v in match.groups()) else 43)
