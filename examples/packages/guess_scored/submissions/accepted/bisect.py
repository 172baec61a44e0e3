import sys

low, high = 1, 10 ** 9
while True:
    y = (low + high) // 2
    print("?", y, flush=True)
    answer = sys.stdin.readline().strip()
    if answer == "=":
        break
    if answer == "<":
        high = y - 1
    else:
        low = y + 1
print("!", y, flush=True)
