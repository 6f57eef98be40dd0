#!/usr/bin/env bash
# Builds and runs every test: a release build with warnings as errors, then
# the sanitizer build, which also runs the fuzz targets for about a minute
# each, then the core and tool with clang and libc++; builds once with Ninja
# Multi-Config; builds, checks, installs and removes the Debian packages; and
# last the WebAssembly build with its page in the system's Chromium.
#
# Usage: scripts/test.sh [STAGE...]   with STAGE one of ci asan libcxx multi
# deb wasm; without one, every stage in that order.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=(ci asan libcxx multi deb wasm)
(($# > 0)) && stages=("$@")
for stage in "${stages[@]}"; do
  case $stage in
    ci | asan | libcxx | multi | deb | wasm) ;;
    *) echo "usage: scripts/test.sh [ci|asan|libcxx|multi|deb|wasm]..." >&2; exit 2 ;;
  esac
done
scripts/deps.sh test

for stage in "${stages[@]}"; do
  case $stage in
    ci | asan | libcxx)
      echo "==== $stage ===="
      cmake --preset "$stage"
      cmake --build --preset "$stage"
      ctest --preset "$stage"
      ;;
    multi)
      echo "==== multi: Ninja Multi-Config, Release ===="
      cmake --preset multi
      cmake --build --preset multi
      [[ $(build/multi/cli/Release/quenlith-cli 123.45) == 壹佰贰拾叁圆肆角伍分 ]] ||
        { echo "FAIL: the multi-config quenlith-cli"; exit 1; }
      echo "multi-config build: ok"
      ;;
    deb)
      echo "==== Debian packages ===="
      scripts/test-package.sh
      ;;
    wasm)
      echo "==== wasm ===="
      # The browser driver only; it never downloads a browser.
      (cd web && npm ci --no-audit --no-fund --loglevel=error)
      cmake --preset wasm
      cmake --build --preset wasm
      ctest --preset wasm
      ;;
  esac
done
