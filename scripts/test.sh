#!/usr/bin/env bash
# Builds and runs every test: a release build with warnings as errors, then
# the sanitizer build, which also runs the fuzz target for about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

for preset in ci asan; do
  echo "==== $preset ===="
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
