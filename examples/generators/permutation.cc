// permutation N [ANY...]: a random permutation of 1..N on one line, separated
// by single spaces, every order equally likely. Every argument takes part in
// the seed.

#include <tablecheck/generate.h>

#include <cstdint>

using namespace tablecheck;

void Generate(Generation& g) { WriteLine(g.random.Permutation(g.Int(0, 0, 100000000, "N"))); }

int main(int argc, char** argv) { RunGenerator(argc, argv, Generate); }
