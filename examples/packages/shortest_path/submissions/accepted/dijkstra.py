import heapq
import sys

data = sys.stdin.buffer.read().split()
n, m = int(data[0]), int(data[1])
adjacent = [[] for _ in range(n + 1)]
for i in range(m):
    u, v, w = int(data[2 + 3 * i]), int(data[3 + 3 * i]), int(data[4 + 3 * i])
    adjacent[u].append((v, w))
    adjacent[v].append((u, w))
s, t = int(data[2 + 3 * m]), int(data[3 + 3 * m])
distance = [None] * (n + 1)
before = [0] * (n + 1)
distance[s] = 0
heap = [(0, s)]
while heap:
    d, u = heapq.heappop(heap)
    if d != distance[u]:
        continue
    for v, w in adjacent[u]:
        if distance[v] is None or d + w < distance[v]:
            distance[v] = d + w
            before[v] = u
            heapq.heappush(heap, (d + w, v))
if distance[t] is None:
    print(-1)
else:
    path = [t]
    while path[-1] != s:
        path.append(before[path[-1]])
    path.reverse()
    print(distance[t], len(path), *path)
