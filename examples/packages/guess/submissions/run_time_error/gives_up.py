# Asks once, then ends with an error.
import sys

print("?", 1, flush=True)
sys.stdin.readline()
sys.exit(3)
