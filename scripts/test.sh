#!/usr/bin/env bash
# Builds and runs every test: a release build with warnings as errors, then
# the sanitizer build, which also runs the fuzz targets for about a minute
# each, then the core and tool with clang and libc++; builds once with Ninja
# Multi-Config; builds, checks, installs and removes the Debian packages; and
# last the WebAssembly build with its page in the system's Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

for preset in ci asan libcxx; do
  echo "==== $preset ===="
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

echo "==== multi: Ninja Multi-Config, Release ===="
cmake --preset multi
cmake --build --preset multi
[[ $(build/multi/cli/Release/quenlith-cli 123.45) == 壹佰贰拾叁圆肆角伍分 ]] ||
  { echo "FAIL: the multi-config quenlith-cli"; exit 1; }
echo "multi-config build: ok"

echo "==== Debian packages ===="
scripts/test-package.sh

echo "==== wasm ===="
# The browser driver only; it never downloads a browser.
(cd web && npm ci --no-audit --no-fund --loglevel=error)
cmake --preset wasm
cmake --build --preset wasm
ctest --preset wasm
