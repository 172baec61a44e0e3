// guess_scored: "guess the number" with a score for the questions asked.
//
// The game of guess.cc with up to 60 questions. A right guess after at most
// 30 questions is accepted; after q of 31 to 60 questions it is partially
// correct, with 60 - q of 30 points. A 61st question is a wrong answer at
// once, and so is a wrong guess. A line of neither form, or a y out of
// range, is a wrong output format.

#include <tablecheck/tablecheck.h>

#include <cstdint>

using namespace tablecheck;

namespace {

constexpr int kFullMarks = 30;
constexpr int kMostQuestions = 60;

void Interact() {
  const std::int64_t x = ReadInt(InputStream, 1, 1000000000, "x");
  for (int asked = 0;; ++asked) {
    const ShortString sign = ReadWord(OutputStream);
    if (sign == ShortString("!", 1)) {
      const std::int64_t z = ReadInt64(OutputStream);
      if (z != x) FinishWrong("the guess is %lld, not %lld", (long long)z, (long long)x);
      if (asked <= kFullMarks) FinishOk("%lld guessed after %d questions", (long long)x, asked);
      FinishPartial(kMostQuestions - asked, kMostQuestions - kFullMarks,
                    "%lld guessed after %d questions", (long long)x, asked);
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
  guess.about =
      "Guess the number, scored: full marks for at most 30 questions, a share up to 60.\n";
  RunChecker(argc, argv, guess);
}
