n = int(input())
print(*(i * i if i <= n // 2 else 0 for i in range(1, n + 1)))
