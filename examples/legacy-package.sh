#!/bin/sh
# Derives the legacy layout of the problem package (the one that problemtools'
# verifyproblem and older tools read) from the 2025-09 package beside this
# script, so that the data is kept once:
#
#   examples/legacy-package.sh DEST
#
# DEST/problem.yaml says `validation: custom`; the output validator is the
# program folder DEST/output_validators/tablecheck/ with `build` and `run`;
# the statement goes to problem_statement/; only data/sample and data/secret
# are test data there.
# The binaries are taken from beside run, where the jury put them.
set -eu
source=$(cd "$(dirname "$0")/problem-package" && pwd)
dest=${1:?usage: legacy-package.sh DEST}
mkdir -p "$dest"
{
  grep -E '^(name|uuid|license|rights_owner):' "$source/problem.yaml"
  echo "validation: custom"
} > "$dest/problem.yaml"
mkdir -p "$dest/problem_statement" "$dest/data" "$dest/output_validators"
cp "$source/statement/problem.en.tex" "$dest/problem_statement/"
for group in sample secret; do
  mkdir -p "$dest/data/$group"
  cp "$source/data/$group/"*.in "$source/data/$group/"*.ans "$dest/data/$group/"
done
cp -R "$source/input_validators" "$dest/input_validators"
cp -R "$source/output_validator" "$dest/output_validators/tablecheck"
rm -f "$dest/output_validators/tablecheck/.gitignore"
cp -R "$source/submissions" "$dest/submissions"
