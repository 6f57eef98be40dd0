#!/usr/bin/env bash
# Builds and runs every test: a release build with warnings as errors, then
# the sanitizer build, which also runs the fuzz target for about a minute,
# then the WebAssembly build with its page in the system's Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

for preset in ci asan; do
  echo "==== $preset ===="
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

echo "==== wasm ===="
# The browser driver only; it never downloads a browser.
(cd web && npm ci --no-audit --no-fund --loglevel=error)
cmake --preset wasm
cmake --build --preset wasm
ctest --preset wasm
