import sys

data = sys.stdin.buffer.read().split()
n, m = int(data[0]), int(data[1])
s, t = int(data[2 + 3 * m]), int(data[3 + 3 * m])
# The first edge from s to t, or none: no search at all.
for i in range(m):
    u, v, w = int(data[2 + 3 * i]), int(data[3 + 3 * i]), int(data[4 + 3 * i])
    if {u, v} == {s, t}:
        print(w, 2, s, t)
        break
else:
    print(0, 1, s) if s == t else print(-1)
