// Whole numbers without their decimal point: wrong where the value is whole.
#include <cstdio>

int main() {
  int rows, columns;
  if (std::scanf("%d %d", &rows, &columns) != 2) return 1;
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= columns; ++j) {
      if (j > 1) std::printf(" ");
      const int sum = i + j;
      if (sum % 5 == 0) {
        std::printf("-");
      } else if (sum % 2 == 0) {
        std::printf("%d", sum / 2);
      } else {
        std::printf("%d.5", sum / 2);
      }
    }
    std::printf("\n");
  }
}
