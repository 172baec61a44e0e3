// The random source: the published test vectors of its parts, the same draws
// on every build (the values below are checked by every build that CI runs:
// libstdc++ and libc++, x86-64 and arm64, the portable layer), uniformity by
// chi-square over fixed seeds, and misuse as a failure.

#include "tablecheck/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child.h"

namespace tablecheck {
namespace {

using testing::RunInChild;

// Pearson's statistic of `counts` against equal expectations.
double ChiSquare(const std::vector<std::int64_t>& counts) {
  // For the counts {60, 40} the expectation is 50, and each count adds 100 / 50 = 2, so the result
  // is 4; equal counts give 0. The list must not be empty nor its total 0.
  std::int64_t total = 0;
  for (const std::int64_t count : counts) total += count;
  const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
  double sum = 0;
  for (const std::int64_t count : counts) {
    const double d = static_cast<double>(count) - expected;
    sum += d * d / expected;
  }
  return sum;
}

TEST(RandomTest, Xoshiro256StarStarGivesItsReferenceOutputs) {
  // The reference implementation's first outputs from the state {1, 2, 3, 4}.
  const std::uint64_t kState[4] = {1, 2, 3, 4};
  Random random = Random::FromState(kState);
  // The first can be followed by hand: the state's second word, 2, times 5 is 10, rotated left by
  // 7 bits is 1280, times 9 is 11520. The step then turns that word into 2 ^ (3 ^ 1) = 0, which
  // gives the second output, 0.
  const std::uint64_t kExpected[] = {11520u,
                                     0u,
                                     1509978240u,
                                     1215971899390074240u,
                                     1216172134540287360u,
                                     607988272756665600u,
                                     16172922978634559625u,
                                     8476171486693032832u,
                                     10595114339597558777u,
                                     2904607092377533576u};
  for (const std::uint64_t expected : kExpected) EXPECT_EQ(random.Next(), expected);
}

TEST(RandomTest, TheSeedFillsTheStateWithSplitMix64sReferenceOutputs) {
  // SplitMix64's published outputs for the seed 1234567 (Vigna's
  // splitmix64.c), the first four of them the state.
  const std::uint64_t kSplitMix[4] = {6457827717110365317u, 3203168211198807973u,
                                      9817491932198370423u, 4593380528125082431u};
  Random seeded(1234567);
  Random stated = Random::FromState(kSplitMix);
  // The state is compared through what it yields; a hundred draws let a difference in any of its
  // four words show.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(seeded.Next(), stated.Next()) << i;
}

TEST(RandomTest, TheCommandLineIsTheSeedArgumentByArgument) {
  // The words are taken by value, so that data() gives writable characters that live until the
  // call returns.
  const auto from = [](std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return Random::FromArguments(static_cast<int>(argv.size()), argv.data()).Next();
  };
  // FNV-1a's published hash of "a", then the zero byte that ends the argument.
  const std::uint64_t kHashOfA = 0xAF63DC4C8601EC8Cu;
  // FNV-1a XORs in a byte and multiplies by its prime. XOR with zero changes nothing, so the
  // ending byte is one more multiplication.
  EXPECT_EQ(from({"gen", "a"}), Random(kHashOfA * 0x100000001B3u).Next());
  // With no arguments nothing is hashed, and the seed is FNV-1a's starting value.
  EXPECT_EQ(from({"gen"}), Random(0xCBF29CE484222325u).Next());
  // The program's own name does not count; every argument does, in order.
  EXPECT_EQ(from({"gen", "10", "20"}), from({"./other/name", "10", "20"}));
  // Equal draws would merge in the set. The cases differ in a value, in the order, in where the
  // words are split ("10", "20" against "1020") and in an empty argument at the end; the zero byte
  // after each argument tells the last two apart.
  const std::set<std::uint64_t> different = {
      from({"gen", "10", "20"}), from({"gen", "10", "21"}),     from({"gen", "20", "10"}),
      from({"gen", "1020"}),     from({"gen", "10", "20", ""}), from({"gen"})};
  EXPECT_EQ(different.size(), 6u);
}

TEST(RandomTest, TheSameDrawsOnEveryBuild) {
  // One generator serves the whole test, so the order of the calls matters: a call that takes more
  // or fewer draws than before changes the values after it too.
  Random random(20270104);
  EXPECT_EQ(random.Next(), 9809560658275897708u);
  EXPECT_EQ(random.Next(), 5970372332637461312u);
  EXPECT_EQ(random.Next(), 5364696044430822771u);
  const std::int64_t kInts[] = {-801563222102, 183549434107, 463499015537, 521815560412,
                                -833699721479};
  for (const std::int64_t expected : kInts) {
    EXPECT_EQ(random.Int(-1000000000000, 1000000000000), expected);
  }
  const std::int64_t kWhole[] = {7701361745214620309, 8707531242911692126, 1658344096157359077};
  // This range holds 2^64 values, one more than a 64-bit count can express, so it exercises a case
  // of its own.
  for (const std::int64_t expected : kWhole) EXPECT_EQ(random.Int(INT64_MIN, INT64_MAX), expected);
  // Hexadecimal literals give the exact bits, so the comparison needs no tolerance.
  const double kReals[] = {-0x1.aa570dbe416cp-1, 0x1.25fdd5fa25e8cp+0, 0x1.0a61018206d8ep+1};
  for (const double expected : kReals) EXPECT_EQ(random.Real(-1.5, 2.5), expected);
  EXPECT_EQ(random.Permutation(10), (std::vector<std::int64_t>{9, 8, 3, 5, 6, 7, 1, 10, 2, 4}));
  EXPECT_EQ(random.Distinct(5, 1, 1000000),
            (std::vector<std::int64_t>{995854, 833650, 643952, 328498, 570985}));
  // Eight vertices have seven parents, since vertex 1, the root, has none.
  EXPECT_EQ(random.TreeParents(8), (std::vector<std::int64_t>{1, 1, 3, 1, 5, 6, 7}));
  // The result is an index into the weights, not a weight: 3 is the place of the last one.
  EXPECT_EQ(random.Weighted({1, 0, 5, 2}), 3u);
}

TEST(RandomTest, IntegersAreUniformAndStayInTheirRange) {
  Random random(7);
  std::vector<std::int64_t> counts(10);
  for (int i = 0; i < 100000; ++i) {
    const std::int64_t value = random.Int(-3, 6);
    ASSERT_GE(value, -3);
    ASSERT_LE(value, 6);
    // Shifts -3..6 to the places 0..9, each expected 10000 times.
    ++counts[static_cast<size_t>(value + 3)];
  }
  // The seed is fixed, so a run either passes every time or fails every time; the bound cannot
  // make the test flaky.
  EXPECT_LT(ChiSquare(counts), 27.88);  // 9 degrees of freedom, p = 0.001
  // A range that is no power of two and holds most of 2^64: Lemire's redraw
  // at work. Each value is below the bound; the halves are about as often.
  const std::uint64_t bound = (std::uint64_t{1} << 63) + (std::uint64_t{1} << 62);
  // The bound is three quarters of 2^64. A plain remainder would give the lowest 2^62 values twice
  // as often and put 62.5% of the draws in the lower half: about 12500 against 7500, a statistic
  // near 1250.
  std::vector<std::int64_t> halves(2);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t value = random.Below(bound);
    ASSERT_LT(value, bound);
    ++halves[value < bound / 2 ? 0 : 1];
  }
  EXPECT_LT(ChiSquare(halves), 10.83);  // 1 degree of freedom, p = 0.001
  EXPECT_EQ(random.Int(5, 5), 5);
  EXPECT_EQ(random.Below(1), 0u);
  for (int i = 0; i < 1000; ++i) {
    // The range excludes its high end, so 1.0 is the only double in it; a result rounded up to the
    // high bound would fail.
    const double value = random.Real(1.0, 1.0 + 0x1.0p-52);  // two doubles apart
    ASSERT_GE(value, 1.0);
    ASSERT_LT(value, 1.0 + 0x1.0p-52);
  }
}

TEST(RandomTest, EveryOrderOfFourIsEquallyLikely) {
  Random random(11);
  std::map<std::vector<std::int64_t>, std::int64_t> seen;
  for (int i = 0; i < 24000; ++i) ++seen[random.Permutation(4)];
  // Checked before the statistic, because an order that never came has no entry and ChiSquare
  // would not know that it is missing.
  ASSERT_EQ(seen.size(), 24u);
  std::vector<std::int64_t> counts;
  for (const auto& [order, count] : seen) counts.push_back(count);
  EXPECT_LT(ChiSquare(counts), 49.73);  // 23 degrees of freedom, p = 0.001
  std::vector<std::int64_t> items = {1, 2, 3};
  std::map<std::vector<std::int64_t>, std::int64_t> shuffled;
  for (int i = 0; i < 6000; ++i) {
    // The list is not put back between rounds, so each shuffle starts from the order that the last
    // one left.
    random.Shuffle(items);
    ++shuffled[items];
  }
  EXPECT_EQ(shuffled.size(), 6u);
}

TEST(RandomTest, DistinctValuesAreEachOrderedPairEquallyOften) {
  Random random(13);
  std::map<std::vector<std::int64_t>, std::int64_t> seen;
  for (int i = 0; i < 12000; ++i) {
    const std::vector<std::int64_t> values = random.Distinct(2, 10, 13);
    ASSERT_NE(values[0], values[1]);
    // The pair is kept in the order drawn, so {10, 11} and {11, 10} are counted apart, each
    // expected 1000 times.
    ++seen[values];
  }
  ASSERT_EQ(seen.size(), 12u);  // 4 * 3 ordered pairs
  std::vector<std::int64_t> counts;
  for (const auto& [pair, count] : seen) counts.push_back(count);
  EXPECT_LT(ChiSquare(counts), 31.26);  // 11 degrees of freedom, p = 0.001
  // Asks for as many values as the range holds, so each must come exactly once; they are sorted
  // since their order is random.
  std::vector<std::int64_t> all = random.Distinct(6, -2, 3);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::int64_t>{-2, -1, 0, 1, 2, 3}));
  EXPECT_EQ(random.Distinct(3, INT64_MIN, INT64_MAX).size(), 3u);
  EXPECT_TRUE(random.Distinct(0, 1, 1).empty());
}

TEST(RandomTest, WeightsAndTreesAreDrawnAsTheySay) {
  Random random(17);
  std::vector<std::int64_t> counts(3);
  // The weights add up to 4, so index 2 is expected in 3 of 4 draws, about 30000, and index 1, of
  // weight 0, never.
  for (int i = 0; i < 40000; ++i) ++counts[random.Weighted({1, 0, 3})];
  EXPECT_EQ(counts[1], 0);
  // The share's standard deviation is about 0.002, so the tolerance is wide for a right generator
  // and still catches a wrong weight.
  EXPECT_NEAR(static_cast<double>(counts[2]) / 40000, 0.75, 0.02);
  // The 16 labelled trees on four vertices, each about as often.
  std::map<std::vector<std::int64_t>, std::int64_t> trees;
  for (int i = 0; i < 16000; ++i) {
    // The parents of vertices 2, 3 and 4 on the way to vertex 1 determine the tree, so the list
    // can stand for it as the key. Each of the 16 is expected 1000 times.
    const std::vector<std::int64_t> parents = random.TreeParents(4);
    ASSERT_EQ(parents.size(), 3u);
    ++trees[parents];
  }
  ASSERT_EQ(trees.size(), 16u);
  std::vector<std::int64_t> tree_counts;
  for (const auto& [tree, count] : trees) tree_counts.push_back(count);
  EXPECT_LT(ChiSquare(tree_counts), 37.70);  // 15 degrees of freedom, p = 0.001
  EXPECT_TRUE(random.TreeParents(1).empty());
  EXPECT_EQ(random.TreeParents(2), (std::vector<std::int64_t>{1}));
  const std::vector<std::string> words = {"x", "y"};
  // The list is a named variable because the reference may point into it.
  const std::string& word = random.Choice(words);
  EXPECT_TRUE(word == "x" || word == "y");
}

TEST(RandomTest, MisuseIsAFailureThatSaysWhat) {
  // The lambdas capture nothing, so they convert to plain function pointers, the type that the
  // table holds.
  const struct {
    const char* name;
    void (*misuse)();
    const char* says;
  } kCases[] = {
      {"bounds", [] { Random(1).Int(2, 1); }, "the low bound is above the high one"},
      {"too many", [] { Random(1).Distinct(5, 1, 4); }, "the range holds fewer"},
      {"no range", [] { Random(1).Distinct(1, 4, 1); }, "the range holds none"},
      {"count", [] { Random(1).Distinct(-1, 1, 4); }, "distinct"},
      {"permutation", [] { Random(1).Permutation(-1); }, "permutation of -1"},
      {"empty", [] { Random(1).Choice(std::vector<int>()); }, "empty list"},
      {"weights",
       [] {
         Random(1).Weighted({0, 0});
       },
       "no weight above 0"},
      {"negative weight",
       [] {
         Random(1).Weighted({1, -1});
       },
       "weight below 0"},
      {"overflowing weights",
       [] {
         // The sum is 2 * (2^63 - 1) + 2 = 2^64, which would wrap to exactly 0 in an unsigned
         // 64-bit total.
         Random(1).Weighted({INT64_MAX, INT64_MAX, 2});
       },
       "64 bits"},
      {"reals", [] { Random(1).Real(1, 1); }, "the low one below the high one"},
      {"huge reals", [] { Random(1).Real(-1e308, 1e308); }, "difference finite"},
      {"tree", [] { Random(1).TreeParents(0); }, "tree of 0"},
      {"zero state",
       [] {
         Random::FromState({0, 0, 0, 0});
       },
       "all zeros"},
  };
  for (const auto& c : kCases) {
    // Misuse ends the process, so each case runs in a child and the test goes on to the next.
    const auto outcome = RunInChild(c.misuse);
    EXPECT_EQ(outcome.exit_code, 5) << c.name;
    // Only part of the message is looked for, so its other wording may change; the whole console
    // is shown when the part is missing.
    EXPECT_NE(outcome.console.find(c.says), std::string::npos) << c.name << ": " << outcome.console;
  }
}

}  // namespace
}  // namespace tablecheck
