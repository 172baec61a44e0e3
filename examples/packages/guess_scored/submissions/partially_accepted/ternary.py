# Asks more questions than it needs, a third of the range at a time: fewer points.
import sys

low, high = 1, 10 ** 9
while True:
    y = low + (high - low) // 3
    print("?", y, flush=True)
    answer = sys.stdin.readline().strip()
    if answer == "=":
        break
    if answer == "<":
        high = y - 1
    else:
        low = y + 1
print("!", y, flush=True)
