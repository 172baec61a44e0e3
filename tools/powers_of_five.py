#!/usr/bin/env python3
"""Writes checklib/powers_of_five.inc, the table of 128-bit powers of five that nearest_double.cc
rounds with: 5^q for q from -342 to 308, the most significant bit set; for q >= 0 the leading 128
bits of 5^q, for q < 0 those of 2^b / 5^-q, rounded up where 5^-q < 2^64 (q >= -27) and cut off
below. Each entry is {high 64 bits, low 64 bits}.

  powers_of_five.py             the table on standard output
  powers_of_five.py --check F   exit 1 where the file F is not that table, byte for byte
"""

import sys

LEAST, GREATEST = -342, 308

HEADER = """\
// 5^q for q from -342 to 308 as 128 bits, the most significant bit set: for
// q >= 0 the leading 128 bits of 5^q, for q < 0 those of 2^b / 5^-q, rounded
// up where 5^-q < 2^64 (q >= -27) and cut off below. Written by
// tools/powers_of_five.py, which a test runs to compare this file with.
//
// Each entry is {high 64 bits, low 64 bits}. Included by nearest_double.cc.

"""


def power(q):
    if q < 0:
        p = 5 ** -q
        z = p.bit_length()  # p is no power of two
        if q >= -27:
            return 2 ** (z + 127) // p + 1
        c = 2 ** (2 * z + 128) // p + 1
        while c >= 1 << 128:
            c //= 2
        return c
    p = 5 ** q
    while p < 1 << 127:
        p *= 2
    while p >= 1 << 128:
        p //= 2
    return p


def table():
    rows = []
    for q in range(LEAST, GREATEST + 1):
        c = power(q)
        rows.append("    {0x%016xu, 0x%016xu},  // %d\n" % (c >> 64, c & ((1 << 64) - 1), q))
    return HEADER + "".join(rows)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2]) as f:
            same = f.read() == table()
        if not same:
            print("%s is not the table that tools/powers_of_five.py writes" % sys.argv[2])
        return 0 if same else 1
    sys.stdout.write(table())
    return 0


if __name__ == "__main__":
    sys.exit(main())
