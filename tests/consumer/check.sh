#!/usr/bin/env bash
# The library as its users meet it: the devel part installed alone into a
# fresh prefix, then the README's example project built against it, once with
# find_package and once with pkg-config, with the same compiler and flags.
# Usage: check.sh CMAKE GENERATOR BUILD_DIR CXX CXXFLAGS LDFLAGS
# shellcheck disable=SC2086,SC2046,SC2015 # flags are split into words; A && B || fail
set -u
cmake=$1 generator=$2 build=$3 cxx=$4 cxxflags=$5 ldflags=$6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix
expected=$'壹亿壹仟圆整\n人民币壹亿壹仟元整\n100001000.00'

# The README shows this project as it is.
readme=$(<"$here/../../README.md")
for f in CMakeLists.txt main.cpp; do
    [[ $readme == *"$(<"$here/$f")"* ]] || fail "README.md does not show tests/consumer/$f as it is"
done

"$cmake" --install "$build" --prefix "$prefix" --component devel >"$work/log" 2>&1 ||
    fail "install: $(cat "$work/log")"

# Every installed header compiles on its own from the prefix alone, so none
# needs Qt or a header left out (the window's state is never installed).
headers=$(cd "$prefix/include/quenlith" && find . -name '*.h' | sed 's|^\./||' | sort)
[[ -n $headers ]] || fail "no headers installed"
for h in $headers; do
    printf '#include <quenlith/%s>\n' "$h" |
        $cxx $cxxflags -std=c++20 -fsyntax-only -I"$prefix/include" -x c++ - 2>"$work/log" ||
        fail "$h does not compile alone from the prefix: $(cat "$work/log")"
done

# find_package(Quenlith)
"$cmake" -S "$here" -B "$work/build" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >"$work/log" 2>&1 &&
    "$cmake" --build "$work/build" --config Release >>"$work/log" 2>&1 ||
    fail "CMake consumer: $(cat "$work/log")"
program=$(find "$work/build" -name cheque -type f -perm -u+x | head -1)
got=$("$program" 100001000) || fail "CMake consumer exited with $?"
[[ $got == "$expected" ]] || fail "CMake consumer printed [$got]"

# pkg-config
pc=$(find "$prefix" -name quenlith.pc)
[[ -n $pc ]] || fail "no quenlith.pc installed"
$cxx $cxxflags -std=c++20 "$here/main.cpp" -o "$work/cheque-pc" \
    $(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs quenlith) $ldflags 2>"$work/log" ||
    fail "pkg-config consumer: $(cat "$work/log")"
got=$("$work/cheque-pc" 100001000) || fail "pkg-config consumer exited with $?"
[[ $got == "$expected" ]] || fail "pkg-config consumer printed [$got]"

echo "ok: consumer"
