// shortest_path: a shortest path from s to t in an undirected graph.
//
// Input: n m, then m edges u v w (1 <= u, v <= n <= 200000, 0 <= m <= 200000,
// 0 <= w <= 10^9), then s t. Answer: the jury's output, of which only the
// first number is read: the distance D from s to t, or -1 where t cannot be
// reached. Output: -1, or a length D' (0 <= D' < 2^63), a count k (1 <= k <=
// 10^6) and k vertices. A path's length is the sum, over its steps, of the
// lightest edge that joins the step's two vertices.

#include <tablecheck/tablecheck.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

using namespace tablecheck;

namespace {

std::uint64_t EdgeKey(std::int64_t u, std::int64_t v) {
  if (u > v) std::swap(u, v);
  return static_cast<std::uint64_t>(u) << 32 | static_cast<std::uint64_t>(v);
}

}  // namespace

void CheckTask() {
  const std::int64_t n = ReadInt(InputStream, 1, 200000, "n");
  const std::int64_t m = ReadInt(InputStream, 0, 200000, "m");
  std::unordered_map<std::uint64_t, std::int64_t> lightest;
  lightest.reserve(static_cast<size_t>(m));
  for (std::int64_t i = 1; i <= m; ++i) {
    const std::int64_t u = ReadInt(InputStream, 1, n, "an edge's u");
    const std::int64_t v = ReadInt(InputStream, 1, n, "an edge's v");
    const std::int64_t w = ReadInt(InputStream, 0, 1000000000, "an edge's w");
    const auto placed = lightest.emplace(EdgeKey(u, v), w);
    if (!placed.second) placed.first->second = std::min(placed.first->second, w);
  }
  const std::int64_t s = ReadInt(InputStream, 1, n, "s");
  const std::int64_t t = ReadInt(InputStream, 1, n, "t");
  const std::int64_t distance = ReadInt(AnswerStream, -1, INT64_MAX, "the distance");

  // The whole output first: any fault of its format is a wrong output format.
  const std::int64_t claimed = ReadInt(OutputStream, -1, INT64_MAX, "the length");
  std::vector<std::int64_t> path;
  if (claimed != -1) {
    const std::int64_t k = ReadInt(OutputStream, 1, 1000000, "the count of vertices");
    path.resize(static_cast<size_t>(k));
    for (std::int64_t i = 0; i < k; ++i) {
      path[static_cast<size_t>(i)] = ReadInt(OutputStream, 1, n, "a vertex of the path");
    }
  }
  RequireEnd(OutputStream);

  if (claimed == -1) {
    if (distance == -1) FinishOk("t cannot be reached");
    FinishWrong("the output says t cannot be reached; the distance is %lld",
                static_cast<long long>(distance));
  }
  if (path.front() != s) {
    FinishWrong("the path starts at %lld, not at s = %lld", static_cast<long long>(path.front()),
                static_cast<long long>(s));
  }
  if (path.back() != t) {
    FinishWrong("the path ends at %lld, not at t = %lld", static_cast<long long>(path.back()),
                static_cast<long long>(t));
  }
  std::int64_t length = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const auto edge = lightest.find(EdgeKey(path[i - 1], path[i]));
    if (edge == lightest.end()) {
      FinishWrong("step %zu, from %lld to %lld, follows no edge", i,
                  static_cast<long long>(path[i - 1]), static_cast<long long>(path[i]));
    }
    length += edge->second;
  }
  if (distance == -1) {
    FinishFail("the output's path of length %lld joins s and t, which the answer says cannot be reached",
               static_cast<long long>(length));
  }
  if (length < distance) {
    FinishFail("the output's path of length %lld is shorter than the answer's %lld",
               static_cast<long long>(length), static_cast<long long>(distance));
  }
  if (length != claimed) {
    FinishWrong("the path's length is %lld, not %lld as the output says",
                static_cast<long long>(length), static_cast<long long>(claimed));
  }
  if (claimed != distance) {
    FinishWrong("the length %lld is not the shortest, %lld", static_cast<long long>(claimed),
                static_cast<long long>(distance));
  }
  FinishOk("a shortest path of length %lld", static_cast<long long>(distance));
}

int main(int argc, char** argv) { RunChecker(argc, argv, CheckTask); }
