// guess: the interactor of "guess the number".
//
// The test's input holds one integer x, 1 <= x <= 10^9. The contestant's
// program writes lines "? y" (1 <= y <= 10^9), to each of which the
// interactor answers a line "<" when x < y, ">" when x > y and "=" when
// x = y, and ends with a line "! z". Accepted when z = x and at most 30
// questions were asked; a 31st question is a wrong answer at once, and so is
// a wrong z. A line of neither form, or a y out of range, is a wrong output
// format.

#include <tablecheck/tablecheck.h>

#include <cstdint>

using namespace tablecheck;

namespace {

constexpr int kMostQuestions = 30;

void Interact() {
  const std::int64_t x = ReadInt(InputStream, 1, 1000000000, "x");
  for (int asked = 0;; ++asked) {
    const ShortString sign = ReadWord(OutputStream);
    if (sign == ShortString("!", 1)) {
      const std::int64_t z = ReadInt64(OutputStream);
      if (z != x) FinishWrong("the guess is %lld, not %lld", (long long)z, (long long)x);
      FinishOk("%lld guessed after %d questions", (long long)x, asked);
    }
    if (!(sign == ShortString("?", 1))) {
      FinishFormat("a line begins with %s, neither \"?\" nor \"!\"", Shown(sign).c_str());
    }
    const std::int64_t y = ReadInt(OutputStream, 1, 1000000000, "y");
    if (asked == kMostQuestions) FinishWrong("a question beyond the %d allowed", kMostQuestions);
    SendToContestant("%s\n", x < y ? "<" : x > y ? ">" : "=");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Checker guess;
  guess.check = Interact;
  guess.about = "Guess the number: at most 30 questions \"? y\", then \"! z\".\n";
  RunChecker(argc, argv, guess);
}
