n = int(input())
print("\n".join("%.2f" % (i / 3) for i in range(1, n + 1)))
