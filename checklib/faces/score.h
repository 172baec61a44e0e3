// A partial verdict's share as the judges that score read it.

#ifndef TABLECHECK_CHECKLIB_FACES_SCORE_H_
#define TABLECHECK_CHECKLIB_FACES_SCORE_H_

#include <cstdint>
#include <cstdio>
#include <string>

namespace tablecheck {

// points / maximum in decimal, as many digits as give the double back:
// "0.5", "0.33333333333333331", "1", "0".
inline std::string ScoreText(std::int64_t points, std::int64_t maximum) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g",
                static_cast<double>(static_cast<long double>(points) / maximum));
  return text;
}

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_FACES_SCORE_H_
