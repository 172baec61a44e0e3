// Randomness that gives the same numbers on every compiler, C++ library,
// operating system and processor, for generators of tests (and for an
// interactor that plays at random): the same seed, the same draws, the same
// test. Every draw is defined here by the library's own arithmetic, never by
// the C++ library's distributions, which differ between libstdc++, libc++
// and MSVC.
//
//   Random random = Random::FromArguments(argc, argv);  // `gen 10 20` and `gen 10 21` differ
//   const std::int64_t n = random.Int(1, 100000);
//   std::vector<std::int64_t> order = random.Permutation(n);
//
// The generator is xoshiro256** 1.0 (Blackman and Vigna), its state filled
// from the seed by SplitMix64 (Steele, Lea and Flood; Vigna's splitmix64.c).
// Misuse (a bound above the other, more distinct values than the range
// holds, an empty choice) ends the run as a failure (FailSetup), never a
// test that looks right.

#ifndef TABLECHECK_RANDOM_H_
#define TABLECHECK_RANDOM_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tablecheck {

class Random {
 public:
  // State from `seed` by four outputs of SplitMix64 started at `seed`.
  explicit Random(std::uint64_t seed);

  // The state as given, not all zero (the published test vectors start from
  // {1, 2, 3, 4}); all zero is a failure.
  static Random FromState(const std::uint64_t (&state)[4]);

  // Seeded by the command line: every argument after the program's own
  // name, in order (BAPCtools' {seed} is one more argument). The seed is the
  // 64-bit FNV-1a hash of the arguments, each followed by a zero byte, so
  // that `a b` and `ab` differ.
  static Random FromArguments(int argc, char** argv);

  // The next 64 random bits (xoshiro256**).
  std::uint64_t Next();

  // A uniform integer of [0, bound), bound at least 1, by Lemire's method
  // (the high half of a 128-bit product, with a redraw that takes the bias
  // away): unbiased.
  std::uint64_t Below(std::uint64_t bound);

  // A uniform integer of [low, high], any int64 bounds, the whole range
  // included; low > high is a failure.
  std::int64_t Int(std::int64_t low, std::int64_t high);

  // A uniform real of [low, high), from 53 random bits: low + (high - low) *
  // u for u a multiple of 2^-53 below 1, drawn again on the rare draw that
  // rounds to high. low < high, both finite with a finite difference, or it
  // is a failure.
  double Real(double low, double high);

  // Shuffles `items` in place, every order equally likely (Fisher and
  // Yates, from the last place down, each swap with Below).
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const std::size_t j = static_cast<std::size_t>(Below(i));
      std::swap(items[i - 1], items[j]);
    }
  }

  // 1, 2, ..., n in a random order, every order equally likely; n >= 0.
  std::vector<std::int64_t> Permutation(std::int64_t n);

  // `count` distinct integers of [low, high], each set of them and each
  // order equally likely (Floyd's sampling, then a shuffle); more than the
  // range holds, or a negative count, is a failure.
  std::vector<std::int64_t> Distinct(std::int64_t count, std::int64_t low, std::int64_t high);

  // One of `items`, each equally likely; an empty list is a failure.
  template <typename T>
  const T& Choice(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Below(ChoiceCount(items.size())))];
  }

  // An index of `weights`, i with probability weights[i] / their sum: the
  // weights are integers, at least 0, whose sum is at least 1 and fits in
  // 64 bits, or it is a failure.
  std::size_t Weighted(const std::vector<std::int64_t>& weights);

  // A tree on the vertices 1..n, each of the n^(n-2) labelled trees equally
  // likely (a random Prüfer sequence), as the parent of each vertex with the
  // tree hung from vertex 1: parent[v] for v = 2..n in places 0..n-2; n >= 1.
  std::vector<std::int64_t> TreeParents(std::int64_t n);

 private:
  Random() = default;

  // `size` where it is at least 1; a failure otherwise.
  static std::uint64_t ChoiceCount(std::size_t size);

  std::uint64_t state_[4];
};

}  // namespace tablecheck

#endif  // TABLECHECK_RANDOM_H_
