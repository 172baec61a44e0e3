/*
 * Turns a 256-bit generator state into bounded integers, reals, permutations, distinct samples,
 * weighted picks and labelled trees. Every draw comes down to Next, which changes state_, so a
 * result depends on the seed and on the order and number of the draws before it. Below makes an
 * unbiased integer of Next's bits, and the bounded integer draws rest on it, while Real scales the
 * bits itself. A request that cannot be met goes to FailSetup before anything is drawn for it.
 */
#include "tablecheck/random.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <queue>
#include <string>
#include <unordered_set>

#include "tablecheck/checker.h"

namespace tablecheck {
namespace {

// Needs k in 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// SplitMix64: the next output from `*state`, which it advances.
std::uint64_t SplitMix64(std::uint64_t* state) {
  std::uint64_t z = (*state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::string Decimal(std::int64_t value) { return std::to_string(value); }

// As many digits as give the double back.
std::string RealText(double value) {
  char text[32];
  // The longest such text, as of -1.7976931348623157e+308, has 24 characters and fits.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The count of [low, high] less one, as two's complement gives it.
std::uint64_t Span(std::int64_t low, std::int64_t high) {
  // Subtracted unsigned, since high - low can overflow as signed. [-3, 5] gives 8; the full range
  // gives UINT64_MAX, where the count itself would not fit.
  return static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
}

// Undoes Span, wrapping modulo 2^64: low -3 with offset 8 gives 5.
std::int64_t Offset(std::int64_t low, std::uint64_t offset) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + offset);
}

}  // namespace

Random::Random(std::uint64_t seed) {
  // Four successive outputs of SplitMix64 differ from one another, so no seed yields the all-zero
  // state that FromState refuses.
  for (std::uint64_t& word : state_) word = SplitMix64(&seed);
}

Random Random::FromState(const std::uint64_t (&state)[4]) {
  if ((state[0] | state[1] | state[2] | state[3]) == 0) {
    FailSetup("a random state of all zeros was given, from which xoshiro256** gives only zeros");
  }
  Random random;
  for (int i = 0; i < 4; ++i) random.state_[i] = state[i];
  return random;
}

Random Random::FromArguments(int argc, char** argv) {
  std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a, 64 bits
  for (int i = 1; i < argc; ++i) {
    for (const char* p = argv[i];; ++p) {
      // The terminating zero is hashed too, so "ab" "c" and "a" "bc" give different seeds. The
      // program's own name, argv[0], is left out.
      hash = (hash ^ static_cast<unsigned char>(*p)) * 0x100000001B3u;
      if (*p == '\0') break;
    }
  }
  return Random(hash);
}

std::uint64_t Random::Next() {
  // Taken from the state before the step; the updates below use words already changed, so their
  // order matters.
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
  if (bound == 0) FailSetup("a random integer below 0 was asked for");
  unsigned __int128 product = static_cast<unsigned __int128>(Next()) * bound;
  std::uint64_t low = static_cast<std::uint64_t>(product);
  // The result is the product's high half. The threshold is less than bound, so a low half of at
  // least bound is accepted without the costly division.
  if (low < bound) {
    // 2^64 mod bound: the products whose low half falls below it are the
    // ones too many, drawn again.
    const std::uint64_t threshold = (0 - bound) % bound;
    // For bound 6 the threshold is 4, so low halves under 4 are redrawn; for a power of two it is
    // 0 and nothing is.
    while (low < threshold) {
      product = static_cast<unsigned __int128>(Next()) * bound;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}

std::int64_t Random::Int(std::int64_t low, std::int64_t high) {
  if (low > high) {
    FailSetup("a random integer of [" + Decimal(low) + ", " + Decimal(high) +
              "] was asked for: the low bound is above the high one");
  }
  const std::uint64_t span = Span(low, high);
  // Here span + 1 would wrap to 0, which Below refuses; all 64 bits are the draw.
  if (span == UINT64_MAX) return static_cast<std::int64_t>(Next());
  return Offset(low, Below(span + 1));
}

double Random::Real(double low, double high) {
  // Written as !(low < high) so that a NaN bound is refused as well.
  if (!(low < high) || !std::isfinite(low) || !std::isfinite(high) || !std::isfinite(high - low)) {
    FailSetup("a random real of [" + RealText(low) + ", " + RealText(high) +
              ") was asked for: the bounds must be finite, the low one below the high one, and "
              "their difference finite");
  }
  while (true) {
    // The top 53 bits give a multiple of 2^-53 in [0, 1), exact in a double.
    const double unit = static_cast<double>(Next() >> 11) * 0x1.0p-53;
    // Rounded apart, the product and then the sum (the build forbids their
    // fusing too), so that every processor draws the same real.
    const double scaled = (high - low) * unit;
    const double value = low + scaled;
    // Rounding can lift the sum to high although unit is below 1, as between 1 and the next
    // double; such a draw is dropped.
    if (value < high) return value;
  }
}

std::vector<std::int64_t> Random::Permutation(std::int64_t n) {
  if (n < 0) FailSetup("a random permutation of " + Decimal(n) + " values was asked for");
  std::vector<std::int64_t> values(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = i + 1;
  Shuffle(values);
  return values;
}

std::vector<std::int64_t> Random::Distinct(std::int64_t count, std::int64_t low,
                                           std::int64_t high) {
  if (low > high || count < 0 ||
      (Span(low, high) != UINT64_MAX && static_cast<std::uint64_t>(count) > Span(low, high) + 1)) {
    FailSetup(Decimal(count) + " distinct random integers of [" + Decimal(low) + ", " +
              Decimal(high) + "] were asked for: the range holds " +
              (low > high ? std::string("none") : "fewer"));
  }
  std::vector<std::int64_t> values;
  values.reserve(static_cast<std::size_t>(count));
  std::unordered_set<std::uint64_t> taken;
  const std::uint64_t span = Span(low, high);
  if (span == UINT64_MAX) {
    // The whole range: draws of 64 bits, a repeated one drawn again.
    while (values.size() < static_cast<std::size_t>(count)) {
      const std::uint64_t offset = Next();
      if (taken.insert(offset).second) values.push_back(Offset(low, offset));
    }
  } else {
    // Floyd: for each j of the last `count` offsets, a uniform offset up to
    // j, or j itself where that one is taken; each set equally likely.
    const std::uint64_t size = span + 1;
    // For two of [10, 14], j is 3, then 4. If both draws give 3, the first yields 13 and the
    // second takes j, yielding 14. Earlier offsets are all below j, so j is still free.
    for (std::uint64_t j = size - static_cast<std::uint64_t>(count); j < size; ++j) {
      const std::uint64_t offset = Below(j + 1);
      const std::uint64_t chosen = taken.insert(offset).second ? offset : j;
      if (chosen == j) taken.insert(j);
      values.push_back(Offset(low, chosen));
    }
  }
  // Floyd's order is not uniform: the largest offset can only come last.
  Shuffle(values);
  return values;
}

std::size_t Random::Weighted(const std::vector<std::int64_t>& weights) {
  std::uint64_t total = 0;
  for (const std::int64_t weight : weights) {
    // Compared with the room left, so that the sum itself never wraps.
    if (weight < 0 || static_cast<std::uint64_t>(weight) > UINT64_MAX - total) {
      FailSetup(
          "a weighted random choice was asked for with a weight below 0, or weights whose "
          "sum does not fit in 64 bits");
    }
    total += static_cast<std::uint64_t>(weight);
  }
  if (total == 0) FailSetup("a weighted random choice was asked for with no weight above 0");
  std::uint64_t point = Below(total);
  // Needs no end test, as point is below the total. With weights 2, 0, 3, point 2 passes the first
  // two and returns 2; a zero weight is never chosen.
  for (std::size_t i = 0;; ++i) {
    const auto weight = static_cast<std::uint64_t>(weights[i]);
    if (point < weight) return i;
    point -= weight;
  }
}

std::vector<std::int64_t> Random::TreeParents(std::int64_t n) {
  if (n < 1) FailSetup("a random tree of " + Decimal(n) + " vertices was asked for");
  const auto count = static_cast<std::size_t>(n);
  // Each code of n - 2 labels stands for exactly one labelled tree, so uniform labels make all
  // trees equally likely.
  std::vector<std::int64_t> code(count >= 2 ? count - 2 : 0);
  for (std::int64_t& vertex : code) vertex = Int(1, n);
  // The tree of the Prüfer code: each vertex of the code in turn joins the
  // smallest leaf left; the last two vertices join each other.
  std::vector<std::size_t> degree(count + 1, 1);
  for (const std::int64_t vertex : code) ++degree[static_cast<std::size_t>(vertex)];
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<std::size_t>> leaves;
  for (std::size_t v = 1; v <= count; ++v) {
    if (degree[v] == 1) leaves.push(v);
  }
  std::vector<std::vector<std::size_t>> neighbours(count + 1);
  const auto join = [&](std::size_t a, std::size_t b) {
    neighbours[a].push_back(b);
    neighbours[b].push_back(a);
  };
  // For n = 4 and code 4, 4: 1 joins 4, 2 joins 4, which then becomes a leaf, and 3 joins 4 last.
  // The result is 4, 4, 1.
  for (const std::int64_t vertex : code) {
    const std::size_t leaf = leaves.top();
    leaves.pop();
    const auto v = static_cast<std::size_t>(vertex);
    join(leaf, v);
    if (--degree[v] == 1) leaves.push(v);
  }
  if (count >= 2) {
    const std::size_t a = leaves.top();
    leaves.pop();
    join(a, leaves.top());
  }
  // Hung from vertex 1: each vertex's parent from a walk outwards.
  std::vector<std::int64_t> parent(count + 1, 0);
  std::vector<std::size_t> queue = {1};
  // Nonzero marks the root as visited, so that no neighbour takes it for a child.
  parent[1] = -1;
  // Walked by index, since push_back may move the elements.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const std::size_t v = queue[next];
    for (const std::size_t w : neighbours[v]) {
      if (parent[w] != 0) continue;
      parent[w] = static_cast<std::int64_t>(v);
      queue.push_back(w);
    }
  }
  // Drops the unused entry 0 and the root: element i is the parent of vertex i + 2, and n = 1
  // gives an empty list.
  return std::vector<std::int64_t>(parent.begin() + 2, parent.end());
}

std::uint64_t Random::ChoiceCount(std::size_t size) {
  if (size == 0) FailSetup("a random choice of an empty list was asked for");
  return size;
}

}  // namespace tablecheck
