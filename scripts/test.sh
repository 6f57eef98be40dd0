#!/usr/bin/env bash
# Builds and runs every test: a release build with warnings as errors, then
# the sanitizer build, which also runs the fuzz targets for about a minute
# each, then the core and tool with clang and libc++; builds once with Ninja
# Multi-Config; builds, checks, installs and removes the Debian packages; the
# WebAssembly build with its page in the system's Chromium; and last the
# Windows programs (MinGW-w64), their tests, zip and installer under Wine.
#
# Usage: scripts/test.sh [STAGE...]   with STAGE one of ci asan libcxx multi
# deb wasm windows; without one, every stage in that order.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=(ci asan libcxx multi deb wasm windows)
(($# > 0)) && stages=("$@")
for stage in "${stages[@]}"; do
  case $stage in
    ci | asan | libcxx | multi | deb | wasm | windows) ;;
    *) echo "usage: scripts/test.sh [ci|asan|libcxx|multi|deb|wasm|windows]..." >&2; exit 2 ;;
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
    windows)
      echo "==== windows: MinGW-w64, the tests under Wine ===="
      # The Linux tool that the Windows one is compared with: the ci
      # stage's, or else a release build of the tool alone.
      linux_cli=$PWD/build/ci/cli/quenlith-cli
      if [[ ! -x $linux_cli ]]; then
        cmake -S . -B build/windows-linux-cli -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DQUENLITH_BUILD_UI=OFF -DQUENLITH_BUILD_FCITX5=OFF -DQUENLITH_BUILD_POSTGRES=OFF \
          -DQUENLITH_BUILD_CALC=OFF -DQUENLITH_BUILD_SHARED=OFF
        cmake --build build/windows-linux-cli --target quenlith-cli
        linux_cli=$PWD/build/windows-linux-cli/cli/quenlith-cli
      fi
      # A fresh Wine prefix each time: what the tests find there is theirs.
      if [[ -d build/windows/wine ]]; then
        WINEPREFIX=$PWD/build/windows/wine /usr/lib/wine/wineserver -k 2>/dev/null || true
        rm -rf build/windows/wine
      fi
      cmake --preset windows -DQUENLITH_LINUX_CLI="$linux_cli"
      # The prefix is made first: the build runs the test programs to list
      # their tests, each within a minute, and making it takes longer.
      build/windows/wine-run cmd /c exit >/dev/null
      cmake --build --preset windows
      ctest --preset windows
      ;;
  esac
done
