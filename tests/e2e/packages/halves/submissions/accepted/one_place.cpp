// Every value with one decimal place.
#include <cstdio>

// Prints (i + j) / 2 in each cell, or a dash where the sum divides by 5: 1 + 3 gives 2.0.
int main() {
  int rows, columns;
  if (std::scanf("%d %d", &rows, &columns) != 2) return 1;
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= columns; ++j) {
      if (j > 1) std::printf(" ");
      if ((i + j) % 5 == 0) {
        std::printf("-");
      } else {
        std::printf("%.1f", (i + j) / 2.0);
      }
    }
    std::printf("\n");
  }
}
